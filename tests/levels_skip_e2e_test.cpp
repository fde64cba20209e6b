// Scenes that play by themselves (the intros of levels 1 and 3; the bin lift of level 5, the fire of
// level 6, the accident of level 7) can be skipped, and skipping one leaves the level exactly as
// watching it would have. Through the game binary, with each level's replay-skip.txt (written from
// replay.txt by scripts/make_skip_replay.py) beside its full replay.txt.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "tests/GameRun.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

struct Skippable {
    int level;
    std::string machine;  // the node the player drives or walks once the scene is over
    std::string control;  // its control flag
};

const Skippable kSkippable[] = {
    {1, "Levels/Level1/Person", "WalkController.canControl"},
    {3, "Levels/Level3/MixerTruck", "DriveController.canControl"},
    {5, "Levels/Level5/GarbageTruck", "DriveController.canControl"},
    {6, "Town/ParkedFireTruck", "DriveController.canControl"},
    {7, "Town/ParkedAmbulance", "DriveController.canControl"},
};

wstest::GameRun PlayLevel(int level, const std::string& script, double seconds, const std::string& until = "") {
    wstest::TempDir dir;
    const fs::path input = dir / "input.txt";
    std::ofstream(input) << script;
    const std::string n = std::to_string(level);
    std::vector<std::string> args = {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay", "--set",
                                     "level=" + n, "--set", "levelUnlock=" + n, "--input", input.string(),
                                     "--seconds", std::to_string(seconds)};
    if (!until.empty()) args.insert(args.end(), {"--until", until});
    return wstest::Play(dir, args);
}

std::vector<std::string> DumpLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("dump ", 0) == 0) lines.push_back(line);
    return lines;
}

// When replay-skip.txt presses Skip and how much real time that saves, from its "# skip:" line.
struct SkipAt {
    double press = 0, saved = 0;
};

SkipAt ReadSkipLine(const fs::path& replay) {
    std::ifstream in(replay);
    const std::regex line(R"(# skip: at ([0-9.]+) s, saves ([0-9.]+) s)");
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_match(l, m, line)) return {std::stod(m[1]), std::stod(m[2])};
    }
    return {};
}

void PrintTo(const Skippable& s, std::ostream* os) { *os << "level " << s.level; }

class SkippedScene : public ::testing::TestWithParam<Skippable> {};

// Just after the scene, the two runs stand in the same place: the machine's pose, whether the player
// has it, and the HUD's opacity. The skipping replay then wins the level, as the full one does.
TEST_P(SkippedScene, EndsWhereWatchingItEndsAndTheSkippingReplayWins) {
    const Skippable& s = GetParam();
    const fs::path folder = wstest::LevelFolder(s.level);
    const SkipAt skip = ReadSkipLine(folder / "replay-skip.txt");
    ASSERT_GT(skip.saved, 2.0) << "level " << s.level << ": replay-skip.txt has no \"# skip:\" line, or skips nothing";
    const std::vector<std::string> looks = {"dump " + s.machine, "dump " + s.machine + " " + s.control,
                                            "dump Canvas/HUD UiGroup.alpha", "dump Canvas/Skip"};
    auto lookAt = [&](double t) {
        std::vector<std::pair<double, std::string>> at;
        for (const std::string& l : looks) at.emplace_back(t, l);
        return at;
    };
    const double after = skip.press + 3 * kFrame;  // in the skipping run: the scene is over by then
    const std::string full = wstest::WithLines(folder / "replay.txt", lookAt(after + skip.saved));
    const std::string skipping = wstest::WithLines(folder / "replay-skip.txt", lookAt(after));
    const wstest::GameRun watched = PlayLevel(s.level, full, after + skip.saved + 0.1);
    const wstest::GameRun skipped = PlayLevel(s.level, skipping, after + 0.1);
    const std::vector<std::string> a = DumpLines(watched.out), b = DumpLines(skipped.out);
    ASSERT_GE(a.size(), looks.size()) << watched.out << watched.err;
    // The replay's own dumps come before ours in the skipping run (they were moved up to the skip).
    const std::vector<std::string> tailA(a.end() - 4, a.end()), tailB(b.end() - 4, b.end());
    EXPECT_EQ(tailA, tailB) << "level " << s.level << ": the skip left the level elsewhere than the scene did";
    EXPECT_NE(tailB[3].find(" active=0 "), std::string::npos) << "the Skip button outlived its scene";

    const wstest::GameRun won = PlayLevel(s.level, wstest::Slurp(folder / "replay-skip.txt"), 180, "Level Complete");
    EXPECT_EQ(won.status, 0) << "replay-skip.txt does not win level " << s.level << "\n" << won.out << won.err;
    EXPECT_EQ(won.err, "");
}

std::string Name(const ::testing::TestParamInfo<Skippable>& info) { return "Level" + std::to_string(info.param.level); }

INSTANTIATE_TEST_SUITE_P(EverySkippableScene, SkippedScene, ::testing::ValuesIn(kSkippable), Name);

// The Skip button comes up only while such a scene runs, and not behind the briefing (the level
// stands still there, and the intro with it): in level 3, hidden under the briefing, shown once it
// is closed, gone for good after a skip.
TEST(SkipButton, ShowsOnlyWhileASceneThatPlaysByItselfRuns) {
    const std::string script =
        "0.30 dump Canvas/Skip\n0.50 click Canvas/Mission/Close\n0.70 dump Canvas/Skip\n0.80 press Escape\n"
        "0.90 dump Canvas/Skip\n0.90 dump Levels/Level3/MixerTruck DriveController.canControl\n5.00 dump Canvas/Skip\n";
    const wstest::GameRun run = PlayLevel(3, script, 5.1);
    const std::vector<std::string> d = DumpLines(run.out);
    ASSERT_EQ(d.size(), 5u) << run.out << run.err;
    EXPECT_NE(d[0].find("active=0"), std::string::npos) << "shown under the briefing";
    EXPECT_NE(d[1].find("active=1"), std::string::npos) << "not shown during the intro";
    EXPECT_NE(d[2].find("active=0"), std::string::npos) << "Escape did not skip";
    EXPECT_EQ(d[3], "dump Levels/Level3/MixerTruck DriveController.canControl=true");
    EXPECT_NE(d[4].find("active=0"), std::string::npos);
}

// The player never has control while the screen is dark: in every shipped replay of a level with a
// fader, at every frame, a fade above half and the machine's control flag are never on together.
struct Faded {
    int level;
    std::string fader, machine, control;
};

void PrintTo(const Faded& f, std::ostream* os) { *os << "level " << f.level; }

class FadeAndControl : public ::testing::TestWithParam<Faded> {};

TEST_P(FadeAndControl, NeverTogether) {
    const Faded& f = GetParam();
    const fs::path folder = wstest::LevelFolder(f.level);
    for (const char* replay : {"replay.txt", "replay-skip.txt"}) {
        std::vector<std::pair<double, std::string>> dumps;
        const double seconds = 40;
        for (int i = 0; i * kFrame < seconds; ++i) {
            dumps.emplace_back((i + 0.5) * kFrame, "dump " + f.fader + " UiGroup.alpha");
            dumps.emplace_back((i + 0.5) * kFrame, "dump " + f.machine + " " + f.control);
        }
        const wstest::GameRun run = PlayLevel(f.level, wstest::WithLines(folder / replay, std::move(dumps)), seconds);
        ASSERT_EQ(run.err, "") << replay;
        double alpha = 0;
        int frames = 0, dark = 0;
        const std::string alphaKey = "UiGroup.alpha=", controlKey = f.control + "=";
        for (const std::string& line : DumpLines(run.out)) {
            if (line.rfind("dump " + f.fader + " ", 0) == 0) {
                alpha = std::stod(line.substr(line.find(alphaKey) + alphaKey.size()));
                dark += alpha > 0.5;
            } else if (line.rfind("dump " + f.machine + " ", 0) == 0) {
                ++frames;
                const bool control = line.substr(line.find(controlKey) + controlKey.size()) == "true";
                EXPECT_FALSE(control && alpha > 0.5) << "level " << f.level << " " << replay << ": control at frame "
                                                     << frames << " with the fade at " << alpha;
            }
        }
        EXPECT_GT(frames, 2000) << replay;
        if (std::string(replay) == "replay.txt") {
            EXPECT_GT(dark, 30) << "level " << f.level << " never went dark";
        }
    }
}

const Faded kFaded[] = {
    {1, "Levels/Level1/Panels/Fader", "Levels/Level1/Person", "WalkController.canControl"},
    {3, "Levels/Level3/Panels/Fader", "Levels/Level3/MixerTruck", "DriveController.canControl"},
    {7, "Levels/Level7/Panels/Fader", "Town/ParkedAmbulance", "DriveController.canControl"},
};

std::string FadedName(const ::testing::TestParamInfo<Faded>& info) { return "Level" + std::to_string(info.param.level); }

INSTANTIATE_TEST_SUITE_P(EveryLevelWithAFade, FadeAndControl, ::testing::ValuesIn(kFaded), FadedName);

}  // namespace
