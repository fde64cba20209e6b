// The scene chain played headless through the game binary with scripted input.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/SettingsStore.h"
#include "tests/TestUtil.h"

extern char** environ;

namespace {

struct GameRun {
    int status = -1;
    std::string out, err;
    bool Has(const std::string& s) const { return out.find(s) != std::string::npos; }
    int Count(const std::string& s, const std::string& in) const {
        int n = 0;
        for (size_t p = in.find(s); p != std::string::npos; p = in.find(s, p + 1)) ++n;
        return n;
    }
};

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the game with `args`, stdout and stderr into files of `dir`.
GameRun Play(const wstest::TempDir& dir, std::vector<std::string> args) {
    args.insert(args.begin(), WORKSITE_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    GameRun r;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) {
        int st = 0;
        waitpid(pid, &st, 0);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

std::filesystem::path Script(const wstest::TempDir& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return dir / name;
}

// From the first scene: main menu play, select level 2, play.
const char* kChain = R"(# the splash bar fills from 5 s; the main menu is asked for at 5.9 s
5.88 dump Canvas/LoadBar/Fill UiImage.fillAmount
5.95 dump Canvas/Play
6.5 click Canvas/Play
7.5 click Canvas/Levels/Level2
7.6 dump Canvas/Levels/Level2/Highlight
7.6 dump Canvas/Levels/Level1/Highlight
8.0 click Canvas/Play
# the loading scene started at 8.0 s; the play scene is asked for 3.9 s later
11.88 dump Canvas/LoadBar/Fill UiImage.fillAmount
11.97 dump Levels/Level2
11.97 dump Levels/Level1
12.2 click Canvas/Mission/Close
12.4 click Canvas/GamePlayPanel/Pause
)";

// The game binary plays headless with scripted input (it can't before the command line exists).
bool BinaryPlaysHeadless() {
    wstest::TempDir dir;
    GameRun r = Play(dir, {"--help"});
    return r.status == 0 && r.out.find("--input") != std::string::npos;
}

#define NEED_HEADLESS_BINARY() \
    if (!BinaryPlaysHeadless()) GTEST_SKIP() << "the worksite binary has no headless command line yet"

}  // namespace

TEST(EndToEnd, FromTheSplashToLevelTwoOnTheChainsTimings) {
    NEED_HEADLESS_BINARY();
    wstest::TempDir dir;
    auto script = Script(dir, "chain.txt", kChain);
    GameRun r = Play(dir, {"--headless", "--data-dir", (dir / "data").string(), "--set", "levelUnlock=2", "--input",
                       script.string(), "--seconds", "12.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.Has("dump Canvas/LoadBar/Fill UiImage.fillAmount=0.9\ndump Canvas/Play active=1")) << r.out;
    EXPECT_TRUE(r.Has("dump Canvas/Levels/Level2/Highlight active=1")) << r.out;
    EXPECT_TRUE(r.Has("dump Canvas/Levels/Level1/Highlight active=0")) << r.out;
    EXPECT_TRUE(r.Has("dump Canvas/LoadBar/Fill UiImage.fillAmount=0.9\nlevel 2\ndump Levels/Level2 active=1")) << r.out;
    EXPECT_TRUE(r.Has("dump Levels/Level1 active=0")) << r.out;
    // Level selection, the play scene and the pause button each asked for an interstitial.
    EXPECT_EQ(r.Count("ads: interstitial asked for", r.err), 3) << r.err;
    ws::SettingsStore stored(dir / "data" / "settings.txt");
    EXPECT_EQ(stored.GetInt("level"), 2);
}

TEST(EndToEnd, WithRemoveAdsOnlyThePlaySceneOpeningAsksForAnInterstitial) {
    NEED_HEADLESS_BINARY();
    wstest::TempDir dir;
    auto script = Script(dir, "chain.txt", kChain);
    GameRun r = Play(dir, {"--headless", "--data-dir", (dir / "data").string(), "--set", "levelUnlock=2", "--set",
                       "removeads=1", "--input", script.string(), "--seconds", "12.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.Has("level 2"));
    EXPECT_EQ(r.Count("ads: interstitial asked for", r.err), 1) << r.err;
}

TEST(EndToEnd, CompletingTheHighestOpenLevelUnlocksTheNextForTheNextRun) {
    NEED_HEADLESS_BINARY();
    wstest::TempDir dir;
    // The game's content, with a button in level 3 that completes it (as an objective would).
    const std::filesystem::path content = dir / "content";
    std::filesystem::copy(WORKSITE_SOURCE_CONTENT, content, std::filesystem::copy_options::recursive);
    nlohmann::json scene = nlohmann::json::parse(Slurp(content / "scenes" / "GamePlay.json"));
    bool placed = false;
    for (auto& n : scene["nodes"])
        if (n["name"] == "Levels")
            for (auto& l : n["children"])
                if (l["name"] == "Level3") {
                    l["children"] = nlohmann::json::array({{{"name", "Win"},
                        {"components", {{{"type", "UiButton"}, {"fields", {{"onClick", {{{"node", "Managers"},
                            {"type", "GameManager"}, {"method", "LevelComplete"}}}}}}}}}}});
                    placed = true;
                }
    ASSERT_TRUE(placed);
    std::ofstream(content / "scenes" / "GamePlay.json") << scene.dump(1);

    const std::string data = (dir / "data").string();
    auto win = Script(dir, "win.txt", "0.5 click Canvas/Mission/Close\n1.0 click Levels/Level3/Win\n1.1 dump Canvas/LevelComplete\n");
    GameRun first = Play(dir, {"--headless", "--content", content.string(), "--data-dir", data, "--scene", "GamePlay",
                           "--set", "level=3", "--set", "levelUnlock=3", "--input", win.string(), "--seconds", "2"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(first.Has("level 3\n")) << first.out;
    EXPECT_TRUE(first.Has("Level Complete Fun\nLevel Complete\n")) << first.out;
    EXPECT_TRUE(first.Has("dump Canvas/LevelComplete active=1")) << first.out;
    EXPECT_EQ(ws::SettingsStore(dir / "data" / "settings.txt").GetInt("levelUnlock"), 4);

    std::string dumps;
    for (int i = 1; i <= 14; ++i) dumps += "0.5 dump Canvas/Levels/Level" + std::to_string(i) + "/lock\n";
    auto look = Script(dir, "look.txt", dumps);
    GameRun second = Play(dir, {"--headless", "--data-dir", data, "--scene", "LevelSelection", "--input", look.string(),
                            "--seconds", "1"});
    ASSERT_EQ(second.status, 0) << second.err;
    for (int i = 1; i <= 14; ++i)
        EXPECT_TRUE(second.Has("dump Canvas/Levels/Level" + std::to_string(i) + "/lock active=" + (i <= 4 ? "0" : "1")))
            << i << "\n" << second.out;
}
