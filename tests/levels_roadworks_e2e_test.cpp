// The road-works level won end to end by its recorded input, through the game binary: the mixer is
// handed over after the intro, the patch is filled, the roller takes over and the rolled road
// replaces the broken one.
#include <gtest/gtest.h>

#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

using wstest::Play;

TEST(RoadWorksLevel, ReplayPoursRollsAndWinsTheSameWayEveryRun) {
    std::string firstOut;
    for (int run = 0; run < 2; ++run) {
        wstest::TempDir dir;
        auto r = Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                            "--set", "level=3", "--set", "levelUnlock=3",
                            "--input", (wstest::LevelFolder(3) / "replay.txt").string(),
                            "--until", "Level Complete", "--seconds", "180"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(r.Has("level 3\n")) << r.out;
        EXPECT_TRUE(r.Has("dump Levels/Level3/MixerTruck DriveController.canControl=false\n")) << r.out;  // intro
        EXPECT_TRUE(r.Has("ParticleCollision.isCollide=true")) << r.out;
        EXPECT_TRUE(r.Has("dump Levels/Level3/RoadPatch/Fill active=1 pos=(0,-0.1,0) euler=(0,0,0) scale=(1,0.48,1)"))
            << r.out;
        EXPECT_TRUE(r.Has("dump Levels/Level3/RoadRoller DriveController.canControl=true")) << r.out;
        EXPECT_TRUE(r.Has("dump Levels/Level3/RepairedRoad active=1")) << r.out;
        EXPECT_TRUE(r.Has("dump Levels/Level3/BrokenRoad active=0")) << r.out;
        EXPECT_TRUE(r.Has("\nLevel Complete\n")) << r.out;
        EXPECT_FALSE(r.Has("Game Over Fun")) << r.out;
        EXPECT_EQ(r.err, "");
        ws::SettingsStore stored(dir / "settings.txt");
        EXPECT_EQ(stored.GetInt("levelUnlock", 1), 4);
        if (run == 0) firstOut = r.out;
        else EXPECT_EQ(r.out, firstOut) << "the level played differently the second time";
    }
}
