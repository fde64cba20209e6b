// The excavator levels won end to end by their recorded inputs, through the game binary.
#include <gtest/gtest.h>

#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

using wstest::Play;

TEST(ExcavatorLevels, ReplaysWinTheLevelTheSameWayEveryRunAndUnlockTheNext) {
    // `laid`: the load lying along the truck bed behind the cab, in the drop volume's frame (its centre
    // is 0.65 m above the bed floor): the tree resting on its 1.3 m crown, the light on its 0.3 m base.
    struct Case { int level; const char* carried; const char* laid; int checkpoints; };
    for (Case c : {Case{2, "ExcPickDetector.isTree=true", "DropPoint/Tree active=1 pos=(0,0.65,2.15) euler=(270,0,0)", 0},
                   Case{4, "ExcPickDetector.isLamp=true", "DropPoint/StreetLight active=1 pos=(0,-0.35,1.9) euler=(270,0,0)", 2}}) {
        const std::string n = std::to_string(c.level);
        std::string firstOut;
        for (int run = 0; run < 2; ++run) {
            wstest::TempDir dir;
            auto r = Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                                "--set", "level=" + n, "--set", "levelUnlock=" + n,
                                "--input", (wstest::LevelFolder(c.level) / "replay.txt").string(),
                                "--until", "Level Complete", "--seconds", "180"});
            ASSERT_EQ(r.status, 0) << "level " << n << "\n" << r.out << r.err;
            EXPECT_TRUE(r.Has("level " + n + "\n")) << r.out;
            EXPECT_TRUE(r.Has(c.carried)) << r.out;  // the load was really carried, not just a drop
            EXPECT_TRUE(r.Has(c.laid)) << r.out;
            EXPECT_EQ(r.Count("Activate\n", r.out), c.checkpoints) << r.out;
            ws::SettingsStore stored(dir / "settings.txt");
            EXPECT_EQ(stored.GetInt("levelUnlock", 1), c.level + 1);
            if (run == 0) firstOut = r.out;
            else EXPECT_EQ(r.out, firstOut) << "level " << n << " played differently the second time";
        }
    }
}
