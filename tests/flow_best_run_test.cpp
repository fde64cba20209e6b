// A level's kept best run: its file survives what a player's machine does to files (cut short, changed,
// recorded against other content, the process killed while saving) without ever costing progress;
// and the recorder and the player agree on when each line comes due.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "flow/BestRun.h"
#include "flow/BestRunPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "tests/TestUtil.h"

using namespace ws;

namespace {

namespace fs = std::filesystem;

BestRun Sample() {
    BestRun r;
    r.level = 2;
    r.milliseconds = 8123;
    r.tag = "00112233aabbccdd";
    r.events = "0.000000000 pointer \"Canvas/Mission/Close\" down\n0.000000000 pointer \"Canvas/Mission/Close\" up\n"
               "0.516666666 axis \"Vertical\" 1\n";
    return r;
}

void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

TEST(BestRunFile, SavedRunLoadsBackWholeAndIsAnInputScript) {
    wstest::TempDir dir;
    const fs::path file = BestRun::FileFor(dir.path(), 2);
    Log log;
    LogCapture cap{log};
    ASSERT_TRUE(Sample().Save(file, log));
    const auto back = BestRun::Load(file, 2, "00112233aabbccdd", log);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->milliseconds, 8123);
    EXPECT_EQ(back->events, Sample().events);
    EXPECT_TRUE(cap.diagnostics().empty());
    BestRunPlayer player;
    std::string error;
    EXPECT_TRUE(player.Parse(back->events, &error)) << error;
    for (auto& e : fs::directory_iterator(dir.path()))  // no temporary left behind
        EXPECT_EQ(e.path().filename(), "bestrun-2.txt");
}

// Every way the file can be wrong: the run is gone, quietly when it was only recorded against other
// content, with a warning and a copy set aside when it is damaged.
TEST(BestRunFile, AWrongFileIsNoRun) {
    const std::string whole = Sample().Serialise();
    std::string changed = whole;
    changed[changed.find("axis \"Vertical\" 1") + 16] = '0';
    struct Case {
        const char* what;
        std::string text;
        std::string tag;
        int level;
        bool setAside;
    } cases[] = {
        {"other content", whole, "ffffffffffffffff", 2, false},
        {"another level's run", whole, "00112233aabbccdd", 3, false},
        {"cut short", whole.substr(0, whole.size() - 20), "00112233aabbccdd", 2, true},
        {"cut before its end line", whole.substr(0, whole.find("# end")), "00112233aabbccdd", 2, true},
        {"a line changed", changed, "00112233aabbccdd", 2, true},
        {"not a run at all", "level=3\n", "00112233aabbccdd", 2, true},
    };
    for (const Case& c : cases) {
        wstest::TempDir dir;
        const fs::path file = BestRun::FileFor(dir.path(), 2);
        Write(file, c.text);
        Log log;
        LogCapture cap{log};
        EXPECT_FALSE(BestRun::Load(file, c.level, c.tag, log)) << c.what;
        EXPECT_FALSE(fs::exists(file)) << c.what;
        fs::path aside = file;
        aside += ".corrupt";
        EXPECT_EQ(fs::exists(aside), c.setAside) << c.what;
        EXPECT_EQ(cap.diagnostics().empty(), !c.setAside) << c.what;
    }
}

TEST(BestRunFile, TheTagFollowsTheLevelsGeneratedContent) {
    wstest::TempDir dir;
    fs::create_directories(dir / "levels/02-tree-removal");
    Write(dir / "levels/02-tree-removal/level.json", "{\"a\": 1}");
    const std::string tag = BestRun::ContentTag(dir.path(), 2);
    EXPECT_EQ(tag.size(), 16u);
    EXPECT_EQ(BestRun::ContentTag(dir.path(), 2), tag);
    Write(dir / "levels/02-tree-removal/replay.txt", "0.5 axis Vertical 1\n");  // not generated content
    EXPECT_EQ(BestRun::ContentTag(dir.path(), 2), tag);
    Write(dir / "levels/02-tree-removal/level.json", "{\"a\": 2}");
    EXPECT_NE(BestRun::ContentTag(dir.path(), 2), tag);
    EXPECT_EQ(BestRun::ContentTag(dir.path(), 3), "");
}

// A game killed while it saves a best run (and the progress beside it) loses neither: the progress
// loads clean, and the run is either the old whole one or the new whole one.
TEST(BestRunFile, AWriterKilledAtAnyMomentLeavesProgressAndARunWhole) {
    wstest::TempDir dir;
    const fs::path settings = dir / "settings.txt";
    const fs::path file = BestRun::FileFor(dir.path(), 2);
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        pid_t writer = ::fork();
        if (writer == 0) {
            SettingsStore s(settings);
            Log log;
            BestRun run = Sample();
            for (int v = 1;; ++v) {
                s.SetInt("bestTime2", v);
                s.Flush();
                run.milliseconds = v;
                run.events += "1.000000000 axis \"Horizontal\" 1\n";
                if (run.events.size() > 4000) run.events = Sample().events;
                run.Save(file, log);
            }
        }
        ::usleep(std::uniform_int_distribution<int>(0, 4000)(rng));
        ::kill(writer, SIGKILL);
        int st = 0;
        ::waitpid(writer, &st, 0);
        Log log;
        LogCapture cap{log};
        SettingsStore s(settings, log);
        if (fs::exists(file)) {
            ASSERT_TRUE(BestRun::Load(file, 2, "00112233aabbccdd", log)) << "round " << round;
        }
        ASSERT_TRUE(cap.diagnostics().empty()) << "round " << round << ": " << cap.diagnostics()[0];
    }
    for (auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << e.path();
}

TEST(BestRunPlayer, RefusesLinesItCannotPlayAndNamesThem) {
    BestRunPlayer p;
    std::string error;
    for (const char* bad : {"0.5 click Canvas/X\n", "0.5 axis Vertical 3\n", "1 axis V 1\n0.5 axis V 0\n",
                            "0.5 pointer \"Canvas/X down\n", "x axis V 1\n", "0.5 key 32 sideways\n"}) {
        EXPECT_FALSE(p.Parse(bad, &error)) << bad;
        EXPECT_EQ(error.rfind("line ", 0), 0u) << bad;
    }
    EXPECT_TRUE(p.Parse("# a comment\n\n0.5 key 32 down\n0.6 press 32\n", &error)) << error;
}

}  // namespace
