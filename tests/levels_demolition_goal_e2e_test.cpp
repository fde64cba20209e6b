// The demolition site's goal asks for more than one machine, through the game binary: the replay
// takes at least three, and the bulldozer alone with its throttle held fills nothing (the wall
// section across the way holds until the drill and the cutter have broken it free).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "tests/GameRun.h"

using wstest::Play;

// The run takes at least three machines: the replay switches to them, and the section the drill and
// the cutter must break free stands in the bulldozer's way.
TEST(DemolitionSiteLevel, TheReplayTakesAtLeastThreeMachines) {
    std::ifstream replay(wstest::LevelFolder(14) / "replay.txt");
    std::set<std::string> taken;
    const std::string key = "click Levels/Level14/Panels/Demolition/Switch/";
    for (std::string line; std::getline(replay, line);)
        if (const size_t at = line.find(key); at != std::string::npos) taken.insert(line.substr(at + key.size()));
    EXPECT_GE(taken.size(), 3u);
    EXPECT_TRUE(taken.count("Drill") && taken.count("Cutter") && taken.count("Dozer"));
}

// The bulldozer alone, throttle held the whole time: the blade stops against the wall section and
// nothing reaches the skip; without the drill and the cutter the section never breaks free.
TEST(DemolitionSiteLevel, AHeldThrottleNoLongerFinishes) {
    wstest::TempDir dir;
    const auto script = dir / "held.txt";
    std::ofstream(script) << "0.5 click Canvas/Mission/Close\n"
                             "1.0 click Levels/Level14/Panels/Demolition/Switch/Dozer\n"
                             "1.2 axis Vertical 1\n"
                             "59 dump Levels/Level14/SkipCheck LoadingObjects.no\n";
    auto r = Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay", "--set", "level=14",
                        "--set", "levelUnlock=14", "--input", script.string(), "--until", "Level Complete Fun",
                        "--seconds", "60"});
    EXPECT_EQ(r.status, 1) << "the level ended\n" << r.out;
    EXPECT_FALSE(r.Has("Level Complete")) << r.out;
    EXPECT_FALSE(r.Has("Ruin broken free")) << r.out;
    EXPECT_TRUE(r.Has("dump Levels/Level14/SkipCheck LoadingObjects.no=0\n")) << r.out;
}
