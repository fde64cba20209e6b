// The turn-your-phone notice is a cover: held upright, level 2 stands still behind it. Played in a
// window (the notice is the window's), every frame a fixed step, so the replay plays as headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/GameRun.h"

namespace {

// Level 2's replay without its own dumps (they name what only a played level has), and two dumps of
// the excavator's body: mid-drive and mid-swing.
std::string Script() {
    std::vector<std::pair<float, std::string>> events = {{1.5f, " dump Levels/Level2/Excavator/Body"},
                                                         {5.0f, " dump Levels/Level2/Excavator/Body"}};
    std::ifstream in(wstest::LevelFolder(2) / "replay.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line.find(" dump ") != std::string::npos) continue;
        std::istringstream words(line);
        std::pair<float, std::string> e;
        words >> e.first;
        std::getline(words, e.second);
        events.push_back(e);
    }
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::ostringstream s;
    for (const auto& [t, rest] : events) s << t << rest << "\n";
    return s.str();
}

std::vector<std::string> Poses(const std::string& out) {
    std::vector<std::string> poses;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("dump Levels/Level2/Excavator/Body ", 0) == 0) poses.push_back(line);
    return poses;
}

}  // namespace

TEST(PortraitNotice, HeldUprightTheLevelStandsStill) {
    wstest::TempDir dir;
    auto play = [&](const char* size) {
        std::ofstream(dir / "input.txt") << Script();
        return wstest::Play(dir, {"--window", size, "--frame-time", "0.0166667", "--data-dir", (dir / "data").string(),
                                  "--scene", "GamePlay", "--set", "level=2", "--set", "levelUnlock=2", "--input",
                                  (dir / "input.txt").string(), "--until", "Level Complete", "--seconds", "12"});
    };
    const wstest::GameRun wide = play("1280x720");
    if (wide.status == 1 && wide.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << "no display";
    ASSERT_EQ(wide.status, 0) << "won in landscape\n" << wide.out << wide.err;
    const auto moving = Poses(wide.out);
    ASSERT_EQ(moving.size(), 2u) << wide.out;
    EXPECT_NE(moving[0], moving[1]) << "in landscape the excavator swings between the two looks";

    const wstest::GameRun upright = play("720x1280");
    EXPECT_EQ(upright.status, 1) << "held upright, the level never ends: its clock stands still\n" << upright.out << upright.err;
    EXPECT_FALSE(upright.Has("Level Complete")) << upright.out;
    const auto still = Poses(upright.out);
    ASSERT_EQ(still.size(), 2u) << upright.out;
    EXPECT_EQ(still[0], still[1]) << "nothing moved behind the notice";
}
