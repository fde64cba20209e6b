// The demolition site won end to end by its recorded input, through the game binary: every machine
// is taken in turn and set to work (the digger's bucket carries a piece from the heap into the skip,
// the drill and the cutter break the wall section across the way free, the tipper backs onto its
// stop), then the bulldozer fills the skip. A held throttle alone no longer does it. It is the last level, so the
// stored progress stays where it is and the end panel has no next button.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

using wstest::Play;

namespace {

struct Pos {
    float x = 0, y = 0, z = 0;
};

// The positions in the run's dumps of one node, in order.
std::vector<Pos> DumpedPositions(const std::string& out, const std::string& path) {
    std::vector<Pos> at;
    const std::string key = "dump " + path + " active=1 pos=(";
    for (size_t p = out.find(key); p != std::string::npos; p = out.find(key, p + 1)) {
        Pos q;
        if (std::sscanf(out.c_str() + p + key.size(), "%f,%f,%f", &q.x, &q.y, &q.z) == 3) at.push_back(q);
    }
    return at;
}

}  // namespace

TEST(DemolitionSiteLevel, ReplayWorksEveryMachineFillsTheSkipAndWinsTheSameWayEveryRun) {
    std::string firstOut;
    for (int run = 0; run < 2; ++run) {
        wstest::TempDir dir;
        auto r = Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                            "--set", "level=14", "--set", "levelUnlock=14",
                            "--input", (wstest::LevelFolder(14) / "replay.txt").string(), "--seconds", "65"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(r.Has("level 14\n")) << r.out;
        // The scooped piece rides in the bucket, clear of the heap, at the heap and over the skip's floor
        // (the skip's inside: |x| < 1.85, 6.3 < z < 11.7), and the skip holds it before the dozer starts.
        const auto carried = DumpedPositions(r.out, "Levels/Level14/RubbleHeap/Piece22/Rubble");
        ASSERT_EQ(carried.size(), 2u) << r.out;
        EXPECT_GT(carried[0].y, 1.3f) << "lifted at the heap";
        EXPECT_GT(carried[1].y, 1.3f) << "still in the bucket at the skip";
        EXPECT_LT(std::fabs(carried[1].x), 1.85f);
        EXPECT_GT(carried[1].z, 6.3f);
        EXPECT_TRUE(r.Has("dump Levels/Level14/SkipCheck LoadingObjects.no=1\n")) << r.out;
        EXPECT_TRUE(r.Has("\nMission Done\n")) << "the tipper met its stop\n" << r.out;
        EXPECT_FALSE(r.Has("Mission Failed")) << r.out;
        EXPECT_TRUE(r.Has("DrillBit.drilling=true")) << r.out;
        EXPECT_TRUE(r.Has("Collisio with obj\n")) << r.out;  // the cutter's jaws took the girder
        const size_t freed = r.out.find("\nRuin broken free\n"), won = r.out.find("\nLevel Complete\n");
        ASSERT_NE(freed, std::string::npos) << "the drill and the cutter did not break the section free\n" << r.out;
        ASSERT_NE(won, std::string::npos) << r.out;
        EXPECT_LT(freed, won);
        EXPECT_FALSE(r.Has("Game Over Fun")) << r.out;
        EXPECT_TRUE(r.Has("dump Canvas/LevelComplete/Next active=0")) << r.out;
        EXPECT_EQ(r.err, "");
        ws::SettingsStore stored(dir / "settings.txt");
        EXPECT_EQ(stored.GetInt("levelUnlock", 1), 14);
        if (run == 0) firstOut = r.out;
        else EXPECT_EQ(r.out, firstOut) << "the level played differently the second time";
    }
}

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
