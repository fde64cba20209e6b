// Ads that wait their turn, played through the game binary: the first levels without ads, at most one
// interstitial between two levels, none over the results, and a level that stands still under an ad
// or the turn-your-phone notice. The ad report of --frame-stats says what came on screen and when.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
