// The HUD's objective line says what is true now: it moves on with the event it names and goes back
// where the state does. Through the game binary, each case a short script and the line's text at the
// moments that matter.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/GameRun.h"

namespace {

struct LineCase {
    int level;
    std::string script;                 // ends with dumps of the line, in order
    std::vector<std::string> expected;  // what each dump shows
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << "level " << c.level; }

const std::string kLine = "dump Canvas/GamePlayPanel/Objective/Text UiText.text";

const LineCase kCases[] = {
    // Level 1: the car is on its way until it hits the hydrant (3 s after the briefing), not after.
    {1, "0.5 click Canvas/Mission/Close\n3.3 " + kLine + "\n3.8 " + kLine + "\n",
     {"A runaway car is heading for the hydrant", "Water is gushing from the broken hydrant"}},
    // Level 11: stopped at the shelter, the line asks for the passengers to be let off; when the bus
    // drives on past it instead, it asks for the stop again.
    {11, "0.5 click Canvas/Mission/Close\n1.0 axis Vertical 1\n8.9 axis Vertical 0\n8.9 axis Brake 1\n11.0 axis Brake 0\n"
         "11.2 " + kLine + "\n11.3 axis Vertical 1\n14.0 " + kLine + "\n",
     {"Press LET PASSENGERS OFF", "Stop at the shelter"}},
};

class ObjectiveLineTells : public ::testing::TestWithParam<LineCase> {};

TEST_P(ObjectiveLineTells, WhatIsTrueNow) {
    const LineCase& c = GetParam();
    wstest::TempDir dir;
    std::ofstream(dir / "input.txt") << c.script;
    const std::string n = std::to_string(c.level);
    const wstest::GameRun r = wstest::Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                                                 "--set", "level=" + n, "--set", "levelUnlock=" + n, "--input",
                                                 (dir / "input.txt").string(), "--seconds", "15"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::vector<std::string> shown;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);)
        if (line.rfind(kLine + "=", 0) == 0) shown.push_back(line.substr(kLine.size() + 1));
    EXPECT_EQ(shown, c.expected);
}

std::string Name(const ::testing::TestParamInfo<LineCase>& info) { return "Level" + std::to_string(info.param.level); }

INSTANTIATE_TEST_SUITE_P(OutOfDateLines, ObjectiveLineTells, ::testing::ValuesIn(kCases), Name);

}  // namespace
