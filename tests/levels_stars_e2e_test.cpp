// Each level's three stars, through the game binary: its shipped replay meets every criterion (it
// finishes, within a par set from its own playing time, and clean by the level's rule); the same replay
// played late loses the par star; and a short run that breaks the level's clean rule (a knock, a
// reset, the tank run low, the load swung into something) loses the clean star, with the results
// naming what was missed when the run still finishes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/GameRun.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) { return wstest::Slurp(p); }

// The run that breaks a level's clean rule: a script of its own, or the level's replay (or failing
// replay) with lines swapped or added. `lost` is how the log says the clean run was lost; a run that
// still `finishes` must show two stars and name the clean criterion as missed.
struct CleanBreak {
    int level;
    const char* base;  // "replay.txt", "replay-fail.txt" or nullptr for `script` alone
    std::vector<std::pair<std::string, std::string>> swaps;
    const char* script;
    const char* lost;
    bool finishes;
    // The late run idles from this replay time on (0: from the briefing's close): a level whose heap
    // settles while nothing moves (14) idles once the digger's piece is in.
    double lateFrom = 0;
};

void PrintTo(const CleanBreak& b, std::ostream* os) { *os << "level " << b.level; }

const char* kClose = "0.5 click Canvas/Mission/Close\n";

const std::vector<CleanBreak>& Breaks() {
    static const std::vector<CleanBreak> table = {
        // Walking into the utility truck at full pace on the way to its bed (the old way of reaching it).
        {1, "replay.txt", {{"13.1 axis Horizontal -0.6\n", ""}, {"13.35 axis", "13.3 axis"}, {"15.06 axis", "15.14 axis"}},
         "", "hit a building", true},
        {2, nullptr, {}, "1.0 axis Vertical 1\n", "hit a building", false},
        {3, nullptr, {}, "12.0 axis Vertical 1\n12.0 axis Horizontal 0.3\n", "hit a building", false},
        {4, nullptr, {}, "1.0 axis Vertical 1\n", "hit a vehicle", false},  // into the parked cars
        {5, "replay-fail.txt", {}, "", "the fuel fell below a quarter", false},
        {6, nullptr, {}, "0.6 axis Vertical 1\n0.6 axis Horizontal 1\n", "hit a building", false},
        {7, nullptr, {}, "0.6 axis Vertical 1\n0.6 axis Horizontal 1\n", "hit a building", false},
        {8, "replay.txt", {}, "3.0 click Canvas/GamePlayPanel/ResetVehicle\n", "the machine was reset", true},
        {9, nullptr, {}, "1.0 axis Vertical 1\n", "hit a building", false},
        {10, nullptr, {}, "7.1 axis Vertical 1\n", "hit a vehicle", false},  // walking into the truck
        {11, "replay-fail.txt", {}, "", "the fuel fell below a quarter", false},
        // Lowering on after the hook has taken the container presses it into the ground.
        {12, "replay.txt", {{"8.2 axis Hoist 0", "8.6 axis Hoist 0"}}, "", "the load swung into something", true},
        {13, nullptr, {}, "1.0 axis Hoist -1\n2.4 axis Hoist 0\n2.5 axis Hoist 1\n3.6 axis Hoist 0\n3.6 axis Vertical 1\n8.0 axis Hoist -1\n",
         "the load swung into a building", false},
        {14, "replay.txt", {}, "3.0 click Canvas/GamePlayPanel/ResetVehicle\n", "the machine was reset", true, 26.9},
    };
    return table;
}

// The script's event lines in time order (a base replay's comments dropped; equal times keep their order).
std::string Sorted(const std::string& text) {
    std::vector<std::pair<double, std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        double t = 0;
        if (line.empty() || line[0] == '#' || std::sscanf(line.c_str(), "%lf", &t) != 1) continue;
        lines.emplace_back(t, line);
    }
    std::stable_sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::string out;
    for (auto& [t, line] : lines) out += line + "\n";
    return out;
}

std::string BreakScript(const CleanBreak& b) {
    std::string text = b.base ? Read(wstest::LevelFolder(b.level) / b.base) : std::string(kClose);
    for (const auto& [from, to] : b.swaps) {
        const size_t at = text.find(from);
        if (at == std::string::npos) ADD_FAILURE() << "level " << b.level << ": the replay has no \"" << from << "\"";
        else text.replace(at, from.size(), to);
    }
    return Sorted(text + b.script);
}

// The replay with every event after the briefing's close (and from `from` on) `late` seconds later: the
// same run, with a wait in it.
std::string Late(const fs::path& replay, double late, double from) {
    std::string out;
    bool closed = false;
    std::istringstream in(Read(replay));
    for (std::string line; std::getline(in, line);) {
        double t = 0;
        int used = 0;
        if (line.empty() || line[0] == '#' || std::sscanf(line.c_str(), "%lf%n", &t, &used) != 1) continue;
        if (closed && t >= from) {
            char at[32];
            std::snprintf(at, sizeof at, "%.3f", t + late);
            line = at + line.substr(static_cast<size_t>(used));
        }
        if (line.find("click Canvas/Mission/Close") != std::string::npos) closed = true;
        out += line + "\n";
    }
    return out;
}

// Plays the script until the exact log line `until` (or for `seconds` when there is none).
wstest::GameRun PlayLevel(const wstest::TempDir& dir, int level, const std::string& script, const char* until,
                          const char* seconds = "300") {
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    const std::string n = std::to_string(level);
    std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--scene", "GamePlay", "--set",
                                     "level=" + n, "--set", "levelUnlock=" + n, "--input", file.string(), "--seconds", seconds};
    if (until) args.insert(args.end(), {"--until", until});
    return wstest::Play(dir, args);
}

// The seconds of "results: level N in M:SS.T", or -1.
double ResultTime(const std::string& out, int level) {
    const std::string key = "results: level " + std::to_string(level) + " in ";
    const size_t at = out.find(key);
    int m = 0;
    double s = 0;
    if (at == std::string::npos || std::sscanf(out.c_str() + at + key.size(), "%d:%lf", &m, &s) != 2) return -1;
    return m * 60 + s;
}

double Par(int level) {
    return nlohmann::json::parse(Read(wstest::LevelFolder(level) / "level.json")).value("par", 0.0);
}

class LevelStars : public ::testing::TestWithParam<CleanBreak> {};

TEST_P(LevelStars, TheReplayEarnsAllThreeAndAlateRunLosesThePar) {
    const int level = GetParam().level;
    const fs::path replay = wstest::LevelFolder(level) / "replay.txt";
    wstest::TempDir dir;
    const auto won = PlayLevel(dir, level, Read(replay), "Level Complete Fun");
    ASSERT_EQ(won.status, 0) << won.out << won.err;
    const std::string lv = "results: level " + std::to_string(level) + " in ";
    EXPECT_TRUE(won.Has(", 3 stars\n")) << won.out;
    EXPECT_FALSE(won.Has("Clean run lost")) << won.out;
    // The par is the replay's playing time and about a quarter more, rounded to 5 s.
    const double took = ResultTime(won.out, level), par = Par(level);
    ASSERT_GT(took, 0) << won.out;
    EXPECT_GE(par, took);
    EXPECT_NEAR(par, 5 * std::round(took * 1.25 / 5), 5.0) << "level " << level << ": the replay takes " << took << " s";

    wstest::TempDir lateDir;
    const auto late = PlayLevel(lateDir, level, Late(replay, par, GetParam().lateFrom), "Level Complete Fun");
    ASSERT_EQ(late.status, 0) << "begun late, the replay no longer wins\n" << late.out << late.err;
    EXPECT_TRUE(late.Has(", 2 stars; missed: within par ")) << late.out;
}

TEST_P(LevelStars, BreakingTheCleanRuleLosesThatStar) {
    const CleanBreak& b = GetParam();
    wstest::TempDir dir;
    // A run that does not finish plays a while (a failing replay until the level fails).
    const bool fails = b.base && std::string(b.base) == "replay-fail.txt";
    const auto r = b.finishes ? PlayLevel(dir, b.level, BreakScript(b), "Level Complete Fun")
                              : PlayLevel(dir, b.level, BreakScript(b), fails ? "Game Over Fun" : nullptr, "40");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has(std::string("Clean run lost: ") + b.lost)) << r.out;
    if (!b.finishes) return;
    EXPECT_TRUE(r.Has(std::string(", 2 stars; missed: clean (") + b.lost)) << r.out;
}

std::string Name(const ::testing::TestParamInfo<CleanBreak>& info) { return "Level" + std::to_string(info.param.level); }

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelStars, ::testing::ValuesIn(Breaks()), Name);

TEST(LevelStars, TheTableCoversEveryLevel) {
    int levels = 0;
    while (!wstest::LevelFolder(levels + 1).empty()) ++levels;
    ASSERT_EQ(static_cast<int>(Breaks().size()), levels);
    for (int i = 0; i < levels; ++i) EXPECT_EQ(Breaks()[static_cast<size_t>(i)].level, i + 1);
}

}  // namespace
