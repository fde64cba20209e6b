// The crane levels won end to end by their recorded inputs, through the game binary.
#include <gtest/gtest.h>

#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

using wstest::Play;

TEST(CraneLevels, ReplaysWinTheLevelTheSameWayEveryRunAndUnlockTheNext) {
    // Both texts are looked for anywhere in the run's output: the first shows the load on the
    // hook, the second its arrival.
    struct Case { int level; const char* carried; const char* delivered; };
    const Case cases[] = {
        {12, "AttachOnCollision.picked=Levels/Level12/Hook/Container", "LoadingObjects.no=1"},
        {13, "Connectable.currentConnected=Levels/Level13/HullSection", "Gangway on the deck\n"},
    };
    for (const Case& c : cases) {
        // The same number is used as chosen and as highest unlocked level, so winning 12 has to
        // raise the stored progress to 13.
        const std::string n = std::to_string(c.level);
        std::string firstOut;
        // Each run gets an empty data folder, so nothing saved by the first can influence the
        // second. Their outputs must then match character for character.
        for (int run = 0; run < 2; ++run) {
            wstest::TempDir dir;
            auto r = Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                                "--set", "level=" + n, "--set", "levelUnlock=" + n,
                                "--input", (wstest::LevelFolder(c.level) / "replay.txt").string(),
                                "--seconds", "60"});
            EXPECT_EQ(r.status, 0) << "level " << n << "\n" << r.out << r.err;
            EXPECT_TRUE(r.Has("level " + n + "\n")) << r.out;
            // The newlines on both sides demand a line of its own, not the words inside another
            // message.
            EXPECT_TRUE(r.Has("\nLevel Complete\n")) << r.out;
            EXPECT_FALSE(r.Has("Game Over Fun")) << r.out;
            EXPECT_TRUE(r.Has(c.carried)) << r.out;    // the load was really lifted on the hook
            EXPECT_TRUE(r.Has(c.delivered)) << r.out;  // and set down where it belongs
            EXPECT_EQ(r.err, "") << "level " << n;
            ws::SettingsStore stored(dir / "settings.txt");
            // Read from the settings file after the game has exited, so the unlock must have
            // reached the disk.
            EXPECT_EQ(stored.GetInt("levelUnlock", 1), c.level + 1);
            if (run == 0) firstOut = r.out;
            else EXPECT_EQ(r.out, firstOut) << "level " << n << " played differently the second time";
        }
    }
}
