// The city-service levels played end to end by their recorded inputs, through the game binary, from a
// fresh data folder each run: the garbage round, the house fire and the accident are won the same way
// every time, and the garbage round's second input runs the tank dry and fails it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

namespace {

struct CityLevel {
    int number;
    const char* replay;
    std::vector<std::string> milestones;  // dump lines the won run must print, in any order
};

wstest::GameRun PlayLevel(const wstest::TempDir& dir, int level, const char* replay) {
    const std::string n = std::to_string(level);
    return wstest::Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                              "--set", "level=" + n, "--set", "levelUnlock=" + n,
                              "--input", (wstest::LevelFolder(level) / replay).string(), "--seconds", "60"});
}

}  // namespace

TEST(CityServiceLevels, EachReplayWinsItsLevelTheSameWayEveryRun) {
    const CityLevel levels[] = {
        {5, "replay.txt", {"dump Levels/Level5/GarbageTruck/Lifter active=1 pos=(0,2.25,-4.2) euler=(10,180,180)"}},
        {6, "replay.txt", {"dump Town/ParkedFireTruck/Cannon/Nozzle ParticleEmitter.emitting=true",
                           "dump Levels/Level6/Fire active=0"}},
        {7, "replay.txt", {"dump Town/ParkedAmbulance DriveController.canControl=false",
                           "dump Town/ParkedAmbulance/LeftDoor active=1 pos=(-1.17,2.15,-3.05) euler=(0,90,0)",
                           "dump Levels/Level7/Panels/Driving/Gas active=0",  // no pedals while it is taken over
                           "dump Levels/Level7/Patient active=0",
                           "dump Town/ParkedAmbulance/InternalPatient active=1",
                           "dump Levels/Level7/Hospital active=1"}},
    };
    for (const CityLevel& level : levels) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        std::string firstOut;
        for (int run = 0; run < 2; ++run) {
            wstest::TempDir dir;
            auto r = PlayLevel(dir, level.number, level.replay);
            ASSERT_EQ(r.status, 0) << r.out << r.err;
            EXPECT_TRUE(r.Has("level " + std::to_string(level.number) + "\n")) << r.out;
            for (const std::string& m : level.milestones) EXPECT_TRUE(r.Has(m)) << m << "\n" << r.out;
            EXPECT_TRUE(r.Has("\nLevel Complete\n")) << r.out;
            EXPECT_FALSE(r.Has("Game Over Fun")) << r.out;
            EXPECT_EQ(r.err, "");
            ws::SettingsStore stored(dir / "settings.txt");
            EXPECT_EQ(stored.GetInt("levelUnlock", 1), level.number + 1);
            if (run == 0) firstOut = r.out;
            else EXPECT_EQ(r.out, firstOut) << "the level played differently the second time";
        }
    }
}

TEST(CityServiceLevels, TheGarbageRoundFailsWhenTheTankRunsDry) {
    wstest::TempDir dir;
    auto r = PlayLevel(dir, 5, "replay-fail.txt");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Game Over Fun\n")) << r.out;
    EXPECT_TRUE(r.Has("dump Canvas/GameOver active=1")) << r.out;
    EXPECT_FALSE(r.Has("\nLevel Complete\n")) << r.out;
    EXPECT_EQ(r.err, "");
    ws::SettingsStore stored(dir / "settings.txt");
    EXPECT_EQ(stored.GetInt("levelUnlock", 1), 5);
}
