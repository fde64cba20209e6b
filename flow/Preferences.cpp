#include "flow/Preferences.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/SettingsStore.h"

namespace ws {

namespace {
std::unique_ptr<Preferences>& Slot() {
    static std::unique_ptr<Preferences> p;
    return p;
}
}  // namespace

Preferences& Preferences::Instance() {
    auto& p = Slot();
    if (!p) p.reset(new Preferences());
    return *p;
}

void Preferences::Discard() { Slot().reset(); }

Preferences::Preferences() {
    _level = _levelUnlock = _rateUs = _SwordSelected = _control = 1;
    _score = _Sword1Unlock = _Sword2Unlock = _Removeads = _Unlocklevels = 0;
    Load();
}

void Preferences::Load() {
    const SettingsStore& s = SettingsStore::Default();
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
    SettingsStore& s = SettingsStore::Default();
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
std::string LevelKey(const char* what, int level) { return what + std::to_string(level); }
}  // namespace

int Preferences::BestTime(int level) const { return std::max(0, SettingsStore::Default().GetInt(LevelKey("bestTime", level), 0)); }

void Preferences::SetBestTime(int level, int milliseconds) {
    SettingsStore& s = SettingsStore::Default();
    s.SetInt(LevelKey("bestTime", level), milliseconds);
    s.Flush();
}

int Preferences::Stars(int level) const {
    return std::clamp(SettingsStore::Default().GetInt(LevelKey("stars", level), 0), 0, 3);
}

void Preferences::SetStars(int level, int stars) {
    SettingsStore& s = SettingsStore::Default();
    s.SetInt(LevelKey("stars", level), stars);
    s.Flush();
}

void Preferences::Reset() {
    SettingsStore& s = SettingsStore::Default();
    s.DeleteAll();
    s.Flush();
    Load();
}

}  // namespace ws
