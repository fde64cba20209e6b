// Ads that wait their turn, played through the game binary: the first levels without ads, at most one
// interstitial between two levels, none over the results, and a level that stands still under an ad
// or the turn-your-phone notice. The ad report of --frame-stats says what came on screen and when.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/GameRun.h"

namespace {

namespace fs = std::filesystem;
using wstest::GameRun;

struct Event {
    float time;
    std::string rest;  // the verb and its arguments, with the leading space
};

// A level's shipped replay, comments left out.
std::vector<Event> Replay(int level, const char* file = "replay.txt") {
    std::vector<Event> events;
    std::ifstream in(wstest::LevelFolder(level) / file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Event e{};
        words >> e.time;
        std::getline(words, e.rest);
        events.push_back(e);
    }
    return events;
}

// The replay's events, with those after `from` moved `by` seconds later (the time an ad held the
// level still), and its last event's time.
float Append(std::ostringstream& s, const std::vector<Event>& events, float from = 1e9f, float by = 0) {
    float last = 0;
    for (const Event& e : events) {
        const float t = e.time > from ? e.time + by : e.time;
        s << t << e.rest << "\n";
        last = std::max(last, t);
    }
    return last;
}

// The game's content with some keys of config/ads.json changed.
fs::path ContentWithAds(const wstest::TempDir& dir, const nlohmann::json& top, const nlohmann::json& network) {
    const fs::path content = dir / "content";
    fs::copy(WORKSITE_SOURCE_CONTENT, content, fs::copy_options::recursive);
    nlohmann::json ads = nlohmann::json::parse(wstest::Slurp(content / "config" / "ads.json"));
    for (auto& [k, v] : top.items()) ads[k] = v;
    for (auto& [k, v] : network.items()) ads["network"][k] = v;
    std::ofstream(content / "config" / "ads.json") << ads.dump(2);
    return content;
}

struct AdLine {
    std::string format, scene;
    double from = 0, to = 0;
};

// "ad: FORMAT in SCENE from T0 s to T1 s"
std::vector<AdLine> Ads(const GameRun& r) {
    std::vector<AdLine> ads;
    for (const std::string& line : r.AdLines()) {
        char format[32] = {}, scene[64] = {};
        AdLine a;
        EXPECT_EQ(std::sscanf(line.c_str(), "ad: %31s in %63s from %lf s to %lf s", format, scene, &a.from, &a.to), 4) << line;
        a.format = format;
        a.scene = scene;
        ads.push_back(a);
    }
    return ads;
}

const char* kToLevel1 = "6.5 click Canvas/Play\n7.5 click Canvas/Levels/Level1\n8.0 click Canvas/Play\n8.0 scene GamePlay\n";

GameRun PlayScript(const wstest::TempDir& dir, const std::string& script, std::vector<std::string> args) {
    std::ofstream(dir / "script.txt") << script;
    args.insert(args.end(), {"--headless", "--frame-stats", "--data-dir", (dir / "data").string(), "--input",
                             (dir / "script.txt").string()});
    return wstest::Play(dir, args);
}

}  // namespace

// Splash, main menu, level 1, level 2, level 3, from a fresh store with the shipped ads config and
// the shipped replays: the first ad is the one interstitial on the way from level 2's results into
// level 3 (nothing at launch, nothing around level 1 or over level 2).
TEST(FairAds, AFreshPlayerMeetsTheFirstAdOnlyOnTheWayIntoLevelThree) {
    wstest::TempDir dir;
    std::ostringstream s;
    s << kToLevel1;
    const float end1 = Append(s, Replay(1)) + 4;  // the results are up by then
    s << end1 << " click Canvas/LevelComplete/Next\n" << end1 << " scene GamePlay\n";
    const float end2 = Append(s, Replay(2)) + 4;
    s << end2 << " click Canvas/LevelComplete/Next\n"
      << end2 + 5.5f << " click AdOverlay/Close\n"
      << end2 + 5.5f << " scene GamePlay\n"
      << "0.5 dump Levels/Level3\n";
    GameRun r = PlayScript(dir, s.str(), {"--seconds", "200"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(GameRun::Count("Level Complete Fun", r.out), 2) << r.out;
    EXPECT_TRUE(r.Has("level 3\n")) << r.out;
    EXPECT_TRUE(r.Has("dump Levels/Level3 active=1")) << r.out;
    const std::vector<AdLine> ads = Ads(r);
    ASSERT_EQ(ads.size(), 1u) << r.err;
    EXPECT_EQ(ads[0].format, "interstitial");
    EXPECT_TRUE(ads[0].scene == "GamePlay" || ads[0].scene == "LoadingScene") << ads[0].scene;
    EXPECT_NEAR(ads[0].to - ads[0].from, 5.5, 0.05) << "closed by the one click after level 2's Next";
}

// With level 3 already open (no grace; no interval and no quiet time, so only the one-between-levels
// rule holds them back): after level 1's results the player goes to the main menu, the level
// selection and the loading screen into level 2. Each of the three asks for an interstitial; one
// comes up. The splash ad came at launch.
TEST(FairAds, AtMostOneInterstitialComesBetweenTwoLevelsWhicheverWayThePlayerGoes) {
    wstest::TempDir dir;
    const fs::path content =
        ContentWithAds(dir, {}, {{"failChance", 0}, {"loadSeconds", 0.2}, {"interstitialIntervalSeconds", 0},
                                 {"quietAfterSplashSeconds", 0}});
    std::ostringstream s;
    s << kToLevel1;
    const float end1 = Append(s, Replay(1)) + 4;
    s << end1 << " click Canvas/LevelComplete/MainMenu\n"
      << end1 << " scene MainMenu\n"
      << "5.5 click AdOverlay/Close\n"
      << "6.5 click Canvas/Play\n7.0 click Canvas/Levels/Level2\n7.5 click Canvas/Play\n7.5 scene GamePlay\n"
      << "0.5 dump Levels/Level2\n";
    GameRun r = PlayScript(dir, s.str(), {"--content", content.string(), "--set", "levelUnlock=3", "--seconds", "120"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("dump Levels/Level2 active=1")) << r.out;
    const std::vector<AdLine> ads = Ads(r);
    ASSERT_EQ(ads.size(), 2u) << r.err;
    EXPECT_EQ(ads[0].format, "splash");
    EXPECT_EQ(ads[0].scene, "MainMenu");
    EXPECT_EQ(ads[1].format, "interstitial");
    EXPECT_EQ(ads[1].scene, "GamePlay") << "shown as the player left the results";
    EXPECT_EQ(GameRun::Count("one was shown since the last level", r.err), 2) << r.err;
}

// No ad starts while the level-complete or game-over panel is up: the request made a second after
// the panel waits for as long as the player stays (twenty seconds here), and comes up as the player
// presses Replay.
TEST(FairAds, NoAdStartsWhileAResultsPanelIsUp) {
    wstest::TempDir dir;
    // No grace and no interval; no splash ad; the first interstitial loads only once the level is on.
    const fs::path content = ContentWithAds(dir, {{"graceLevels", 0}, {"secondNetworkAppId", ""}},
                                            {{"failChance", 0}, {"loadSeconds", 3}, {"interstitialIntervalSeconds", 0}});
    struct Case { const char* name; int level; const char* replay; const char* end; const char* panel; float endsAt; };
    // Level 2 is won by its replay at 8.6 s; level 5's failing replay runs the tank dry at 22.5 s.
    const Case cases[] = {{"level complete", 2, "replay.txt", "Level Complete Fun", "LevelComplete", 8.6f},
                          {"game over", 5, "replay-fail.txt", "Game Over Fun", "GameOver", 22.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream s;
        s << "0.5 click Canvas/Play\n1.0 click Canvas/Levels/Level" << c.level << "\n1.5 click Canvas/Play\n"
          << "1.5 scene GamePlay\n";
        Append(s, Replay(c.level, c.replay));
        const float leave = c.endsAt + 20;
        s << leave << " dump Canvas/" << c.panel << "\n" << leave << " click Canvas/" << c.panel << "/Replay\n";
        // The play scene opens 3.9 s after the loading screen's 1.5 s: the replay's clock starts at 5.4 s.
        const float opened = 5.4f;
        GameRun r = PlayScript(dir, s.str(), {"--content", content.string(), "--scene", "MainMenu", "--set", "levelUnlock=5",
                                       "--set", "level=" + std::to_string(c.level), "--seconds",
                                       std::to_string(opened + leave + 1)});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        ASSERT_TRUE(r.Has(std::string(c.end) + "\n")) << r.out;
        EXPECT_TRUE(r.Has("dump Canvas/" + std::string(c.panel) + " active=1")) << r.out;
        const std::vector<AdLine> ads = Ads(r);
        ASSERT_EQ(ads.size(), 1u) << r.err;
        EXPECT_EQ(ads[0].format, "interstitial");
        EXPECT_EQ(ads[0].scene, "GamePlay");
        EXPECT_NEAR(ads[0].from, opened + leave, 0.1) << "it came up as the player pressed Replay, not before";
    }
}

namespace {

// Level 2 through the menus, paused at `at` and resumed at once. With ads on (no grace, no interval,
// one loaded by then) the pause button brings an interstitial up, and Resume is pressed under it, so
// that only the ad holds the level still until it is closed 5.6 s after it came up; with ads removed
// the level is held for the pause's 0.1 s alone. The replay's later steps wait as long as the level
// was held, so both runs play the same level.
GameRun LevelTwoPausedAt(const wstest::TempDir& dir, const fs::path& content, float at, bool withAd) {
    const float held = withAd ? 5.6f : 0.1f;
    const std::string body = "Levels/Level2/Excavator/Body";
    std::vector<Event> events = Replay(2);
    for (Event& e : events)
        if (e.time > at) e.time += held;
    const std::vector<Event> pause = {{at, " dump " + body},
                                      {at, " click Canvas/GamePlayPanel/Pause"},
                                      {at + 0.1f, " click Canvas/Pause/Resume"},
                                      {at + 0.2f, " dump " + body},
                                      {at + held - 0.1f, " dump " + body},
                                      {at + held + 1, " dump " + body}};
    events.insert(events.end(), pause.begin(), pause.end());
    if (withAd) events.push_back({at + held, " click AdOverlay/Close"});
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    std::ostringstream s;
    s << "0.5 click Canvas/Play\n1.0 click Canvas/Levels/Level2\n1.5 click Canvas/Play\n1.5 scene GamePlay\n";
    Append(s, events);
    return PlayScript(dir, s.str(), {"--content", content.string(), "--scene", "MainMenu", "--set", "levelUnlock=2",
                                     "--set", "level=2", "--set", withAd ? "removeads=0" : "removeads=1", "--until",
                                     "Level Complete", "--seconds", "60"});
}

std::vector<std::string> Dumps(const std::string& out, const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("dump " + path + " ", 0) == 0) lines.push_back(line);
    return lines;
}

std::string Results(const std::string& out) {
    const size_t p = out.find("results: level 2 in ");
    return p == std::string::npos ? "" : out.substr(p, out.find('\n', p) - p);
}

}  // namespace

// The excavator, mid-swing when the ad comes up, is where it was when the ad closes, and the level's
// clock did not run under it: the level's time is the same as with a pause of a tenth of a second.
TEST(FairAds, AnInterstitialOverTheLevelHoldsItStill) {
    wstest::TempDir dir;
    const fs::path content = ContentWithAds(dir, {{"graceLevels", 0}, {"secondNetworkAppId", ""}},
                                            {{"failChance", 0}, {"loadSeconds", 3}, {"interstitialIntervalSeconds", 0}});
    const GameRun plain = LevelTwoPausedAt(dir, content, 4.5f, false);
    ASSERT_EQ(plain.status, 0) << plain.out << plain.err;
    EXPECT_TRUE(plain.AdLines().empty()) << plain.err;
    const GameRun r = LevelTwoPausedAt(dir, content, 4.5f, true);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<AdLine> ads = Ads(r);
    ASSERT_EQ(ads.size(), 1u) << r.err;
    EXPECT_EQ(ads[0].scene, "GamePlay");
    EXPECT_NEAR(ads[0].to - ads[0].from, 5.6, 0.05);
    const auto poses = Dumps(r.out, "Levels/Level2/Excavator/Body");
    ASSERT_EQ(poses.size(), 4u) << r.out;
    EXPECT_EQ(poses[1], poses[0]) << "the ad came up: nothing moved";
    EXPECT_EQ(poses[2], poses[0]) << "Resume under the ad: still nothing moved";
    EXPECT_NE(poses[3], poses[0]) << "a second after the ad closed, the swing goes on";
    const auto paused = Dumps(plain.out, "Levels/Level2/Excavator/Body");
    ASSERT_EQ(paused.size(), 4u) << plain.out;
    EXPECT_EQ(poses[3], paused[3]) << "a second after play went on, where it is a second after a short pause";
    ASSERT_FALSE(Results(plain.out).empty()) << plain.out;
    EXPECT_EQ(Results(r.out), Results(plain.out)) << "the level's clock stood still under the ad";
}
