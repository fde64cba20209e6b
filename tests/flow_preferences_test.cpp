#include <gtest/gtest.h>

#include "flow/Preferences.h"
#include "platform/core/SettingsStore.h"
#include "tests/TestUtil.h"

using namespace ws;

namespace {
struct PrefsDir {
    wstest::TempDir dir;
    PrefsDir() { Restart(); }
    ~PrefsDir() { Preferences::Discard(); }
    // A new process on the same data directory.
    void Restart() {
        SettingsStore::SetDefaultDirectory(dir.path());
        Preferences::Discard();
    }
    std::vector<int> All() {
        auto& p = Preferences::Instance();
        return {p.Level(), p.LevelUnlock(), p.Score(), p.RateUs(), p.SwordSelected(), p.Sword1Unlock(),
                p.Sword2Unlock(), p.RemoveAds(), p.UnlockLevels(), p.Control()};
    }
};
}  // namespace

TEST(Preferences, FreshStoreReadsTheDefaults) {
    PrefsDir d;
    EXPECT_EQ(d.All(), (std::vector<int>{1, 1, 0, 1, 1, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(SettingsStore::Default().values().empty());  // reading writes nothing
}

TEST(Preferences, EverySetterWritesAllTenKeysThroughAndSurvivesARestart) {
    PrefsDir d;
    auto& p = Preferences::Instance();
    p.SetLevel(5);
    // One write stored the other nine too, under their exact keys.
    SettingsStore fromDisk(d.dir / "settings.txt");
    const std::map<std::string, int, std::less<>> expected = {
        {"level", 5}, {"levelUnlock", 1}, {"score", 0}, {"rateUs", 1}, {"control", 1}, {"swordSelected", 1},
        {"sword1Unlock", 0}, {"sword2Unlock", 0}, {"removeads", 0}, {"unlocklevels", 0}};
    EXPECT_EQ(fromDisk.values(), expected);

    p.SetLevelUnlock(7);
    p.SetRemoveAds(1);
    p.SetScore(-3);  // taken as given, no range check
    d.Restart();
    EXPECT_EQ(d.All(), (std::vector<int>{5, 7, -3, 1, 1, 0, 0, 1, 0, 1}));
}

TEST(Preferences, StoredValuesAreLoadedAsTheyStand) {
    PrefsDir d;
    auto& s = SettingsStore::Default();
    s.SetInt("level", 40);
    s.SetInt("unlocklevels", 2);
    s.SetInt("sword2Unlock", 9);
    s.Flush();
    d.Restart();
    auto& p = Preferences::Instance();
    EXPECT_EQ(p.Level(), 40);
    EXPECT_EQ(p.UnlockLevels(), 2);
    EXPECT_EQ(p.Sword2Unlock(), 9);
}

TEST(Preferences, ResetErasesEveryKeyOfTheStoreAndReturnsToDefaults) {
    PrefsDir d;
    auto& s = SettingsStore::Default();
    s.SetInt("someoneElse", 3);
    auto& p = Preferences::Instance();
    p.SetLevel(4);
    p.SetControl(0);
    p.Reset();
    EXPECT_EQ(d.All(), (std::vector<int>{1, 1, 0, 1, 1, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(SettingsStore(d.dir / "settings.txt").values().empty());
}
