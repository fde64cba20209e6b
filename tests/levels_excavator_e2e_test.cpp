// The excavator levels won end to end by their recorded inputs, through the game binary.
#include <gtest/gtest.h>

#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

using wstest::Play;

TEST(ExcavatorLevels, ReplaysWinTheLevelTheSameWayEveryRunAndUnlockTheNext) {
    struct Case { int level; const char* carried; int checkpoints; };
    for (Case c : {Case{2, "ExcPickDetector.isTree=true", 0}, Case{4, "ExcPickDetector.isLamp=true", 2}}) {
        const std::string n = std::to_string(c.level);
        std::string firstOut;
        for (int run = 0; run < 2; ++run) {
            wstest::TempDir dir;
            auto r = Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                                "--set", "level=" + n, "--set", "levelUnlock=" + n,
                                "--input", (wstest::LevelFolder(c.level) / "replay.txt").string(),
                                "--until", "Level Complete Fun", "--seconds", "180"});
            ASSERT_EQ(r.status, 0) << "level " << n << "\n" << r.out << r.err;
            EXPECT_TRUE(r.Has("level " + n + "\n")) << r.out;
            EXPECT_TRUE(r.Has(c.carried)) << r.out;  // the load was really carried, not just a drop
            EXPECT_EQ(r.Count("Activate\n", r.out), c.checkpoints) << r.out;
            ws::SettingsStore stored(dir / "settings.txt");
            EXPECT_EQ(stored.GetInt("levelUnlock", 1), c.level + 1);
            if (run == 0) firstOut = r.out;
            else EXPECT_EQ(r.out, firstOut) << "level " << n << " played differently the second time";
        }
    }
}
