/*
 * Copies ten integers from the settings store into members when the object is created, and writes
 * all ten back whenever one is set. Best times and stars are not part of that copy: they go
 * straight to the store, under keys made from a name and the level number. Reset therefore has to
 * bring the members back in line after it empties the store.
 */
#include "flow/Preferences.h"

#include <algorithm>
#include <string>

#include "platform/core/World.h"

namespace ws {

Preferences& Preferences::Instance(World& world) {
    return world.services().Get<Preferences>([&] { return std::make_shared<Preferences>(world); });
}

Preferences::Preferences(World& world) : world_(world) {
    _level = _levelUnlock = _rateUs = _SwordSelected = _control = 1;
    _score = _Sword1Unlock = _Sword2Unlock = _Removeads = _Unlocklevels = 0;
    Load();
}

void Preferences::Load() {
    // Keys and defaults have to agree with Save and the constructor; a key spelt differently in
    // Save would be written but never read back.
    const SettingsStore& s = world_.services().settings();
    _level = s.GetInt("level", 1);
    _levelUnlock = s.GetInt("levelUnlock", 1);
    _score = s.GetInt("score", 0);
    _rateUs = s.GetInt("rateUs", 1);
    _control = s.GetInt("control", 1);
    _SwordSelected = s.GetInt("swordSelected", 1);
    _Sword1Unlock = s.GetInt("sword1Unlock", 0);
    _Sword2Unlock = s.GetInt("sword2Unlock", 0);
    _Removeads = s.GetInt("removeads", 0);
    _Unlocklevels = s.GetInt("unlocklevels", 0);
}

void Preferences::Save() {
    SettingsStore& s = world_.services().settings();
    s.SetInt("level", _level);
    s.SetInt("levelUnlock", _levelUnlock);
    s.SetInt("score", _score);
    s.SetInt("rateUs", _rateUs);
    s.SetInt("control", _control);
    s.SetInt("swordSelected", _SwordSelected);
    s.SetInt("sword1Unlock", _Sword1Unlock);
    s.SetInt("sword2Unlock", _Sword2Unlock);
    s.SetInt("removeads", _Removeads);
    s.SetInt("unlocklevels", _Unlocklevels);
    s.Flush();
}

namespace {
// For example, "stars" and level 3 give "stars3".
std::string LevelKey(const char* what, int level) { return what + std::to_string(level); }
}  // namespace

int Preferences::BestTime(int level) const { return std::max(0, world_.services().settings().GetInt(LevelKey("bestTime", level), 0)); }

// Overwrites whatever is stored, even a faster time, so the caller compares with BestTime first.
void Preferences::SetBestTime(int level, int milliseconds) {
    SettingsStore& s = world_.services().settings();
    s.SetInt(LevelKey("bestTime", level), milliseconds);
    s.Flush();
}

int Preferences::Stars(int level) const {
    return std::clamp(world_.services().settings().GetInt(LevelKey("stars", level), 0), 0, 3);
}

int Preferences::TotalStars(int levels) const {
    int total = 0;
    for (int level = 1; level <= levels; ++level) total += Stars(level);
    return total;
}

void Preferences::SetStars(int level, int stars) {
    SettingsStore& s = world_.services().settings();
    s.SetInt(LevelKey("stars", level), stars);
    s.Flush();
}

void Preferences::Reset() {
    SettingsStore& s = world_.services().settings();
    s.DeleteAll();
    s.Flush();
    // Without this the members would keep the old values, and the next setter would write all ten
    // back into the emptied store.
    Load();
}

}  // namespace ws
