// Every level that has a recorded input (content/levels/NN-name/replay.txt) is won by it through the
// game binary, from a fresh data folder: the exact line "Level Complete" appears and "Game Over Fun"
// does not, the next level is unlocked, nothing is said on stderr, and a second run prints the same;
// and the lines that show the level's own play (the table kWins) are there. A level that ships
// replay-fail.txt is failed by it: "Game Over Fun", no completion, nothing unlocked, nothing on
// stderr, and the lines of the table kLosses.
// On the way the HUD's objective line shows the level's stages (level.json "objectives") in turn.
// A level's folder is all it takes for its replay to be played here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// What a level's replays must show besides a win (or, for replay-fail.txt, a loss): the lines each
// level's own play prints on the way, in one table. A level not listed here is held to the common
// checks alone.
struct LevelChecks {
    int level = 0;
    int seconds = 180;  // how long the replay is played, in seconds of game time
    // Whether the run stops at "Level Complete" (or, for the lost run, "Game Over Fun"); false
    // plays the whole replay, for levels whose lines to check come after the end (a dump of the panel).
    bool untilEnd = true;
    std::vector<std::string> lines = {};              // texts the run prints, in any order
    std::vector<std::string> absent = {};             // texts it never prints
    std::vector<std::pair<std::string, int>> counts = {};  // texts and how often the run prints each
    void (*more)(const std::string& out) = nullptr;   // what a list of texts cannot say
};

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

// The demolition site: the scooped piece rides in the bucket, clear of the heap, at the heap and over
// the skip's floor (the skip's inside: |x| < 1.85, 6.3 < z < 11.7).
void PieceRidesInTheBucketToTheSkip(const std::string& out) {
    const auto carried = DumpedPositions(out, "Levels/Level14/RubbleHeap/Piece22/Rubble");
    ASSERT_EQ(carried.size(), 2u) << out;
    EXPECT_GT(carried[0].y, 1.3f) << "lifted at the heap";
    EXPECT_GT(carried[1].y, 1.3f) << "still in the bucket at the skip";
    EXPECT_LT(std::fabs(carried[1].x), 1.85f);
    EXPECT_GT(carried[1].z, 6.3f);
}

const std::string kTractor = "dump Levels/Level8/Tractor/";

// The won runs, by level.
const LevelChecks kWins[] = {
    // On foot: set down where it belongs, not just near; one pick a delivery.
    {.level = 1, .seconds = 120,
     .lines = {"dump Levels/Level1/HydrantDrop/NewHydrant active=1 pos=(0,0,0)", "Level Complete Fun\nLevel Complete\n"},
     .counts = {{"PickAndDrop.isPick=true", 1}}},
    {.level = 10, .seconds = 120,
     .lines = {"dump Levels/Level10/Deliveries/FinalDrop/Cylinder3 active=1 pos=(0,0,0)", "Level Complete Fun\nLevel Complete\n"},
     .counts = {{"PickAndDrop.isPick=true", 3}}},
    // The excavator: the load was really carried, not just a drop, and lies along the truck bed behind
    // the cab, in the drop volume's frame (its centre is 0.65 m above the bed floor): the tree resting
    // on its 1.3 m crown, the light on its 0.3 m base. Level 4 leads through two checkpoints.
    {.level = 2, .lines = {"ExcPickDetector.isTree=true", "DropPoint/Tree active=1 pos=(0,0.65,2.15) euler=(270,0,0)"},
     .counts = {{"Activate\n", 0}}},
    {.level = 4, .lines = {"ExcPickDetector.isLamp=true", "DropPoint/StreetLight active=1 pos=(0,-0.35,1.9) euler=(270,0,0)"},
     .counts = {{"Activate\n", 2}}},
    // The road works: the mixer is handed over after the intro, the patch is filled, the roller takes
    // over and the rolled road replaces the broken one.
    {.level = 3,
     .lines = {"dump Levels/Level3/MixerTruck DriveController.canControl=false\n", "ParticleCollision.isCollide=true",
               "dump Levels/Level3/RoadPatch/Fill active=1 pos=(0,-0.1,0) euler=(0,0,0) scale=(1,0.48,1)",
               "dump Levels/Level3/RoadRoller DriveController.canControl=true", "dump Levels/Level3/RepairedRoad active=1",
               "dump Levels/Level3/BrokenRoad active=0"}},
    // The city services: the bin lifted, the fire out under the cannon, the patient taken in (no pedals
    // while the ambulance is taken over).
    {.level = 5, .seconds = 60, .untilEnd = false,
     .lines = {"dump Levels/Level5/GarbageTruck/Lifter active=1 pos=(0,2.25,-4.2) euler=(10,180,180)"}},
    {.level = 6, .seconds = 60, .untilEnd = false,
     .lines = {"dump Town/ParkedFireTruck/Cannon/Nozzle ParticleEmitter.emitting=true", "dump Levels/Level6/Fire active=0"}},
    {.level = 7, .seconds = 60, .untilEnd = false,
     .lines = {"dump Town/ParkedAmbulance DriveController.canControl=false",
               "dump Town/ParkedAmbulance/LeftDoor active=1 pos=(-1.17,2.15,-3.05) euler=(0,90,0)",
               "dump Levels/Level7/Panels/Driving/Gas active=0", "dump Levels/Level7/Patient active=0",
               "dump Town/ParkedAmbulance/InternalPatient active=1", "dump Levels/Level7/Hospital active=1"}},
    // The farm: the replay tries every tool the tractor carries (six tool choices), moves each, looks
    // around, then carries the bin on the forks through the gate. What each joint reads after the
    // replay moved it (the models start at 0 or at their rest pose):
    {.level = 8,
     .lines = {kTractor + "Cab/DoorLeft active=1 pos=(-0.67,0.05,-0.5) euler=(0,288.5738,0)",               // door opening
               kTractor + "Loader/Arm/Plate/GrabBucket/Claw active=1 pos=(0,0.35,0.05) euler=(315,0,0)",    // FrontBucket
               kTractor + "Loader/Arm/Plate/BaleSpear/Spears active=1 pos=(0,-0.25,0.05) euler=(324,0,0)",  // Ticks
               kTractor + "Loader/Arm/Plate/Forks/TineL active=1 pos=(-0.2,-0.6,0.12)",                     // FrontLift in
               kTractor + "Loader/Arm/Plate/Forks/TineL active=1 pos=(-0.45,-0.6,0.12)",                    // and out
               kTractor + "Loader/Arm/Plate active=1 pos=(0,-1.25,2.6) euler=(15,0,0)",                     // plate tilt
               kTractor + "Rear/Tools/Backhoe/Carriage/SwingPost active=1 pos=(0,0,0.25) euler=(0,24,0)",   // swing
               kTractor + "Rear/Tools/Backhoe/Carriage/SwingPost/Boom/Dipper/Extension/Hand/Jaw active=1 pos=(0,0,0) euler=(16,0,0)",
               kTractor + "Rear/Tools/Backhoe/Carriage/SwingPost/Boom active=1 pos=(0,0.3,0.2) euler=(346.5667,0,0)",
               kTractor + "Rear/Tools/Backhoe/Carriage/SwingPost/Boom/Dipper/Extension active=1 pos=(0,0,0.4)",  // telescope
               kTractor + "Rear/Tools/Backhoe/Carriage active=1 pos=(0.4,0,0)",                             // side shift
               kTractor + "Rear/LinkL active=1 pos=(-0.45,0.01,-0.1)",                                      // hitch link
               kTractor + "Loader/Arm active=1 pos=(0,1.95,0.3) euler=(333,0,0)"},                          // loader raised
     .counts = {{"ToolsAnm off\n", 6}}},
    // The workshop: the load was lifted onto the forks before it reached the bay, and the fork buttons
    // logged. The bus: the drop button came with the arrival, the parking brake held the bus, the
    // passengers stand at the stop's marker (a root node), after three checkpoints.
    {.level = 9, .lines = {"LifterDetection.isLifted=true", "Lifter y: "}, .counts = {{"Activate\n", 0}}},
    {.level = 11,
     .lines = {"dump Levels/Level11/Panels/DropBtn active=1", "PhysicsBody.isKinematic=true", "dump Passengers active=1"},
     .counts = {{"Activate\n", 3}}},
    // The cranes: the load was really lifted on the hook, and set down where it belongs.
    {.level = 12, .seconds = 60, .untilEnd = false,
     .lines = {"AttachOnCollision.picked=Levels/Level12/Hook/Container", "LoadingObjects.no=1"}},
    {.level = 13, .seconds = 60, .untilEnd = false,
     .lines = {"Connectable.currentConnected=Levels/Level13/HullSection", "Gangway on the deck\n"}},
    // The demolition site: every machine is taken in turn and set to work (the digger's bucket carries a
    // piece from the heap into the skip, the tipper meets its stop, the drill bites, the cutter's jaws
    // take the girder and the wall section across the way breaks free), then the bulldozer fills the
    // skip. The last level: no next button.
    {.level = 14, .seconds = 65, .untilEnd = false,
     .lines = {"dump Levels/Level14/SkipCheck LoadingObjects.no=1\n", "\nMission Done\n", "DrillBit.drilling=true",
               "Collisio with obj\n", "\nRuin broken free\n", "dump Canvas/LevelComplete/Next active=0"},
     .absent = {"Mission Failed"}, .more = PieceRidesInTheBucketToTheSkip},
};

// The lost runs (replay-fail.txt), by level: the tank runs dry.
const LevelChecks kLosses[] = {
    {.level = 5, .seconds = 60, .untilEnd = false, .lines = {"dump Canvas/GameOver active=1"}},
    {.level = 11, .seconds = 39, .untilEnd = false,
     .lines = {"dump Canvas/GameOver active=1", "dump Levels/Level11/Panels/DropBtn active=0"},  // driven past the stop
     .absent = {"Level Complete"}, .counts = {{"Game Over Fun\n", 1}}},
};

LevelChecks ChecksFor(const LevelChecks* table, size_t n, int level) {
    for (size_t i = 0; i < n; ++i)
        if (table[i].level == level) return table[i];
    LevelChecks plain;
    plain.level = level;
    return plain;
}

void ExpectLines(const LevelChecks& c, const std::string& out) {
    for (const std::string& line : c.lines) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    for (const std::string& text : c.absent) EXPECT_EQ(out.find(text), std::string::npos) << text << "\n" << out;
    for (const auto& [text, n] : c.counts) EXPECT_EQ(wstest::GameRun::Count(text, out), n) << text << "\n" << out;
    if (c.more) c.more(out);
}

struct Outcome {
    wstest::GameRun run;
    int levelUnlock = 0;
};

Outcome PlayReplay(const LevelChecks& c, const std::string& file, const std::string& end) {
    wstest::TempDir dir;
    const std::string n = std::to_string(c.level);
    std::vector<std::string> args{"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                                  "--set", "level=" + n, "--set", "levelUnlock=" + n,
                                  "--input", (wstest::LevelFolder(c.level) / file).string(),
                                  "--seconds", std::to_string(c.seconds)};
    if (c.untilEnd) args.insert(args.end(), {"--until", end});
    Outcome o;
    o.run = wstest::Play(dir, args);
    o.levelUnlock = ws::SettingsStore(dir / "settings.txt").GetInt("levelUnlock", 1);
    return o;
}

class LevelReplay : public ::testing::TestWithParam<int> {};

TEST_P(LevelReplay, WinsTheLevelTheSameWayEveryRun) {
    const int level = GetParam();
    const LevelChecks win = ChecksFor(kWins, std::size(kWins), level);
    Outcome first = PlayReplay(win, "replay.txt", "Level Complete");
    const std::string& out = first.run.out;
    ASSERT_EQ(first.run.status, 0) << "the replay of level " << level << " did not end the level\n" << out << first.run.err;
    EXPECT_TRUE(HasLine(out, "level " + std::to_string(level))) << out;
    EXPECT_TRUE(HasLine(out, "Level Complete")) << "\"Level Complete Fun\" alone is no win\n" << out;
    EXPECT_FALSE(HasLine(out, "Game Over Fun")) << out;
    EXPECT_EQ(first.levelUnlock, std::min(level + 1, Folders().count));
    EXPECT_EQ(first.run.err, "") << "diagnostics a player's run would not print";
    ExpectLines(win, out);
    Outcome second = PlayReplay(win, "replay.txt", "Level Complete");
    EXPECT_EQ(second.run.out, out) << "level " << level << " played differently the second time";

    if (!fs::is_regular_file(wstest::LevelFolder(level) / "replay-fail.txt")) return;
    const LevelChecks loss = ChecksFor(kLosses, std::size(kLosses), level);
    Outcome lost = PlayReplay(loss, "replay-fail.txt", "Game Over Fun");
    ASSERT_EQ(lost.run.status, 0) << "replay-fail.txt did not fail level " << level << "\n" << lost.run.out << lost.run.err;
    EXPECT_TRUE(HasLine(lost.run.out, "Game Over Fun")) << lost.run.out;
    EXPECT_FALSE(HasLine(lost.run.out, "Level Complete")) << lost.run.out;
    EXPECT_EQ(lost.run.err, "");
    EXPECT_EQ(lost.levelUnlock, level);
    ExpectLines(loss, lost.run.out);
}

// Every level in the tables has a replay (a row for a level without one would check nothing).
TEST(LevelFolders, EveryLevelWithChecksHasItsReplays) {
    for (const LevelChecks& c : kWins)
        EXPECT_TRUE(fs::is_regular_file(wstest::LevelFolder(c.level) / "replay.txt")) << "level " << c.level;
    for (const LevelChecks& c : kLosses)
        EXPECT_TRUE(fs::is_regular_file(wstest::LevelFolder(c.level) / "replay-fail.txt")) << "level " << c.level;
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
                                                   replay.string(), "--until", "Level Complete", "--seconds", "180"});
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
