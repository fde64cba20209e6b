// The best run through the game binary: winning level 2 by its replay keeps the run beside the
// progress, and "Watch best run" on the results panel plays it back from the level's start to the same
// final pose and the same "Level Complete", with no second unlock and no change to the stored best.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "flow/BestRun.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

namespace {

namespace fs = std::filesystem;

const char* const kMachine = "Levels/Level2/Excavator";

// The dumped lines of `path` in a run's output, in order.
std::vector<std::string> Dumps(const std::string& out, const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("dump " + path + " ", 0) == 0) lines.push_back(line);
    return lines;
}

TEST(BestRunE2E, AWonLevelIsKeptAndWatchedToTheSameEnd) {
    wstest::TempDir dir;
    const fs::path replay = wstest::LevelFolder(2) / "replay.txt";
    // The level's replay, then the results panel's "Watch best run", then the playback to its end.
    const fs::path script = dir / "watch.txt";
    {
        std::ofstream s(script);
        s << wstest::Slurp(replay) << "11.9 dump " << kMachine << "\n"
          << "12 click Canvas/LevelComplete/WatchBestRun\n"
          << "12 scene GamePlay\n"
          << "5 click Canvas/Playback/Fast\n5.5 click Canvas/Playback/Normal\n"
          << "12 dump " << kMachine << "\n"
          << "12 dump Canvas/LevelComplete/WatchBestRun\n";
    }
    const wstest::GameRun run = wstest::Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                                                   "--set", "level=2", "--set", "levelUnlock=2", "--input",
                                                   script.string(), "--seconds", "30"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(wstest::GameRun::Count("\nLevel Complete\n", "\n" + run.out), 2) << run.out;
    EXPECT_TRUE(run.Has("watching the best run of level 2")) << run.out;
    for (const char* line : {"Best run 1x\n", "Best run 2x\n"}) EXPECT_TRUE(run.Has(line)) << line;

    // The kept input is a file beside the progress, and the playback ended where the win did.
    const fs::path kept = dir / "bestrun-2.txt";
    ASSERT_TRUE(fs::is_regular_file(kept));
    EXPECT_NE(wstest::Slurp(kept).find("pointer \"Canvas/Mission/Close\" down"), std::string::npos);
    const auto poses = Dumps(run.out, kMachine);
    ASSERT_EQ(poses.size(), 2u) << run.out;
    EXPECT_EQ(poses[0], poses[1]);
    // The results panel of a playback offers no second playback of itself.
    EXPECT_TRUE(run.Has("dump Canvas/LevelComplete/WatchBestRun active=0")) << run.out;

    // One unlock, and the best is the first win's.
    ws::SettingsStore store(dir / "settings.txt");
    EXPECT_EQ(store.GetInt("levelUnlock"), 3);
    const int best = store.GetInt("bestTime2");
    EXPECT_GT(best, 0);
    EXPECT_NE(wstest::Slurp(kept).find("# level 2 ms " + std::to_string(best) + " "), std::string::npos);
}

// A run kept by an older build (its tag names other content) is dropped quietly: after a win that
// is no new best, the results panel offers no playback and the file is gone.
TEST(BestRunE2E, ARunOfOtherContentIsDroppedQuietly) {
    wstest::TempDir dir;
    ws::BestRun old;
    old.level = 2;
    old.milliseconds = 1;
    old.tag = "0000000000000000";
    old.events = "0.5 axis \"Vertical\" 1\n";
    ws::Log log;
    ASSERT_TRUE(old.Save(dir / "bestrun-2.txt", log));
    const fs::path script = dir / "watch.txt";
    std::ofstream(script) << wstest::Slurp(wstest::LevelFolder(2) / "replay.txt") << "11.9 dump Canvas/LevelComplete/WatchBestRun\n";
    const wstest::GameRun run = wstest::Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                                                   "--set", "level=2", "--set", "levelUnlock=2", "--set", "bestTime2=1",
                                                   "--input", script.string(), "--seconds", "13"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.Has("\nLevel Complete\n")) << run.out;
    EXPECT_TRUE(run.Has("dump Canvas/LevelComplete/WatchBestRun active=0")) << run.out;
    EXPECT_FALSE(fs::exists(dir / "bestrun-2.txt"));
}

}  // namespace
