// The game's menu and play scenes as a scene author wrote them: each loads, and they agree on the
// number of levels and on what their buttons are bound to.
#include <gtest/gtest.h>

#include "ads/SampleScene.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/LevelSelection.h"
#include "flow/MissionUI.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiButton.h"
#include "tests/flow_fixture.h"

using namespace ws;

namespace {
// Every SceneWorld is a world of its own with the scene files installed before any load, so one
// scene's nodes can't satisfy a lookup meant for another.
struct SceneWorld : wstest::FlowWorld {
    SceneWorld() { SceneFiles::Install(w); }
    // ASSERT_TRUE returns from Load alone: a failed load is reported with the loader's message,
    // and the calling test carries on.
    void Load(const std::string& name) { ASSERT_TRUE(w.LoadSceneNow(name)) << SceneFiles::LastError(w); }
};

// The bindings of a button's onClick, as "Type.method(arg)".
std::vector<std::string> Bindings(const UiButton& b) {
    std::vector<std::string> out;
    for (auto& e : b.onClick.bindings()) {
        // A missing target or method becomes "?", so a broken binding shows up as a readable
        // mismatch instead of a null dereference.
        std::string s = std::string(e.target ? e.target->TypeName() : "?") + "." + (e.method ? e.method->name : "?");
        // Only an int argument is written out: a level button reads
        // "LevelSelection.btnSelectLevel(3)", a plain one "GameManager.btn_Next".
        if (auto* i = std::get_if<int>(&e.arg)) s += wstest::Numbered("(", *i) + ")";
        out.push_back(s);
    }
    return out;
}
// Inactive nodes are searched too, since a button may sit on a hidden panel. It throws because a
// gtest ASSERT can't be used in a function that returns a value.
UiButton& Button(World& w, const std::string& path) {
    SceneNode* n = w.FindIncludingInactive(path);
    if (!n || !n->GetComponent<UiButton>()) throw std::runtime_error("no button at " + path);
    return *n->GetComponent<UiButton>();
}
}  // namespace

TEST(GameScenes, EveryMenuAndThePlaySceneLoad) {
    for (const char* name : {"Splash", "MainMenu", "LevelSelection", "LoadingScene", "GamePlay", "SampleScene", "AdTestSplash"}) {
        SceneWorld s;
        // The capture is in place before Load, so whatever is reported during loading is checked
        // along with the three frames.
        LogCapture log{s.w};
        s.Load(name);
        s.w.RunFrames(3, wstest::kFrame);
        // Nothing to report but the ad networks' own trace.
        for (const std::string& d : log.diagnostics())
            EXPECT_TRUE(d.rfind("ads:", 0) == 0 || d.rfind("splash ad network:", 0) == 0) << name << ": " << d;
    }
}

TEST(GameScenes, OneLevelButtonBriefingAndSpawnPerLevelRoot) {
    SceneWorld s;
    LogCapture log{s.w};
    s.Load("GamePlay");
    s.w.Frame(wstest::kFrame);
    EXPECT_TRUE(log.Contains("level 1"));
    auto* lm = s.w.FindFirst<LevelManager>();
    auto* mission = s.w.FindFirst<MissionUI>();
    ASSERT_TRUE(lm && mission);
    // This count is the yardstick for both scenes: spawns and briefings here, then the buttons and
    // images of the selection menu.
    const size_t levels = lm->Levels.size();
    EXPECT_EQ(levels, 14u);
    EXPECT_EQ(lm->playerSpawns.size(), levels);
    EXPECT_EQ(mission->missions.size(), levels);
    for (size_t i = 0; i < levels; ++i) {
        ASSERT_TRUE(lm->Levels[i]) << i;
        EXPECT_EQ(lm->Levels[i]->name(), "Level" + std::to_string(i + 1));
        EXPECT_EQ(lm->Levels[i]->activeSelf(), i == 0) << "only the stored level (1) is switched on";
    }
    auto* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->levelManager.get(), lm);
    EXPECT_EQ(Bindings(Button(s.w, "Canvas/LevelComplete/Next")), std::vector<std::string>{"GameManager.btn_Next"});
    EXPECT_EQ(Bindings(Button(s.w, "Canvas/GamePlayPanel/Pause")), std::vector<std::string>{"GameManager.btn_pause"});
    EXPECT_EQ(Bindings(Button(s.w, "Canvas/Mission/Close")), std::vector<std::string>{"MissionUI.btnCloseBriefing"});

    SceneWorld menu;
    menu.Load("LevelSelection");
    auto* sel = menu.w.FindFirst<LevelSelection>();
    ASSERT_NE(sel, nullptr);
    // This has to stop the test on a mismatch, because the loop below indexes sel->levels up to
    // the play scene's count.
    ASSERT_EQ(sel->levels.size(), levels);
    EXPECT_EQ(sel->Select_lvl_img.size(), levels);
    EXPECT_EQ(sel->flayer_img.size(), levels);
    // List positions start at 0 but level numbers at 1, so the button at index 0 must pass 1 and
    // the last, index 13, must pass 14.
    for (size_t i = 0; i < levels; ++i)
        EXPECT_EQ(Bindings(*sel->levels[i]),
                  std::vector<std::string>{"LevelSelection.btnSelectLevel(" + std::to_string(i + 1) + ")"});
}
