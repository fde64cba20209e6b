// The demolition site won end to end by its recorded input, through the game binary: every machine
// is taken in turn and set to work, then the bulldozer fills the skip. It is the last level, so the
// stored progress stays where it is and the end panel has no next button.
#include <gtest/gtest.h>

#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

using wstest::Play;

TEST(DemolitionSiteLevel, ReplayWorksEveryMachineFillsTheSkipAndWinsTheSameWayEveryRun) {
    std::string firstOut;
    for (int run = 0; run < 2; ++run) {
        wstest::TempDir dir;
        auto r = Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                            "--set", "level=14", "--set", "levelUnlock=14",
                            "--input", (wstest::LevelFolder(14) / "replay.txt").string(), "--seconds", "45"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(r.Has("level 14\n")) << r.out;
        EXPECT_TRUE(r.Has("DrillBit.drilling=true")) << r.out;
        EXPECT_TRUE(r.Has("Collisio with obj\n")) << r.out;  // the cutter's jaws took the girder
        EXPECT_TRUE(r.Has("\nLevel Complete\n")) << r.out;
        EXPECT_FALSE(r.Has("Game Over Fun")) << r.out;
        EXPECT_TRUE(r.Has("dump Canvas/LevelComplete/Next active=0")) << r.out;
        EXPECT_EQ(r.err, "");
        ws::SettingsStore stored(dir / "settings.txt");
        EXPECT_EQ(stored.GetInt("levelUnlock", 1), 14);
        if (run == 0) firstOut = r.out;
        else EXPECT_EQ(r.out, firstOut) << "the level played differently the second time";
    }
}
