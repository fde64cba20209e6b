#pragma once
// The game's persistent state: ten integers in the world's settings store, held in one shared
// object. Every setter writes all ten values through to the store and flushes it, so the store is
// always the same as the copy in memory. The object lives with the world (the game runs one world,
// so it is the one the whole game shares): a new world reads the store again, as a new process
// would.
#include <memory>
#include <string_view>

namespace ws {

class World;

class Preferences {
public:
    // The world's object; the first access creates it and loads the stored values.
    static Preferences& Instance(World& world);

    int Level() const { return _level; }
    int LevelUnlock() const { return _levelUnlock; }
    int Score() const { return _score; }
    int RateUs() const { return _rateUs; }
    int SwordSelected() const { return _SwordSelected; }
    int Sword1Unlock() const { return _Sword1Unlock; }
    int Sword2Unlock() const { return _Sword2Unlock; }
    int RemoveAds() const { return _Removeads; }
    int UnlockLevels() const { return _Unlocklevels; }
    int Control() const { return _control; }

    void SetLevel(int v) { Set(_level, v); }
    void SetLevelUnlock(int v) { Set(_levelUnlock, v); }
    void SetScore(int v) { Set(_score, v); }
    void SetRateUs(int v) { Set(_rateUs, v); }
    void SetSwordSelected(int v) { Set(_SwordSelected, v); }
    void SetSword1Unlock(int v) { Set(_Sword1Unlock, v); }
    void SetSword2Unlock(int v) { Set(_Sword2Unlock, v); }
    void SetRemoveAds(int v) { Set(_Removeads, v); }
    void SetUnlockLevels(int v) { Set(_Unlocklevels, v); }
    void SetControl(int v) { Set(_control, v); }

    // Per level (1-based), beside the ten: the best time in milliseconds (0: never completed) and the
    // most stars earned (0 to 3). Each setter writes its key and flushes the store, like the others.
    int BestTime(int level) const;
    void SetBestTime(int level, int milliseconds);
    int Stars(int level) const;
    void SetStars(int level, int stars);
    // The stars of levels 1 to `levels` together (the menus' totals; a screen showing a level's record
    // reads Stars and BestTime above).
    int TotalStars(int levels) const;

    // Reads the ten values from the store (missing keys give their defaults).
    void Load();
    // Writes the ten values to the store and flushes it once.
    void Save();
    // Erases the whole store (every key, not only these ten), flushes, and loads the defaults.
    void Reset();

    explicit Preferences(World& world);

private:
    void Set(int& field, int v) {
        field = v;
        Save();
    }

    World& world_;
    int _level = 1;
    int _levelUnlock = 1;
    int _score = 0;
    int _rateUs = 1;
    int _SwordSelected = 1;
    int _Sword1Unlock = 0;
    int _Sword2Unlock = 0;
    int _Removeads = 0;
    int _Unlocklevels = 0;
    int _control = 1;
};

}  // namespace ws
