// The workshop and bus levels played end to end by their recorded inputs, through the game binary:
// the wins unlock the next level the same way every run; the bus level's other recording runs the
// tank dry and loses it.
#include <gtest/gtest.h>

#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

using wstest::Play;

namespace {

wstest::GameRun PlayLevel(const wstest::TempDir& dir, int level, const char* replay, std::vector<std::string> extra) {
    const std::string n = std::to_string(level);
    std::vector<std::string> args{"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                                  "--set", "level=" + n, "--set", "levelUnlock=" + n,
                                  "--input", (wstest::LevelFolder(level) / replay).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return Play(dir, args);
}

}  // namespace

TEST(WorkshopAndBusLevels, ReplaysWinTheLevelTheSameWayEveryRunAndUnlockTheNext) {
    struct Case { int level; std::vector<const char*> shown; int checkpoints; };
    const Case cases[] = {
        // The load was lifted onto the forks before it reached the bay, and the fork buttons logged.
        {9, {"LifterDetection.isLifted=true", "Lifter y: "}, 0},
        // The drop button came with the arrival, the parking brake held the bus, the passengers
        // stand at the stop's marker (a root node now).
        {11, {"dump Levels/Level11/Panels/DropBtn active=1", "PhysicsBody.isKinematic=true", "dump Passengers active=1"}, 3},
    };
    for (const Case& c : cases) {
        std::string firstOut;
        for (int run = 0; run < 2; ++run) {
            wstest::TempDir dir;
            auto r = PlayLevel(dir, c.level, "replay.txt", {"--until", "Level Complete", "--seconds", "120"});
            ASSERT_EQ(r.status, 0) << "level " << c.level << "\n" << r.out << r.err;
            EXPECT_TRUE(r.Has("level " + std::to_string(c.level) + "\n")) << r.out;
            EXPECT_TRUE(r.Has("\nLevel Complete\n")) << r.out;
            EXPECT_FALSE(r.Has("Game Over Fun")) << r.out;
            for (const char* s : c.shown) EXPECT_TRUE(r.Has(s)) << s << "\n" << r.out;
            EXPECT_EQ(r.Count("Activate\n", r.out), c.checkpoints) << r.out;
            EXPECT_EQ(r.err, "") << "level " << c.level;
            ws::SettingsStore stored(dir / "settings.txt");
            EXPECT_EQ(stored.GetInt("levelUnlock", 1), c.level + 1);
            if (run == 0) firstOut = r.out;
            else EXPECT_EQ(r.out, firstOut) << "level " << c.level << " played differently the second time";
        }
    }
}

TEST(WorkshopAndBusLevels, BusRunningOutOfFuelLosesTheLevelAndUnlocksNothing) {
    wstest::TempDir dir;
    auto r = PlayLevel(dir, 11, "replay-fail.txt", {"--seconds", "39"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.Count("Game Over Fun\n", r.out), 1) << r.out;
    EXPECT_FALSE(r.Has("Level Complete")) << r.out;
    EXPECT_TRUE(r.Has("dump Canvas/GameOver active=1")) << r.out;
    EXPECT_TRUE(r.Has("dump Levels/Level11/Panels/DropBtn active=0")) << "driven past the stop\n" << r.out;
    EXPECT_EQ(r.err, "");
    ws::SettingsStore stored(dir / "settings.txt");
    EXPECT_EQ(stored.GetInt("levelUnlock", 1), 11);
}
