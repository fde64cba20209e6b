// The scene chain played headless through the game binary with scripted input.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

namespace {

using wstest::GameRun;
using wstest::Play;
using wstest::Slurp;

// Writes `text` as a file in `dir` and returns its path. The stream is a temporary, destroyed at
// the end of its statement, so the text is flushed and the file closed before the path is handed
// to the game. Reusing a name in the same directory replaces the earlier script.
std::filesystem::path Script(const wstest::TempDir& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return dir / name;
}

// From the first scene: main menu play, select level 2, play.
const char* kChain = R"(# the splash bar fills evenly from its first frame; the main menu is asked for at 5.9 s
0.5 dump Canvas/LoadBar/Fill UiImage.fillAmount
5.88 dump Canvas/LoadBar/Fill UiImage.fillAmount
5.95 dump Canvas/Play
6.5 click Canvas/Play
7.5 click Canvas/Levels/Level2
7.6 dump Canvas/Levels/Level2/Highlight
7.6 dump Canvas/Levels/Level1/Highlight
8.0 click Canvas/Play
# the loading scene started at 8.0 s; the play scene is asked for 3.9 s later
8.5 dump Canvas/LoadBar/Fill UiImage.fillAmount
11.88 dump Canvas/LoadBar/Fill UiImage.fillAmount
11.97 dump Levels/Level2
11.97 dump Levels/Level1
12.2 click Canvas/Mission/Close
12.4 click Canvas/GamePlayPanel/Pause
)";

// The bar's fill in each dump of it, in order.
std::vector<float> Fills(const std::string& out) {
    std::vector<float> fills;
    const std::string key = "dump Canvas/LoadBar/Fill UiImage.fillAmount=";
    // Resuming at p + 1 finds the next dump, so the values come back in output order. Both bars
    // share one node path, so the splash and loading values land in the same list. `stof` stops at
    // the first character that is not part of the number and throws if no number follows the key.
    for (size_t p = out.find(key); p != std::string::npos; p = out.find(key, p + 1))
        fills.push_back(std::stof(out.substr(p + key.size())));
    return fills;
}

}  // namespace

// No `--scene` is given, so the run starts at the first scene and each later one has to be reached
// by the script's clicks. The script's times are tied to the lengths of the splash and loading
// scenes; changing either length means moving the dumps and clicks after it.
TEST(EndToEnd, FromTheSplashToLevelTwoOnTheChainsTimings) {
    wstest::TempDir dir;
    auto script = Script(dir, "chain.txt", kChain);
    // `levelUnlock=2` opens level 2 so that its button can be clicked. The run lasts 12.5 s
    // because the last script line, the pause click that makes the third ad request, is at 12.4 s.
    GameRun r = Play(dir, {"--headless", "--data-dir", (dir / "data").string(), "--set", "levelUnlock=2", "--input",
                       script.string(), "--seconds", "12.5", "--frame-stats"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Both bars move from their first frame and are nearly full just before their scene changes.
    const std::vector<float> fills = Fills(r.out);
    // An assertion that ends the test, since the lines below index the list. The four values are
    // the dumps at 0.5, 5.88, 8.5 and 11.88 s.
    ASSERT_EQ(fills.size(), 4u) << r.out;
    // 0.5 / 5.9 is about 0.085, so with the tolerance the bar may read from about 0.065 to 0.105.
    EXPECT_NEAR(fills[0], 0.5f / 5.9f, 0.02f) << "the splash bar half a second in";
    EXPECT_GT(fills[1], 0.95f);
    // The loading scene starts with the click at 8.0 s, so the dump at 8.5 s is half a second in:
    // 0.5 / 3.9, about 0.128.
    EXPECT_NEAR(fills[2], 0.5f / 3.9f, 0.02f) << "the loading bar half a second in";
    EXPECT_GT(fills[3], 0.95f);
    EXPECT_TRUE(r.Has("\ndump Canvas/Play active=1")) << r.out;
    EXPECT_TRUE(r.Has("dump Canvas/Levels/Level2/Highlight active=1")) << r.out;
    EXPECT_TRUE(r.Has("dump Canvas/Levels/Level1/Highlight active=0")) << r.out;
    // One string spans two output lines, so the level's log line must come directly before the
    // first dump at 11.97 s. Anything new printed between them breaks this check.
    EXPECT_TRUE(r.Has("\nlevel 2\ndump Levels/Level2 active=1")) << r.out;
    EXPECT_TRUE(r.Has("dump Levels/Level1 active=0")) << r.out;
    // Level selection, the loading screen and the pause button each asked for an interstitial; the
    // first two levels are played without ads, so none came up, nor the splash ad.
    EXPECT_EQ(r.Count("ads: interstitial asked for", r.err), 3) << r.err;
    // The same count as the requests above: each one was turned down for this reason and not for
    // some other.
    EXPECT_EQ(r.Count("the first levels are played without ads", r.err), 3) << r.err;
    EXPECT_TRUE(r.AdLines().empty()) << r.err;
    ws::SettingsStore stored(dir / "data" / "settings.txt");
    // The command line sets only `levelUnlock`, so the 2 stored here comes from picking level 2 in
    // the level selection.
    EXPECT_EQ(stored.GetInt("level"), 2);
}

// Plays the same script as the test before, so the two interstitial counts can be compared
// directly: three requests with ads, one with `removeads=1`.
TEST(EndToEnd, WithRemoveAdsOnlyTheLoadingScreenAsksForAnInterstitial) {
    wstest::TempDir dir;
    auto script = Script(dir, "chain.txt", kChain);
    GameRun r = Play(dir, {"--headless", "--data-dir", (dir / "data").string(), "--set", "levelUnlock=2", "--set",
                       "removeads=1", "--input", script.string(), "--seconds", "12.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Shows that the chain got as far as the play scene; otherwise a run that stalled early could
    // also give a low request count.
    EXPECT_TRUE(r.Has("level 2"));
    EXPECT_EQ(r.Count("ads: interstitial asked for", r.err), 1) << r.err;
}

TEST(EndToEnd, CompletingTheHighestOpenLevelUnlocksTheNextForTheNextRun) {
    wstest::TempDir dir;
    // The game's content, with a button in level 3 that completes it (as an objective would).
    const std::filesystem::path content = dir / "content";
    // The scene is edited below, so the test works on a copy and leaves the source content as it
    // was.
    std::filesystem::copy(WORKSITE_SOURCE_CONTENT, content, std::filesystem::copy_options::recursive);
    nlohmann::json scene = nlohmann::json::parse(Slurp(content / "scenes" / "GamePlay.json"));
    bool placed = false;
    // The loops take references so that the edit lands in `scene` itself. Only a top-level node
    // named Levels and its direct children are looked at.
    for (auto& n : scene["nodes"])
        if (n["name"] == "Levels")
            for (auto& l : n["children"])
                if (l["name"] == "Level3") {
                    // This replaces all children of Level3, leaving the button alone in it. In the
                    // nested braces, a list made up of pairs that start with a string becomes an
                    // object and other lists become arrays, so dropping or adding a brace changes
                    // the shape of the scene file.
                    l["children"] = nlohmann::json::array({{{"name", "Win"},
                        {"components", {{{"type", "UiButton"}, {"fields", {{"onClick", {{{"node", "Managers"},
                            {"type", "GameManager"}, {"method", "LevelComplete"}}}}}}}}}}});
                    placed = true;
                }
    // Without this check, a renamed or moved Level3 would leave the scene unedited and the failure
    // would only show up later as a click with no effect.
    ASSERT_TRUE(placed);
    std::ofstream(content / "scenes" / "GamePlay.json") << scene.dump(1);

    // Both runs get this directory; it is the only thing that carries the unlock from the first to
    // the second.
    const std::string data = (dir / "data").string();
    auto win = Script(dir, "win.txt", "0.5 click Canvas/Mission/Close\n1.0 click Levels/Level3/Win\n1.1 dump Canvas/LevelComplete\n");
    // The level played equals the highest open one, which is the case that raises the unlock.
    // Completing level 2 with three levels open would leave it at 3.
    GameRun first = Play(dir, {"--headless", "--content", content.string(), "--data-dir", data, "--scene", "GamePlay",
                           "--set", "level=3", "--set", "levelUnlock=3", "--input", win.string(), "--seconds", "2"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(first.Has("level 3\n")) << first.out;
    // The first line is logged on every call of `LevelComplete`, the second only when the call is
    // accepted as the level's ending, so both are needed to show that the level was won.
    EXPECT_TRUE(first.Has("Level Complete Fun\nLevel Complete\n")) << first.out;
    EXPECT_TRUE(first.Has("dump Canvas/LevelComplete active=1")) << first.out;
    EXPECT_EQ(ws::SettingsStore(dir / "data" / "settings.txt").GetInt("levelUnlock"), 4);

    std::string dumps;
    for (int i = 1; i <= 14; ++i) dumps += "0.5 dump Canvas/Levels/Level" + std::to_string(i) + "/lock\n";
    auto look = Script(dir, "look.txt", dumps);
    // No `--set` here: a value given on the command line would hide whether the unlock was really
    // read back from the store.
    GameRun second = Play(dir, {"--headless", "--data-dir", data, "--scene", "LevelSelection", "--input", look.string(),
                            "--seconds", "1"});
    ASSERT_EQ(second.status, 0) << second.err;
    // With the unlock at 4, levels 1 to 4 must have their lock hidden (active=0) and 5 to 14 must
    // show it (active=1).
    for (int i = 1; i <= 14; ++i)
        EXPECT_TRUE(second.Has("dump Canvas/Levels/Level" + std::to_string(i) + "/lock active=" + (i <= 4 ? "0" : "1")))
            << i << "\n" << second.out;
}

TEST(EndToEnd, ThePauseButtonStopsTheMachineWhileItsPanelIsUp) {
    // Level 2: drive the excavator forward, pause while it moves, look at it twice three seconds
    // apart, then resume and see it move on.
    wstest::TempDir dir;
    // The axis is never set back to 0, so the script still asks for forward drive while the panel
    // is up. That makes standing still the work of the pause, and lets the machine go on after
    // Resume without new input.
    auto script = Script(dir, "pause.txt", R"(0.5 click Canvas/Mission/Close
1.0 axis Vertical 1
2.0 click Canvas/GamePlayPanel/Pause
2.1 dump Levels/Level2/Excavator
5.1 dump Levels/Level2/Excavator
5.1 click Canvas/Pause/Resume
6.5 dump Levels/Level2/Excavator
)");
    GameRun r = Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay", "--set", "level=2",
                           "--set", "levelUnlock=2", "--input", script.string(), "--seconds", "6.6"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::vector<std::string> poses;
    std::istringstream lines(r.out);
    // The space that ends the prefix keeps out nodes below the excavator. Each pose is cut from "
    // pos=" on, so only the position and what follows it are compared; a matching line without
    // that part would make `substr` throw.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("dump Levels/Level2/Excavator ", 0) == 0) poses.push_back(line.substr(line.find(" pos=")));
    ASSERT_EQ(poses.size(), 3u) << r.out;
    // The poses are compared as printed text, with no tolerance, between 2.1 s and 5.1 s. The
    // second dump stands before the Resume click of the same time in the script.
    EXPECT_EQ(poses[0], poses[1]) << "the machine moved behind the pause panel";
    EXPECT_NE(poses[1], poses[2]) << "the machine did not move on after resume";
}

TEST(EndToEnd, TheSettingsPanelKeepsTheLevelPausedAndStoresEveryChoice) {
    // Level 2: pause while driving, open the settings, change each one, arrange the controls, go
    // back and resume. The machine stands still the whole time the panels are up and moves on
    // after Resume; the choices are in the store for the next start.
    wstest::TempDir dir;
    auto script = Script(dir, "settings.txt", R"(0.5 click Canvas/Mission/Close
1.0 axis Vertical 1
2.0 click Canvas/GamePlayPanel/Pause
2.1 click Canvas/Pause/Settings
2.1 dump Levels/Level2/Excavator
2.3 slider Canvas/Settings/Music 0.4
2.4 click Canvas/Settings/Size2
2.45 click Canvas/Settings/QualityFast
2.5 toggle Canvas/Settings/Palette on
2.6 toggle Canvas/Settings/Mirror on
2.65 click Canvas/Settings/Steer0
2.7 click Canvas/Settings/MoveControls
2.8 click Canvas/LayoutBar/Done
3.0 dump Canvas/Settings/Size2/Mark
3.0 dump Canvas/Settings/Steer0/Mark
3.0 dump Canvas/Settings/QualityFast/Mark
3.0 dump Canvas/Settings/QualityAuto/Mark
4.1 dump Levels/Level2/Excavator
4.1 click Canvas/Settings/Back
4.2 dump Canvas/Pause
4.3 click Canvas/Pause/Resume
5.5 dump Levels/Level2/Excavator
)");
    GameRun r = Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay", "--set", "level=2",
                           "--set", "levelUnlock=2", "--input", script.string(), "--seconds", "5.6"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::vector<std::string> poses;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("dump Levels/Level2/Excavator ", 0) == 0) poses.push_back(line.substr(line.find(" pos=")));
    ASSERT_EQ(poses.size(), 3u) << r.out;
    // The dumps at 2.1 s and 4.1 s enclose every settings change and the control layout step, so
    // none of them may let the level run.
    EXPECT_EQ(poses[0], poses[1]) << "the machine moved behind the settings panel";
    EXPECT_NE(poses[1], poses[2]) << "the machine did not move on after resume";
    EXPECT_TRUE(r.Has("dump Canvas/Settings/Size2/Mark active=1")) << r.out;
    EXPECT_TRUE(r.Has("dump Canvas/Settings/Steer0/Mark active=1")) << r.out;
    EXPECT_TRUE(r.Has("dump Canvas/Settings/QualityFast/Mark active=1")) << r.out;
    EXPECT_TRUE(r.Has("dump Canvas/Settings/QualityAuto/Mark active=0")) << "one picture choice is marked\n" << r.out;
    EXPECT_TRUE(r.Has("dump Canvas/Pause active=1")) << "Back leads to the pause panel\n" << r.out;
    ws::SettingsStore store(dir / "settings.txt");
    // The slider's 0.4 is stored as a whole number of hundredths, 40.
    EXPECT_EQ(store.GetInt("musicVolume", -1), 40);
    EXPECT_EQ(store.GetInt("textSize", -1), 2);
    EXPECT_EQ(store.GetInt("quality", -1), 2) << "Fast";
    EXPECT_EQ(store.GetInt("markerPalette", -1), 1);
    EXPECT_EQ(store.GetInt("controls.mirror", -1), 1);
    // The fallback of -1 matters most here: the chosen value is 0, which a fallback of 0 could not
    // tell from a choice that was never stored.
    EXPECT_EQ(store.GetInt("steering", -1), 0);
    EXPECT_EQ(store.GetInt("level", -1), 2) << "the progress beside the settings is kept";
}

TEST(EndToEnd, LevelTwoShowsItsObjectivesInTurnAndItsResults) {
    wstest::TempDir dir;
    // The level's recorded input is the base of the script. It has to end with a newline, or the
    // first dump appended below would run on from its last line.
    std::string script = Slurp(wstest::LevelFolder(2) / "replay.txt");
    // The replay takes the tree at about 3.2 s.
    script += "1.0 dump Canvas/GamePlayPanel/Objective/Text UiText.text\n3.9 dump Canvas/GamePlayPanel/Objective/Text UiText.text\n";
    std::istringstream in(script);
    std::vector<std::pair<double, std::string>> lines;
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#') lines.emplace_back(std::stod(l), l);
    // The dumps were appended at the end, so the lines are put back in time order. Sorting by the
    // parsed number matters because as text "10.0" comes before "9.5"; the stable sort keeps lines
    // of equal time in the order they were recorded.
    std::stable_sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::string sorted;
    for (auto& [t, l] : lines) sorted += l + "\n";
    auto file = Script(dir, "level2.txt", sorted);
    GameRun r = Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay", "--set", "level=2",
                           "--set", "levelUnlock=2", "--input", file.string(), "--until", "Level Complete",
                           "--seconds", "60"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("UiText.text=Drive up to the tree and dig it out with the bucket\n")) << r.out;
    EXPECT_TRUE(r.Has("UiText.text=Swing round and lay the tree on the truck's bed\n")) << r.out;
    // The text stops inside the seconds on purpose: it matches 0:00 to 0:09, so the replay must
    // finish in under ten seconds without the exact time being fixed.
    EXPECT_TRUE(r.Has("results: level 2 in 0:0")) << r.out;
    EXPECT_TRUE(r.Has(", 3 stars\n")) << r.out;
}

// The stars a store holds are counted on the main menu and on the level selection, and the briefing
// says what each star of the level asks.
TEST(EndToEnd, TheMenusCountTheStoredStarsAndTheBriefingListsTheCriteria) {
    wstest::TempDir dir;
    auto menus = Script(dir, "menus.txt",
                        "0.2 dump Canvas/TotalStars/Text UiText.text\n"
                        "0.5 click Canvas/Play\n"
                        "1.0 dump Canvas/TotalStars/Text UiText.text\n"
                        "1.0 dump Canvas/Levels/Level2/Stars/Star3\n");
    // Stars are set for two levels only, 3 + 2 = 5, and the total shown is out of 14 levels x 3
    // stars = 42.
    GameRun r = Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "MainMenu", "--set", "stars2=3",
                           "--set", "stars5=2", "--set", "levelUnlock=6", "--input", menus.string(), "--seconds", "1.2"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Two matches are expected, one from the main menu at 0.2 s and one from the level selection
    // at 1.0 s, after the click on Play.
    EXPECT_EQ(GameRun::Count("UiText.text=5 / 42\n", r.out), 2) << r.out;
    auto briefing = Script(dir, "briefing.txt",
                           "0.2 dump Canvas/Mission/Criteria/Row1/Text UiText.text\n"
                           "0.2 dump Canvas/Mission/Criteria/Row2/Text UiText.text\n"
                           "0.2 dump Canvas/Mission/Criteria/Row3/Text UiText.text\n");
    // The run opens the play scene directly and ends after 0.3 s with no click, so the briefing is
    // still up when its rows are read at 0.2 s.
    r = Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay", "--set", "level=4", "--input",
                   briefing.string(), "--seconds", "0.3"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Row1/Text UiText.text=Finish the level\n")) << r.out;
    EXPECT_TRUE(r.Has("Row2/Text UiText.text=Finish within 0:25\n")) << r.out;
    EXPECT_TRUE(r.Has("Row3/Text UiText.text=No hard knocks (mind the parked cars)\n")) << r.out;
}
