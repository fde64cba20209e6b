// The whole campaign as a new player meets it: from the first scene with an empty data directory,
// through the main menu and the level selection into each level in turn, won by its shipped replay.
// Each level is one run of the game on the same data directory, so what one win opens is what the
// next run's level selection shows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

namespace {

// Levels are numbered without a gap, one folder each.
int LevelCount() {
    int n = 0;
    while (!wstest::LevelFolder(n + 1).empty()) ++n;
    return n;
}

// The clicks from the splash to level `n` (the splash opens the main menu at 5.9 s), then the level's
// own replay, whose times count from the play scene's opening.
std::string Chain(int n) {
    std::ostringstream s;
    s << "6.5 click Canvas/Play\n"
      << "7.5 dump Canvas/Levels/Level" << n << "/lock\n"
      << "7.5 click Canvas/Levels/Level" << n << "\n"
      << "7.6 dump Canvas/Play UiButton.interactable\n"
      << "8.0 click Canvas/Play\n"
      << "8.0 scene GamePlay\n";
    std::ifstream replay(wstest::LevelFolder(n) / "replay.txt");
    s << replay.rdbuf();
    return s.str();
}

}  // namespace

TEST(Campaign, AFreshPlayerWinsEveryLevelInOrderThroughTheMenus) {
    wstest::TempDir dir;
    const auto data = dir / "data";
    const int levels = LevelCount();
    ASSERT_GE(levels, 14);
    for (int n = 1; n <= levels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const auto script = dir / ("level" + std::to_string(n) + ".txt");
        std::ofstream(script) << Chain(n);
        auto r = wstest::Play(dir, {"--headless", "--data-dir", data.string(), "--input", script.string(),
                                    "--until", "Level Complete", "--seconds", "400"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::string lock = "dump Canvas/Levels/Level" + std::to_string(n) + "/lock active=";
        ASSERT_TRUE(r.Has(lock + "0")) << "the level before did not open this one\n" << r.out;
        EXPECT_TRUE(r.Has("dump Canvas/Play UiButton.interactable=true")) << r.out;
        EXPECT_TRUE(r.Has("level " + std::to_string(n) + "\n")) << r.out;
        ASSERT_TRUE(r.Has("\nLevel Complete\n")) << r.out << r.err;
        EXPECT_FALSE(r.Has("Game Over Fun")) << r.out;
        ws::SettingsStore stored(data / "settings.txt");
        EXPECT_EQ(stored.GetInt("levelUnlock", 1), std::min(n + 1, levels));
        EXPECT_EQ(stored.GetInt("level", 1), n);
    }
}
