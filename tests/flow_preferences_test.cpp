/*
 * Follows the ten stored game values from their setters to settings.txt and back. PrefsDir holds
 * one temporary directory and replaces the world on it, which stands for restarting the game. A
 * test looks at the result through Preferences or opens the file with a second SettingsStore to
 * see what reached the disk. References taken from prefs() or store() belong to the current world,
 * so they must be fetched again after Restart().
 */
#include <gtest/gtest.h>

#include <memory>

#include "flow/Preferences.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/World.h"
#include "tests/TestUtil.h"

using namespace ws;

namespace {
struct PrefsDir {
    // Declared before the world so that it is destroyed after it: the directory outlasts the store
    // that uses it.
    wstest::TempDir dir;
    std::unique_ptr<World> world;
    PrefsDir() { Restart(); }
    // A new game (a new world) on the same data directory.
    void Restart() {
        world = std::make_unique<World>();
        world->services().SetDataDirectory(dir.path());
    }
    Preferences& prefs() { return Preferences::Instance(*world); }
    SettingsStore& store() { return world->services().settings(); }
    // The order is fixed, and the expected vectors rely on it: level first, control last.
    std::vector<int> All() {
        auto& p = prefs();
        return {p.Level(), p.LevelUnlock(), p.Score(), p.RateUs(), p.SwordSelected(), p.Sword1Unlock(),
                p.Sword2Unlock(), p.RemoveAds(), p.UnlockLevels(), p.Control()};
    }
};
}  // namespace

TEST(Preferences, FreshStoreReadsTheDefaults) {
    PrefsDir d;
    EXPECT_EQ(d.All(), (std::vector<int>{1, 1, 0, 1, 1, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(d.store().values().empty());  // reading writes nothing
}

TEST(Preferences, EverySetterWritesAllTenKeysThroughAndSurvivesARestart) {
    PrefsDir d;
    auto& p = d.prefs();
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
    auto& s = d.store();
    s.SetInt("level", 40);
    s.SetInt("unlocklevels", 2);
    s.SetInt("sword2Unlock", 9);
    // These writes bypass the Preferences setters, so they are flushed by hand before the new
    // world reads the file.
    s.Flush();
    d.Restart();
    auto& p = d.prefs();
    EXPECT_EQ(p.Level(), 40);
    EXPECT_EQ(p.UnlockLevels(), 2);
    EXPECT_EQ(p.Sword2Unlock(), 9);
}

TEST(Preferences, ResetErasesEveryKeyOfTheStoreAndReturnsToDefaults) {
    PrefsDir d;
    auto& s = d.store();
    // Not one of the ten keys, yet Reset() clears the whole store and takes it along.
    s.SetInt("someoneElse", 3);
    auto& p = d.prefs();
    p.SetLevel(4);
    p.SetControl(0);
    p.Reset();
    EXPECT_EQ(d.All(), (std::vector<int>{1, 1, 0, 1, 1, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(SettingsStore(d.dir / "settings.txt").values().empty());
}
