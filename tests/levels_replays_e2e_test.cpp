// Every level that has a recorded input (content/levels/NN-name/replay.txt) is won by it through the
// game binary, from a fresh data folder: the exact line "Level Complete" appears and "Game Over Fun"
// does not, the next level is unlocked, nothing is said on stderr, and a second run prints the same.
// A level that ships replay-fail.txt is failed by it: "Game Over Fun", no completion, nothing unlocked.
// On the way the HUD's objective line shows the level's stages (level.json "objectives") in turn.
// A level's folder is all it takes for its replay to be played here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

namespace {

namespace fs = std::filesystem;

struct LevelFolders {
    int count = 0;           // level folders, i.e. the number of levels
    std::vector<int> replays;  // levels with a replay.txt, in order
};

LevelFolders Scan() {
    LevelFolders f;
    const std::regex folder(R"((\d\d)-[a-z0-9-]+)");
    for (const auto& e : fs::directory_iterator(wstest::ContentPath("levels"))) {
        std::smatch m;
        const std::string name = e.path().filename().string();
        if (!e.is_directory() || !std::regex_match(name, m, folder)) continue;
        ++f.count;
        if (fs::is_regular_file(e.path() / "replay.txt")) f.replays.push_back(std::stoi(m[1]));
    }
    std::sort(f.replays.begin(), f.replays.end());
    return f;
}

const LevelFolders& Folders() {
    static const LevelFolders f = Scan();
    return f;
}

bool HasLine(const std::string& out, const std::string& line) {
    return out.rfind(line + "\n", 0) == 0 || out.find("\n" + line + "\n") != std::string::npos;
}

struct Outcome {
    wstest::GameRun run;
    int levelUnlock = 0;
};

Outcome PlayReplay(int level, const std::string& file, const std::string& until) {
    wstest::TempDir dir;
    const std::string n = std::to_string(level);
    Outcome o;
    o.run = wstest::Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay", "--set",
                               "level=" + n, "--set", "levelUnlock=" + n, "--input",
                               (wstest::LevelFolder(level) / file).string(), "--until", until, "--seconds", "180"});
    o.levelUnlock = ws::SettingsStore(dir / "settings.txt").GetInt("levelUnlock", 1);
    return o;
}

class LevelReplay : public ::testing::TestWithParam<int> {};

TEST_P(LevelReplay, WinsTheLevelTheSameWayEveryRun) {
    const int level = GetParam();
    Outcome first = PlayReplay(level, "replay.txt", "Level Complete Fun");
    const std::string& out = first.run.out;
    ASSERT_EQ(first.run.status, 0) << "the replay of level " << level << " did not end the level\n" << out << first.run.err;
    EXPECT_TRUE(HasLine(out, "level " + std::to_string(level))) << out;
    EXPECT_TRUE(HasLine(out, "Level Complete")) << "\"Level Complete Fun\" alone is no win\n" << out;
    EXPECT_FALSE(HasLine(out, "Game Over Fun")) << out;
    EXPECT_EQ(first.levelUnlock, std::min(level + 1, Folders().count));
    EXPECT_EQ(first.run.err, "") << "diagnostics a player's run would not print";
    Outcome second = PlayReplay(level, "replay.txt", "Level Complete Fun");
    EXPECT_EQ(second.run.out, out) << "level " << level << " played differently the second time";

    if (!fs::is_regular_file(wstest::LevelFolder(level) / "replay-fail.txt")) return;
    Outcome lost = PlayReplay(level, "replay-fail.txt", "Game Over Fun");
    ASSERT_EQ(lost.run.status, 0) << "replay-fail.txt did not fail level " << level << "\n" << lost.run.out << lost.run.err;
    EXPECT_FALSE(HasLine(lost.run.out, "Level Complete")) << lost.run.out;
    EXPECT_EQ(lost.levelUnlock, level);
}

// The replay with the objective line's text dumped every 0.1 s until `end` seconds.
std::string WithObjectiveDumps(const fs::path& replay, double end) {
    std::vector<std::pair<double, std::string>> dumps;
    for (int i = 0; i * 0.1 < end; ++i) dumps.emplace_back(i * 0.1 + 0.05, "dump Canvas/GamePlayPanel/Objective/Text UiText.text");
    return wstest::WithLines(replay, std::move(dumps));
}

TEST_P(LevelReplay, ShowsEveryObjectiveStageInTurn) {
    const int level = GetParam();
    std::ifstream description(wstest::LevelFolder(level) / "level.json");
    const auto stages = nlohmann::json::parse(description).value("objectives", nlohmann::json::array());
    if (stages.empty()) GTEST_SKIP() << "level " << level << " has no objective stages";
    wstest::TempDir dir;
    const fs::path replay = dir / "replay.txt";
    std::ofstream(replay) << WithObjectiveDumps(wstest::LevelFolder(level) / "replay.txt", 180);
    const std::string n = std::to_string(level);
    const wstest::GameRun run = wstest::Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                                                   "--set", "level=" + n, "--set", "levelUnlock=" + n, "--input",
                                                   replay.string(), "--until", "Level Complete Fun", "--seconds", "180"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The texts the line showed, each once in the order shown (the line is empty once the level ends).
    std::vector<std::string> shown;
    const std::string key = "Objective/Text UiText.text=";
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) {
        const size_t at = line.find(key);
        if (at == std::string::npos) continue;
        const std::string text = line.substr(at + key.size());
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
    }
    std::vector<std::string> expected;
    for (const auto& s : stages) expected.push_back(s.at("text").get<std::string>());
    EXPECT_EQ(shown, expected) << "level " << level << ": a stage that never ends, ends at once or comes out of turn";
}

std::string LevelName(const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); }

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelReplay, ::testing::ValuesIn(Folders().replays), LevelName);

TEST(LevelFolders, StoredLevelNumbersKeepTheirLevels) {
    // A stored level number indexes every per-level list, so a level never changes its number.
    EXPECT_GE(Folders().count, 14);
    EXPECT_EQ(wstest::LevelFolder(2).filename(), "02-tree-removal");
    EXPECT_EQ(wstest::LevelFolder(4).filename(), "04-street-light");
}

}  // namespace
