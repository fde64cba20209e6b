// Level activation and the level's end in small worlds built in code.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/ObjectiveLine.h"
#include "flow/RunRecord.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/UiImage.h"
#include "tests/flow_fixture.h"

using namespace ws;
using wstest::kFrame;

namespace {

// The play scene's frame: level roots, spawn points, panels, the HUD group and both managers.
struct PlayScene : wstest::FlowWorld {
    SceneNode& root = w.CreateNode("GamePlay");
    std::vector<SceneNode*> levels, spawns;
    SceneNode* player = nullptr;
    SceneNode *complete = nullptr, *gameplay = nullptr, *over = nullptr, *pause = nullptr, *next = nullptr;
    LevelManager* lm = nullptr;
    GameManager* gm = nullptr;
    UiGroup* hud = nullptr;

    // Stores the settings and brings up the ads first, then builds the scene inside a load batch
    // that is left open on return. A test can therefore still set fields such as respawnPlayer or
    // testLevel before the managers start; Open() closes the batch.
    explicit PlayScene(int count, int level, int unlock, int removeAds = 0, bool withAds = true) {
        prefs().SetLevel(level);
        prefs().SetLevelUnlock(unlock);
        prefs().SetRemoveAds(removeAds);
        // Ads() opens and closes a load batch of its own and runs two frames, so it has to come
        // before the scene's batch begins. By then the first ads are loaded and can be shown as
        // the scene opens.
        if (withAds) Ads();
        w.BeginLoadBatch();
        // Level numbers start at 1. The roots start inactive, so an active one after Open() was
        // switched on by the manager. Spawn i stands at x = 10i with a yaw of 10i degrees, which
        // lets a test tell the points apart: level 3 gives {30, 0, 0} and 30 degrees.
        for (int i = 1; i <= count; ++i) {
            auto& l = w.CreateNode("Level" + std::to_string(i), &root);
            l.SetActive(false);
            levels.push_back(&l);
            auto& s = w.CreateNode("Spawn" + std::to_string(i), &root);
            s.SetPosition({float(i) * 10, 0, 0});
            s.SetEulerAngles({0, float(i) * 10, 0});
            spawns.push_back(&s);
        }
        player = &w.CreateNode("Player", &root);
        complete = &Panel("pnLevelComplete", false);
        // A child of the completion panel, but its own active flag is what the tests read through
        // activeSelf(), so whether the panel is open does not affect the result.
        next = &w.CreateNode("Next", complete);
        gameplay = &Panel("pnGamePlay", true);
        over = &Panel("pnGameOver", false);
        pause = &Panel("pnPause", false);
        auto& hudNode = w.CreateNode("HUD", &root);
        hud = &hudNode.AddComponent<UiGroup>();
        auto& mgr = w.CreateNode("Managers", &root);
        lm = &mgr.AddComponent<LevelManager>();
        // The order matters: entry i - 1 of Levels and of playerSpawns belongs to level i.
        for (auto* l : levels) lm->Levels.emplace_back(l);
        for (auto* s : spawns) lm->playerSpawns.emplace_back(s);
        lm->Player = player;
        gm = &mgr.AddComponent<GameManager>();
        gm->pnLevelComplete = complete;
        gm->pnGamePlay = gameplay;
        gm->pnGameOver = over;
        gm->pnPause = pause;
        gm->nextButton = next;
        gm->hudGroup = hud;
    }
    SceneNode& Panel(const char* name, bool active) {
        auto& n = w.CreateNode(name, &root);
        n.SetActive(active);
        return n;
    }
    // Call once, after the test has set its fields: ending the batch lets the managers start, and
    // the single frame gives them their first update.
    void Open() {
        w.EndLoadBatch();
        w.Frame(kFrame);
    }
    // Gives level numbers, not indexes, so a lone active levels[1] comes back as {2}. Returning
    // the whole list also catches a second level left on by mistake.
    std::vector<int> ActiveLevels() const {
        std::vector<int> out;
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i]->activeSelf()) out.push_back(int(i) + 1);
        return out;
    }
    // A running total for this world that includes the interstitial asked for when the scene
    // opens, so later checks compare with an earlier reading or count that one in.
    int Shown() const { return net->shown("INTER"); }
};

}  // namespace

TEST(LevelManager, ActivatesTheStoredLevelAndLogsIt) {
    PlayScene s(5, 2, 2);
    // Made before Open(), because the level line is logged while the managers start.
    LogCapture log{s.w};
    s.Open();
    EXPECT_EQ(s.ActiveLevels(), std::vector<int>{2});
    EXPECT_EQ(s.lm->currentLevel(), 2);
    EXPECT_TRUE(log.Contains("level 2"));
    EXPECT_EQ(s.gm->Instance(), s.gm);
    EXPECT_EQ(s.player->position(), Vec3{});  // respawnPlayer is off by default
}

TEST(LevelManager, MovesThePlayerToTheLevelsSpawnPoint) {
    PlayScene s(3, 3, 3);
    s.lm->respawnPlayer = true;
    s.Open();
    EXPECT_TRUE(NearlyEqual(s.player->position(), {30, 0, 0}));
    EXPECT_TRUE(NearlyEqual(s.player->eulerAngles(), {0, 30, 0}, 1e-3f));
}

TEST(LevelManager, AStoredLevelOutOfRangePlaysTheNearestLevel) {
    struct Case { int stored, played; };
    // With four levels, 0 and -7 are raised to 1 and 9 is lowered to 4, while 4 is left alone. The
    // corrected number is also written back to the settings.
    for (Case c : {Case{0, 1}, Case{-7, 1}, Case{9, 4}, Case{4, 4}}) {
        PlayScene s(4, c.stored, 1);
        LogCapture log{s.w};
        s.lm->respawnPlayer = true;
        s.Open();
        EXPECT_EQ(s.ActiveLevels(), std::vector<int>{c.played}) << c.stored;
        EXPECT_EQ(s.prefs().Level(), c.played) << c.stored;
        EXPECT_TRUE(log.Contains("level " + std::to_string(c.played))) << c.stored;
        // Adds 1 for each matching diagnostic, so an in-range level must give none and a corrected
        // one exactly one, not one per frame.
        int said = 0;
        for (auto& d : log.diagnostics()) said += d.find("LevelManager: stored level") != std::string::npos;
        EXPECT_EQ(said, c.stored == c.played ? 0 : 1) << c.stored;
    }
}

TEST(LevelManager, TestModeStoresTheTestLevel) {
    // The stored level and the unlock are both 1, so playing level 5 shows that test mode
    // overrides the stored level and is not held back by the unlock.
    PlayScene s(6, 1, 1);
    s.lm->testLevel = true;
    s.lm->testLevelNum = 5;
    s.Open();
    EXPECT_EQ(s.ActiveLevels(), std::vector<int>{5});
    EXPECT_EQ(s.ReadAgain().Level(), 5);  // a restart reads it back from the store
}

TEST(LevelManager, OpeningThePlaySceneShowsNoAdOverTheLevel) {
    PlayScene s(2, 1, 1, /*removeAds=*/1);
    s.Open();
    EXPECT_EQ(s.Shown(), 0);
    EXPECT_FALSE(s.w.services().covers().up());
}

TEST(LevelManager, WithoutAnAdsManagerEveryAdRequestDoesNothing) {
    // The ad network is still installed by the base fixture; what is absent is the manager that
    // passes requests on to it, so the count stays readable and must be 0.
    PlayScene s(2, 1, 1, 0, /*withAds=*/false);
    s.Open();
    s.gm->btn_pause();
    s.gm->LevelComplete();
    s.Seconds(2);
    EXPECT_EQ(s.Shown(), 0);
    EXPECT_TRUE(s.complete->activeSelf());
}

// The unlock rises by one when the level played equals it and a further level exists: 3 of 10 with
// unlock 3 gives 4, but level 2 with unlock 3 leaves it at 3. The next button depends on the level
// count alone, so it shows for level 2 and is hidden for level 10 of 10.
TEST(GameManager, CompletingALevelRaisesTheUnlockOnlyFromTheHighestOpenLevel) {
    struct Case { int count, level, unlock, unlockAfter; bool nextShown; };
    const Case cases[] = {
        {10, 3, 3, 4, true},    // the highest open level: the next one opens
        {10, 2, 3, 3, true},    // below the highest: nothing opens
        {10, 10, 10, 10, false},  // the last level: no next button, never past the count
        {10, 9, 9, 10, true},
    };
    for (const Case& c : cases) {
        PlayScene s(c.count, c.level, c.unlock);
        LogCapture log{s.w};
        s.Open();
        s.CloseAd();
        s.gm->LevelComplete();
        EXPECT_EQ(s.hud->alpha, 0) << c.level;  // at once
        EXPECT_EQ(s.prefs().LevelUnlock(), c.unlockAfter) << c.level;
        EXPECT_TRUE(s.complete->activeSelf());
        EXPECT_FALSE(s.gameplay->activeSelf());
        EXPECT_EQ(s.next->activeSelf(), c.nextShown) << c.level;
        EXPECT_EQ(log.Count("Level Complete Fun"), 1);
        EXPECT_EQ(log.Count("Level Complete"), 2);  // "Level Complete" is a part of both lines
        EXPECT_EQ(s.ReadAgain().LevelUnlock(), c.unlockAfter) << "stored at once";
    }
}

// The interstitial asked for a second after the results panel waits until the player leaves it,
// whichever way, and then comes up once; the panel goes, so the ad is never drawn over it.
TEST(GameManager, TheResultsInterstitialWaitsUntilThePlayerLeavesThePanel) {
    struct Leave { const char* name; void (GameManager::*button)(); bool fail; };
    const Leave leaves[] = {{"next", &GameManager::btn_Next, false},
                            {"replay", &GameManager::btn_Replay, false},
                            {"main menu", &GameManager::btn_MainMenu, true}};
    for (const Leave& l : leaves) {
        SCOPED_TRACE(l.name);
        PlayScene s(5, 1, 1);
        s.w.SetSceneLoader([](const std::string&) -> World::SceneBuild { return nullptr; });
        s.Open();
        s.w.time().timeScale = 1;
        if (l.fail) s.gm->GameOver();
        else s.gm->LevelComplete();
        s.gm->LevelComplete();
        SceneNode* panel = l.fail ? s.over : s.complete;
        s.Seconds(5);  // the panel stays up as long as the player reads it
        EXPECT_EQ(s.Shown(), 0);
        EXPECT_TRUE(panel->activeSelf());
        (s.gm->*l.button)();
        EXPECT_EQ(s.Shown(), 1);
        EXPECT_TRUE(s.net->FullscreenShowing());
        EXPECT_FALSE(panel->activeSelf()) << "no ad over the results";
        s.CloseAd();
        s.Seconds(3);
        EXPECT_EQ(s.Shown(), 1);
    }
}

TEST(GameManager, TheFirstEndingDecides) {
    {
        PlayScene s(5, 1, 1);
        LogCapture log{s.w};
        s.Open();
        s.gm->LevelComplete();
        s.gm->GameOver();
        s.Seconds(2);
        EXPECT_FALSE(s.over->activeSelf());
        EXPECT_TRUE(s.complete->activeSelf());
        // The late GameOver() still writes its entry line, so the log does not tell which ending
        // won; the panels do.
        EXPECT_EQ(log.Count("Game Over Fun"), 1);
    }
    {
        PlayScene s(5, 1, 1);
        LogCapture log{s.w};
        s.Open();
        s.gm->GameOver();
        s.gm->GameOver();
        EXPECT_TRUE(s.over->activeSelf());
        EXPECT_FALSE(s.gameplay->activeSelf());
        EXPECT_EQ(s.hud->alpha, 1);  // hidden only after the wait
        s.gm->LevelComplete();
        s.Seconds(1.1f);
        EXPECT_EQ(s.hud->alpha, 0);
        EXPECT_FALSE(s.complete->activeSelf());
        // Level 1 equals the unlock, so a completion that counted would have raised it to 2.
        EXPECT_EQ(s.prefs().LevelUnlock(), 1);
        EXPECT_EQ(log.Count("Game Over Fun"), 1);
        EXPECT_EQ(log.Count("Level Complete Fun"), 1);
        EXPECT_FALSE(log.Contains("Level Complete\n"));
        // The one match is the entry line "Level Complete Fun". An accepted completion writes a
        // second line and would give 2.
        EXPECT_EQ(log.Count("Level Complete"), 1);
    }
}

TEST(GameManager, RemoveAdsSkipsThePauseAndResultsInterstitials) {
    for (int removeAds : {0, 1}) {
        PlayScene s(5, 1, 1, removeAds);
        s.w.SetSceneLoader([](const std::string&) -> World::SceneBuild { return nullptr; });
        s.Open();
        s.gm->btn_pause();
        s.CloseAd();
        s.gm->btn_resume();
        s.gm->GameOver();
        s.Seconds(1.1f);
        s.gm->btn_Replay();
        s.CloseAd();
        EXPECT_EQ(s.Shown(), removeAds ? 0 : 2) << removeAds;
    }
}

TEST(GameManager, PauseStopsTheLevelAndItsSoundUntilResume) {
    PlayScene s(5, 1, 1);
    s.Open();
    s.gm->btn_pause();
    s.CloseAd();  // the pause button's interstitial
    EXPECT_EQ(s.w.time().timeScale, 0);
    EXPECT_TRUE(s.w.services().audioPaused());
    EXPECT_EQ(s.hud->alpha, 0);
    EXPECT_TRUE(s.pause->activeSelf());
    EXPECT_FALSE(s.gameplay->activeSelf());
    // The level's clock stands still: three seconds behind the panel are no time at all.
    const double before = s.w.time().time;
    s.Seconds(3);
    EXPECT_EQ(s.w.time().time, before);
    s.gm->btn_resume();
    EXPECT_EQ(s.w.time().timeScale, 1);
    EXPECT_FALSE(s.w.services().audioPaused());
    EXPECT_EQ(s.hud->alpha, 1);
    EXPECT_FALSE(s.pause->activeSelf());
    EXPECT_TRUE(s.gameplay->activeSelf());
    s.Seconds(0.5f);
    EXPECT_NEAR(s.w.time().time - before, 0.5, 0.02);
}

TEST(GameManager, SceneButtonsLoadTheirScenes) {
    std::vector<std::string> loads;
    auto run = [&](int level, auto press) {
        PlayScene s(5, level, 5);
        s.w.SetSceneLoader([&](const std::string& name) -> World::SceneBuild {
            loads.push_back(name);
            return nullptr;
        });
        s.Open();
        s.gm->btn_pause();
        s.CloseAd();
        press(*s.gm);
        EXPECT_EQ(s.w.time().timeScale, 1);
        EXPECT_FALSE(s.w.services().audioPaused());
        s.Seconds(0.05f);
        return s.prefs().Level();
    };
    EXPECT_EQ(run(2, [](GameManager& g) { g.btn_Next(); }), 3);
    EXPECT_EQ(run(5, [](GameManager& g) { g.btn_Next(); }), 5);  // the last level stays
    EXPECT_EQ(run(2, [](GameManager& g) { g.btn_Replay(); }), 2);
    EXPECT_EQ(loads, (std::vector<std::string>{"LoadingScene", "LoadingScene", "LoadingScene"}));
    loads.clear();
    PlayScene s(5, 1, 1);
    s.w.SetSceneLoader([&](const std::string& name) -> World::SceneBuild {
        loads.push_back(name);
        return nullptr;
    });
    s.Open();
    s.gm->btn_pause();
    s.CloseAd();
    s.gm->btn_MainMenu();
    EXPECT_EQ(s.w.time().timeScale, 1);
    EXPECT_FALSE(s.w.services().audioPaused());
    s.Seconds(0.08f);
    EXPECT_TRUE(loads.empty());  // after 0.1 s
    s.Seconds(0.05f);
    EXPECT_EQ(loads, std::vector<std::string>{"MainMenu"});
}

// A star a criterion: finished, within par, clean by the level's rule. The panel names what was missed;
// the store keeps the best time and the most stars of any run, those of a store written before
// included.
TEST(GameManager, ResultsGiveAStarACriterionAndKeepTheBest) {
    struct Run { float seconds; bool reset; const char* time; int stars; const char* parRow; const char* cleanRow; int storedStars; };
    // Level 2: par 40 s, clean = no reset. The store starts as an older game left it: 1 star, 80 s.
    const Run runs[] = {
        {50, false, "Your time 0:50.0", 2, "Finish within 0:40: missed by 0:10.0", "No reset", 2},
        {30, true, "Your time 0:30.0", 2, "Finish within 0:40", "No reset: missed, the machine was reset", 2},
        {39.5f, false, "Your time 0:39.5", 3, "Finish within 0:40", "No reset", 3},
        {70, true, "Your time 1:10.0", 1, "Finish within 0:40: missed by 0:30.0", "No reset: missed, the machine was reset", 3},
    };
    wstest::TempDir kept;  // one settings store for all the runs
    {
        SettingsStore before(kept / "settings.txt");
        before.SetInt("stars2", 1);
        before.SetInt("bestTime2", 80000);
        before.SetInt("stars5", 2);
        before.Flush();
    }
    for (const Run& run : runs) {
        SCOPED_TRACE(run.time);
        PlayScene s(5, 2, 2);
        // Each run on the kept store: what the runs before stored comes back from it.
        s.w.services().SetDataDirectory(kept.path());
        s.prefs().SetLevel(2);
        s.prefs().SetLevelUnlock(2);
        auto& time = s.w.CreateNode("Time", s.complete).AddComponent<UiText>();
        auto& par = s.w.CreateNode("Par", s.complete).AddComponent<UiText>();
        std::vector<SceneNode*> stars, rows;
        for (int i = 0; i < 3; ++i) {
            stars.push_back(&s.w.CreateNode("Star" + std::to_string(i), s.complete));
            rows.push_back(&s.w.CreateNode("Row" + std::to_string(i), s.complete));
            s.w.CreateNode("Star", rows.back()).AddComponent<UiImage>();
            s.w.CreateNode("Text", rows.back()).AddComponent<UiText>();
        }
        s.gm->txtTime = time;
        s.gm->txtPar = par;
        for (auto* n : stars) s.gm->stars.emplace_back(n);
        for (auto* n : rows) s.gm->criteria.emplace_back(n);
        s.gm->parTimes = {10, 40, 0};
        s.gm->cleanRules = {"knocks", "reset"};
        s.gm->cleanTexts = {"No hard knocks", "No reset"};
        s.Open();
        s.Seconds(run.seconds / 2);
        if (run.reset) RunRecord::Of(s.w).NoteReset();
        s.Seconds(run.seconds / 2);
        s.gm->LevelComplete();
        EXPECT_EQ(time.text, run.time);
        EXPECT_EQ(par.text, "Par 0:40");
        int shown = 0;
        for (auto* n : stars) shown += n->activeSelf();
        EXPECT_EQ(shown, run.stars);
        auto rowText = [&](int i) { return rows[size_t(i)]->FindChild("Text")->GetComponent<UiText>()->text; };
        EXPECT_EQ(rowText(0), "Finish the level");
        EXPECT_EQ(rowText(1), run.parRow);
        EXPECT_EQ(rowText(2), run.cleanRow);
        EXPECT_EQ(s.prefs().Stars(2), run.storedStars);
        EXPECT_EQ(s.prefs().Stars(5), 2) << "other levels keep theirs";
        EXPECT_EQ(s.prefs().TotalStars(5), run.storedStars + 2);
    }
    PlayScene s(5, 2, 2);
    s.w.services().SetDataDirectory(kept.path());
    EXPECT_NEAR(s.prefs().BestTime(2), 30000, 20) << "the best of the runs, better than the old store's";
}

// A level without a par or a clean rule gives only the stars it can; rows it has no criterion for hide.
TEST(GameManager, ALevelWithoutAParOrRuleGivesTheFinishStar) {
    PlayScene s(5, 3, 3);
    std::vector<SceneNode*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(&s.w.CreateNode("Row" + std::to_string(i), s.complete));
        s.w.CreateNode("Text", rows.back()).AddComponent<UiText>();
        s.gm->criteria.emplace_back(rows.back());
    }
    s.gm->cleanRules = {"", "", "sideways"};  // an unknown rule gives no clean star, and says so
    s.Open();
    s.Seconds(5);
    s.gm->LevelComplete();
    EXPECT_EQ(s.prefs().Stars(3), 1);
    EXPECT_TRUE(rows[0]->activeSelf());
    EXPECT_FALSE(rows[1]->activeSelf());
    EXPECT_FALSE(rows[2]->activeSelf());
}

TEST(GameManager, TheGameOverPanelSaysWhyTheLevelFailed) {
    PlayScene s(5, 1, 1);
    auto& reason = s.w.CreateNode("Reason", s.over).AddComponent<UiText>();
    s.gm->txtFailReason = reason;
    s.Open();
    s.gm->GameOver("Out of fuel");
    s.gm->GameOver("Something else");  // the first reason stands
    EXPECT_EQ(reason.text, "Out of fuel");
    EXPECT_TRUE(s.over->activeSelf());
}

TEST(ObjectiveLine, FollowsTheStoredLevelsStagesAndClearsWhenTheLevelEnds) {
    PlayScene s(5, 4, 4);
    auto& hud = s.w.CreateNode("Objective", &s.root);
    auto& text = s.w.CreateNode("Text", &hud).AddComponent<UiText>();
    // Placed under level 4's root, since levels[3] is level 4.
    auto& route = s.w.CreateNode("RouteArrow", s.levels[3]);
    auto& light = s.w.CreateNode("LightArrow", s.levels[3]);
    auto& line = s.w.CreateNode("Line", &s.root).AddComponent<ObjectiveLine>();
    line.txtObjective = text;
    line.panel = hud;
    line.stages = {"Dig up the tree", "Lay it down", "Follow the route", "Dig the light out", "Lay it down"};
    line.stageLevel = {2, 2, 4, 4, 4};
    // Runs parallel to stages and stageLevel. A stage lasts until its node goes inactive, and an
    // empty entry lasts until the level ends. Level 4 starts at index 2: route off moves to index
    // 3, light off to index 4, which then stays.
    line.stageEnd = {Ref<SceneNode>(), Ref<SceneNode>(), Ref<SceneNode>(route), Ref<SceneNode>(light), Ref<SceneNode>()};
    s.Open();
    EXPECT_EQ(text.text, "Follow the route") << "the first stage of level 4, not of level 2";
    // Time alone must not advance the stage while its node is active.
    s.Seconds(1);
    EXPECT_EQ(text.text, "Follow the route");
    route.SetActive(false);  // the route's arrow goes when the last gate is passed
    s.w.Frame(wstest::kFrame);
    EXPECT_EQ(text.text, "Dig the light out");
    light.SetActive(false);
    s.w.Frame(wstest::kFrame);
    EXPECT_EQ(text.text, "Lay it down");
    EXPECT_TRUE(hud.activeSelf());
    s.gm->LevelComplete();
    s.w.Frame(wstest::kFrame);
    EXPECT_EQ(text.text, "");
    EXPECT_FALSE(hud.activeSelf());
}

// A stage marked to revert comes back when its node switches back (the bus that drove on past the
// stop is told to stop at the shelter again), and goes on again when the node does.
TEST(ObjectiveLine, AStageThatRevertsComesBackWhenItsNodeSwitchesBack) {
    PlayScene s(5, 4, 4);
    auto& hud = s.w.CreateNode("Objective", &s.root);
    auto& text = s.w.CreateNode("Text", &hud).AddComponent<UiText>();
    auto& drop = s.w.CreateNode("DropBtn", s.levels[3]);
    drop.SetActive(false);
    auto& line = s.w.CreateNode("Line", &s.root).AddComponent<ObjectiveLine>();
    line.txtObjective = text;
    line.panel = hud;
    line.stages = {"Stop at the shelter", "Let the passengers off"};
    line.stageLevel = {4, 4};
    line.stageEnd = {Ref<SceneNode>(drop), Ref<SceneNode>()};
    line.stageRevert = {1, 0};
    s.Open();
    EXPECT_EQ(text.text, "Stop at the shelter");
    for (int pass = 0; pass < 2; ++pass) {
        drop.SetActive(true);  // stopped at the shelter: the drop button shows
        s.w.Frame(wstest::kFrame);
        EXPECT_EQ(text.text, "Let the passengers off");
        drop.SetActive(false);  // drove on past it
        s.w.Frame(wstest::kFrame);
        EXPECT_EQ(text.text, "Stop at the shelter");
    }
}

namespace {
// The clean run by a rule: only notes the rule asks about lose it, the first says why, and nothing
// after the level's end counts.
TEST(RunRecord, OnlyTheRulesOwnNotesLoseTheCleanRunAndTheFirstSaysWhy) {
    World w;
    LogCapture log{w};
    RunRecord& r = RunRecord::Of(w);
    r.Begin(CleanRule::Knocks);
    r.NoteReset();
    r.NoteSwing("a building", 5);
    EXPECT_TRUE(JudgeFinishedRun(10, 20, r).clean) << "a reset or a swing does not break the knock rule";
    r.NoteKnock("a vehicle", 3.0f);
    r.NoteKnock("a building", 9.0f);
    EXPECT_FALSE(JudgeFinishedRun(10, 20, r).clean);
    EXPECT_EQ(r.lostBecause(), "hit a vehicle at 11 km/h");
    EXPECT_EQ(log.Count("Clean run lost: "), 1);
    r.Begin(CleanRule::Fuel);
    EXPECT_TRUE(JudgeFinishedRun(10, 20, r).clean) << "a new level starts clean";
    r.End();
    r.NoteFuelLow();
    EXPECT_TRUE(JudgeFinishedRun(10, 20, r).clean) << "after the end nothing counts";
    EXPECT_EQ(JudgeFinishedRun(21, 20, r).count(), 2);
    EXPECT_EQ(JudgeFinishedRun(20, 20, r).count(), 3) << "the par itself is within it";
}
}  // namespace
