// Every screen of the game at the four screen shapes it must hold on: a 16:9 window, a wide phone in
// landscape, the same phone upright (the turn-your-phone notice) and a 4:3 tablet. Each run opens the
// game in a window of that size, plays a few scripted steps and leaves its picture in
// build/tests/screens/ to be looked at; the test checks that each picture was taken at that size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/GameRun.h"

namespace {

namespace fs = std::filesystem;

struct Screen {
    const char* name;
    const char* scene;
    const char* script;  // scripted input, or empty
    double at;           // when the picture is taken
    int level = 2;
    const char* settings = "";  // stored before the start: "key=value key=value"
};

constexpr const char* kToSettings = "0.3 click Canvas/Mission/Close\n0.6 click Canvas/GamePlayPanel/Pause\n0.8 click Canvas/Pause/Settings\n";

const Screen kScreens[] = {
    {"splash", "Splash", "", 1.0},
    {"main-menu", "MainMenu", "", 3.6},  // after the splash ad has closed itself
    {"level-selection", "LevelSelection", "0.3 click Canvas/Levels/Level2\n", 0.8},
    {"loading", "LoadingScene", "", 1.5},
    {"briefing", "GamePlay", "", 1.5},
    {"playing", "GamePlay", "0.3 click Canvas/Mission/Close\n", 1.2},
    {"paused", "GamePlay", "0.3 click Canvas/Mission/Close\n0.6 click Canvas/GamePlayPanel/Pause\n", 1.2},
    // Three clicks deep: the picture is taken late enough for a slow large window, whose game clock
    // falls behind real time once frames take longer than the longest frame step.
    {"settings", "GamePlay", kToSettings, 2.5},
    {"arranging-controls", "GamePlay", "0.3 click Canvas/Mission/Close\n0.6 click Canvas/GamePlayPanel/Pause\n"
                                       "0.8 click Canvas/Pause/Settings\n0.9 click Canvas/Settings/MoveControls\n", 2.5},
    // The player's layout (mirrored, the wheel moved and larger, the buttons smaller) in the
    // largest text.
    {"controls-arranged", "GamePlay", "0.3 click Canvas/Mission/Close\n0.5 axis Horizontal 0.6\n", 1.2, 2,
     "controls.mirror=1 controls.wheel.x=30 controls.wheel.y=20 controls.wheel.size=120 controls.tools.size=85 textSize=2"},
    // The level's own replay, played frame by frame at 1/60 s (--frame-time) so that it plays exactly
    // as headless however slowly the window draws: in real time a slow run (a large window under the
    // sanitizers) stepped the physics differently, the load was not yet laid when the replay dumped
    // it, and the run stopped on the replay's missing node. The time is then game time, after the win.
    {"level-complete", "GamePlay", nullptr, 13},
    {"ad-test", "SampleScene", "", 4.0},
};

bool PngSize(const fs::path& file, uint32_t& w, uint32_t& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), 24)) return false;
    w = (uint32_t(b[16]) << 24) | (uint32_t(b[17]) << 16) | (uint32_t(b[18]) << 8) | b[19];
    h = (uint32_t(b[20]) << 24) | (uint32_t(b[21]) << 16) | (uint32_t(b[22]) << 8) | b[23];
    return true;
}

class Screens : public ::testing::TestWithParam<const char*> {};

TEST_P(Screens, EveryScreenIsPicturedAtThisSize) {
    const std::string size = GetParam();
    const fs::path out = wstest::OutputDir() / "screens";
    fs::create_directories(out);
    uint32_t sizeW = 0, sizeH = 0;
    ASSERT_EQ(std::sscanf(size.c_str(), "%ux%u", &sizeW, &sizeH), 2);
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        // Held upright, the game shows its notice and stands still behind it: a level's replay
        // cannot play there, and the notice is pictured by every other screen.
        if (!s.script && sizeH > sizeW) continue;
        wstest::TempDir dir;
        fs::path script;
        if (!s.script) {
            script = wstest::LevelFolder(s.level) / "replay.txt";
        } else if (*s.script) {
            script = dir / "input.txt";
            std::ofstream(script) << s.script;
        }
        const fs::path shot = out / (std::string(s.name) + "-" + size + ".png");
        fs::remove(shot);
        std::vector<std::string> args{"--window", size, "--data-dir", dir.path().string(), "--scene", s.scene,
                                      "--set", "level=" + std::to_string(s.level), "--set", "levelUnlock=4", "--set", "quality=1",
                                      "--screenshot", shot.string(), "--at", std::to_string(s.at),
                                      "--seconds", std::to_string(s.at + 0.3)};
        if (!script.empty()) args.insert(args.end(), {"--input", script.string()});
        if (!s.script) args.insert(args.end(), {"--frame-time", "0.0166667"});
        std::istringstream settings(s.settings);
        for (std::string kv; settings >> kv;) args.insert(args.end(), {"--set", kv});
        const wstest::GameRun r = wstest::Play(dir, args);
        if (r.status == 1 && r.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << "no display";
        ASSERT_EQ(r.status, 0) << r.err;
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(PngSize(shot, w, h)) << shot;
        EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), size);
    }
}

std::string SizeName(const ::testing::TestParamInfo<const char*>& info) {
    std::string n = info.param;
    return "At" + n.replace(n.find('x'), 1, "By");
}

INSTANTIATE_TEST_SUITE_P(FourShapes, Screens, ::testing::Values("1280x720", "2340x1080", "1080x2340", "2732x2048"),
                         SizeName);

}  // namespace
