// The menus and the small screens of the scene chain, in worlds built in code.
#include <gtest/gtest.h>

#include "ads/SampleScene.h"
#include "flow/AutoType.h"
#include "flow/AutoType2.h"
#include "flow/KeepAcrossScenes.h"
#include "flow/KeyPressPaused.h"
#include "flow/LevelSelection.h"
#include "flow/LoadingScene.h"
#include "flow/MainMenuUI.h"
#include "flow/MissionUI.h"
#include "flow/Splash.h"
#include "flow/SplashScene.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "tests/flow_fixture.h"

using namespace ws;
using wstest::kFrame;

namespace {

// Records the scene loads a world asks for, with the game time of each request.
struct LoadRecorder {
    // Kept in request order, so the size shows how often a scene was asked for and the last entry
    // is the latest request.
    std::vector<std::pair<std::string, double>> loads;
    // The loader captures this recorder's address and the world by reference, so the recorder must
    // stay where it was built while the world runs frames; a copy or move would leave the loader
    // writing to the old object.
    explicit LoadRecorder(World& w) {
        w.SetSceneLoader([this, &w](const std::string& name) -> World::SceneBuild {
            loads.emplace_back(name, w.time().time);
            return nullptr;  // the current scene stays
        });
    }
};

}  // namespace

TEST(SceneChain, BarsAndWaitsRequestTheNextSceneOnTime) {
    struct Case { const char* what; double at; const char* scene; };
    // The times are game seconds, and the check below accepts one frame either side of at +
    // kFrame. For 5.9 that means a request between 5.9 and 5.9 plus two frames, with 1e-4 of slack
    // for rounding.
    const Case cases[] = {{"SplashScene", 5.9, "MainMenu"}, {"LoadingScene", 3.9, "GamePlay"}, {"Splash", 5.0, "SampleScene"}};
    for (const Case& c : cases) {
        World w;
        LoadRecorder rec(w);
        auto& n = w.CreateNode("Bar");
        auto& img = n.AddComponent<UiImage>();
        // Starting from an empty bar means that a full one at the end can only come from the
        // component under test.
        img.SetFillAmount(0);
        // Copied into a std::string so that == compares the characters; on two const char pointers
        // it would compare addresses.
        std::string what = c.what;
        if (what == "SplashScene") n.AddComponent<SplashScene>().load_img = img;
        else if (what == "LoadingScene") n.AddComponent<LoadingScene>().load_img = img;
        else n.AddComponent<Splash>();
        // Eight seconds runs well past the latest expected request at 5.9, so a routine that asked
        // twice would show up in the count.
        w.RunSeconds(8, kFrame);
        ASSERT_EQ(rec.loads.size(), 1u) << what;  // requested once, then the routine stops
        EXPECT_EQ(rec.loads[0].first, c.scene) << what;
        // Started at the end of the first frame's start pass; a wait ends within one frame.
        EXPECT_NEAR(rec.loads[0].second, c.at + kFrame, kFrame + 1e-4) << what;
        // Splash was given no image, so there is no bar to check in that case.
        if (what != "Splash") {
            EXPECT_EQ(img.fillAmount(), 1.0f);
        }
    }
}

TEST(SceneChain, TheBarStandsStillAtTimeScaleZero) {
    World w;
    LoadRecorder rec(w);
    auto& n = w.CreateNode("Bar");
    auto& img = n.AddComponent<UiImage>();
    img.SetFillAmount(0);
    n.AddComponent<LoadingScene>().load_img = img;
    // 3.3 s is partway: LoadingScene makes its request at about 3.9 s, so the bar is moving but
    // nothing has been loaded yet.
    w.RunSeconds(3.3f, kFrame);
    float fill = img.fillAmount();
    EXPECT_GT(fill, 0.2f);
    w.time().timeScale = 0;
    // Frames still pass at scale zero, and 3.3 + 5 s is far beyond the 3.9 s mark. A bar driven by
    // real time would have filled and requested its scene by now.
    w.RunSeconds(5, kFrame);
    EXPECT_EQ(img.fillAmount(), fill);
    EXPECT_TRUE(rec.loads.empty());
}

namespace {

// The level-selection screen with `count` buttons, each with its "lock" child, highlight and marker.
struct SelectionScreen : wstest::FlowWorld {
    LevelSelection* sel = nullptr;
    std::vector<UiButton*> buttons;
    std::vector<SceneNode*> locks, highlights, markers;
    UiButton* play = nullptr;

    // Stores the preferences first, then builds the nodes inside a load batch that is left open.
    // The batch ends in Open(), so a test can still change preferences or component fields in
    // between and have them seen when the screen starts.
    SelectionScreen(int count, int unlock, int unlockLevels = 0, int removeAds = 0) {
        prefs().SetLevelUnlock(unlock);
        prefs().SetUnlockLevels(unlockLevels);
        prefs().SetRemoveAds(removeAds);
        Ads();
        w.BeginLoadBatch();
        auto& root = w.CreateNode("Canvas");
        root.AddComponent<UiCanvas>();
        for (int i = 1; i <= count; ++i) {
            auto& b = w.CreateNode("Level" + std::to_string(i), &root);
            buttons.push_back(&b.AddComponent<UiButton>());
            // The lock is not handed to the component below, unlike the button, highlight and
            // marker, so LevelSelection has to reach it through the button. It starts active and
            // with no picture.
            auto& lock = w.CreateNode("lock", &b);
            lock.AddComponent<UiImage>();
            locks.push_back(&lock);
            // Highlight and marker start hidden, so an active one proves that its level was
            // selected.
            auto& h = w.CreateNode("Highlight", &b);
            h.SetActive(false);
            highlights.push_back(&h);
            auto& m = w.CreateNode("Marker", &b);
            m.SetActive(false);
            markers.push_back(&m);
        }
        auto& p = w.CreateNode("Play", &root);
        play = &p.AddComponent<UiButton>();
        sel = &root.AddComponent<LevelSelection>();
        for (int i = 0; i < count; ++i) {
            // The four lists run in parallel: index i belongs to level i + 1 in each of them, so
            // an entry must be added to all of them in the same pass.
            sel->levels.emplace_back(buttons[size_t(i)]);
            sel->Select_lvl_img.emplace_back(highlights[size_t(i)]);
            sel->flayer_img.emplace_back(markers[size_t(i)]);
            sel->multipleLockSprite.push_back(ImageRef{"images/lock" + std::to_string(i + 1) + ".png"});
        }
        sel->lockSprite = ImageRef{"images/lock.png"};
        sel->play_btnn = play;
    }
    // Call this once, after all set-up: it closes the batch begun in the constructor and runs the
    // frame in which the screen starts.
    void Open() {
        w.EndLoadBatch();
        w.Frame(kFrame);
    }
    // Takes a level number counted from 1. An empty result means the lock's picture was never set.
    std::string Sprite(int level) const { return locks[size_t(level - 1)]->GetComponent<UiImage>()->sprite.path; }
};

}  // namespace

TEST(LevelSelection, LocksEveryButtonAboveTheUnlockedLevel) {
    for (bool multiple : {false, true}) {
        SelectionScreen s(10, 3);
        s.sel->multipleLocks = multiple;
        s.Open();
        for (int level = 1; level <= 10; ++level) {
            const bool open = level <= 3;
            EXPECT_EQ(s.buttons[size_t(level - 1)]->enabled(), open) << level;
            EXPECT_EQ(s.buttons[size_t(level - 1)]->CanInteract(), open) << level;
            // Open buttons hide their lock; locked ones keep the scene's lock state and get the picture.
            EXPECT_EQ(s.locks[size_t(level - 1)]->activeSelf(), !open) << level;
            // Level 5 is locked when 3 levels are open, so it expects images/lock5.png with
            // multiple locks and images/lock.png without. Levels 1 to 3 expect an empty path,
            // because an open button's lock is hidden and gets no picture.
            std::string expected = open ? "" : multiple ? "images/lock" + std::to_string(level) + ".png" : "images/lock.png";
            EXPECT_EQ(s.Sprite(level), expected) << level;
        }
        // The next level to play is chosen as the screen opens, so Play is live at once.
        EXPECT_TRUE(s.play->CanInteract());
        // No level has stars yet, so the first open level, 1, is chosen even though 3 are open.
        EXPECT_EQ(s.prefs().Level(), 1);
        EXPECT_TRUE(s.highlights[0]->activeSelf());
        EXPECT_EQ(s.w.time().timeScale, 1);
    }
}

TEST(LevelSelection, UnlockLevelsOfExactlyOneOpensEveryButtonAndStoresIt) {
    // The value 2 is there to show that the flag is compared with 1 and not merely tested for
    // being non-zero.
    for (int flag : {1, 2}) {
        SelectionScreen s(10, 2, flag);
        s.Open();
        // With flag 1 the unlocked level rises from 2 to the number of buttons, 10; with flag 2 it
        // stays at 2.
        const int open = flag == 1 ? 10 : 2;
        EXPECT_EQ(s.prefs().LevelUnlock(), open) << flag;
        for (int level = 1; level <= 10; ++level) EXPECT_EQ(s.buttons[size_t(level - 1)]->enabled(), level <= open);
        EXPECT_EQ(s.ReadAgain().LevelUnlock(), open) << "stored";
    }
}

TEST(LevelSelection, SelectingStoresTheLevelAtOnceAndHighlightsOnlyIt) {
    SelectionScreen s(10, 3);
    // The recorder's loader returns null, so the screen survives each request. That is why s.sel
    // can still be used after btn_back below.
    LoadRecorder rec(s.w);
    s.Open();
    // The argument is a level number counted from 1, so level 2 lights index 1 in the lists.
    s.sel->btnSelectLevel(2);
    EXPECT_EQ(s.prefs().Level(), 2);
    EXPECT_TRUE(s.play->CanInteract());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s.highlights[size_t(i)]->activeSelf(), i == 1);
        EXPECT_EQ(s.markers[size_t(i)]->activeSelf(), i == 1);
    }
    s.sel->btnSelectLevel(7);  // locked: stored and highlighted, but play stays shut
    EXPECT_EQ(s.prefs().Level(), 7);
    EXPECT_FALSE(s.play->CanInteract());
    EXPECT_TRUE(s.highlights[6]->activeSelf());
    EXPECT_FALSE(s.highlights[1]->activeSelf());
    // Level 7 is the stored choice at this point, so an open level is picked again before leaving
    // to give the later check a value of its own.
    s.sel->btnSelectLevel(2);
    s.sel->btn_back();
    s.w.Frame(kFrame);
    EXPECT_EQ(rec.loads.back().first, "MainMenu");
    EXPECT_EQ(s.ReadAgain().Level(), 2);  // kept after leaving with back
    s.sel->PlayBtn_Function();
    s.w.Frame(kFrame);
    EXPECT_EQ(rec.loads.back().first, "LoadingScene");
}

TEST(LevelSelection, OpensOnTheNextLevelToPlayAndSaysEachCardsBestTime) {
    struct Case {
        const char* what;
        int lastPlayed, unlocked;
        std::vector<int> stars;
        int chosen;
    };
    // The first open level with zero stars wins: {2, 0, 1} with 3 open gives 2. If each open level
    // has stars, the last played one is taken but held within the open range, so 9 with 3 open
    // becomes 3. The result never drops below 1 in these cases, even with nothing open.
    const Case cases[] = {
        {"a fresh player", 1, 1, {0, 0, 0}, 1},
        {"the newest open level is still to win", 2, 3, {3, 1, 0}, 3},
        {"a gap left behind comes first", 3, 3, {2, 0, 1}, 2},
        {"all open levels won: the one played last", 2, 3, {3, 3, 3}, 2},
        {"a stored level beyond the open ones", 9, 3, {3, 3, 3}, 3},
        {"nothing open at all still gives level 1", 0, 0, {0, 0}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelSelection::NextLevel(c.lastPlayed, c.unlocked, c.stars), c.chosen) << c.what;
    // Times are in milliseconds: 42300 is 42.3 s, and 61500 further down becomes 1:01.5, with the
    // seconds padded to two digits. A time of 0 means none is stored, and a second argument of
    // false, for a locked level, gives an empty line.
    EXPECT_EQ(LevelSelection::BestLine(42300, true), "Best 0:42.3");
    EXPECT_EQ(LevelSelection::BestLine(0, true), "Not played yet");
    EXPECT_EQ(LevelSelection::BestLine(42300, false), "");

    SelectionScreen s(3, 2);  // the cards' best-time lines, filled as the screen opens
    // Written after the constructor but before Open(), so the screen reads these values as it
    // starts.
    s.prefs().SetBestTime(1, 61500);
    s.prefs().SetStars(1, 2);
    std::vector<UiText*> lines;
    for (int i = 0; i < 3; ++i) {
        lines.push_back(&s.w.CreateNode("Best", &s.buttons[size_t(i)]->node()).AddComponent<UiText>());
        s.sel->bestTimes.emplace_back(lines.back());
    }
    s.Open();
    EXPECT_EQ(lines[0]->text, "Best 1:01.5");
    EXPECT_EQ(lines[1]->text, "Not played yet");
    EXPECT_EQ(lines[2]->text, "");
    // Level 1 already has two stars, so the next one to play is level 2, the last open level.
    EXPECT_EQ(s.prefs().Level(), 2);
    EXPECT_TRUE(s.play->CanInteract());
}

TEST(LevelSelection, OpeningAsksForAnInterstitialUnlessAdsAreRemoved) {
    for (int removeAds : {0, 1}) {
        // The 0 before removeAds keeps the unlock-all flag off, so the two rounds differ in the ad
        // setting alone.
        SelectionScreen s(3, 1, 0, removeAds);
        s.Open();
        EXPECT_EQ(s.net->shown("INTER"), removeAds ? 0 : 1);
    }
}

TEST(MissionUI, TheBriefingHoldsTimeUntilClosed) {
    wstest::FlowWorld f;
    // Levels count from 1 and briefings from 0, so level 2 shows the second text, "Dig up the
    // tree."
    f.prefs().SetLevel(2);
    f.w.BeginLoadBatch();
    auto& panel = f.w.CreateNode("Briefing");
    // Hidden at first, so finding it active after one frame proves that the component opened it.
    panel.SetActive(false);
    auto& text = f.w.CreateNode("Text");
    auto& label = text.AddComponent<UiText>();
    auto& ui = f.w.CreateNode("MissionUI").AddComponent<MissionUI>();
    ui.panelMission = panel;
    ui.txtMission = label;
    ui.missions = {"Fix the hydrant.", "Dig up the tree.", "Pour the road."};
    auto& keys = f.w.CreateNode("Debug").AddComponent<KeyPressPaused>();
    (void)keys;
    ui.charsPerSecond = 10;
    f.w.EndLoadBatch();
    f.w.Frame(kFrame);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(f.w.time().timeScale, 0);
    // It types itself in real time while game time stands still: ten characters a second.
    f.w.RunSeconds(0.55f, kFrame);
    // At ten characters a second, 0.55 s gives five, the space included. The time lies midway
    // between the fifth and sixth characters, so a frame of rounding does not change the result.
    EXPECT_EQ(label.text, "Dig u");
    ui.btnShowBriefingWhole();  // a tap on the panel
    EXPECT_EQ(label.text, "Dig up the tree.");
    ui.btnCloseBriefing();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(f.w.time().timeScale, 1);
    // A debug key sets another scale; opening the briefing sets 0 again regardless.
    auto& kb = f.w.input().Source("keyboard");
    kb.SetKey(Key::Alpha9, true);
    f.w.Frame(kFrame);
    EXPECT_FLOAT_EQ(f.w.time().timeScale, 0.3f);
    ui.btnOpenBriefing();
    EXPECT_EQ(f.w.time().timeScale, 0);
    EXPECT_TRUE(panel.activeSelf());
}

TEST(MissionUI, AStoredLevelBeyondTheBriefingsShowsTheNearest) {
    wstest::FlowWorld f;
    f.prefs().SetLevel(9);
    f.w.BeginLoadBatch();
    auto& panel = f.w.CreateNode("Briefing");
    auto& label = f.w.CreateNode("Text").AddComponent<UiText>();
    auto& ui = f.w.CreateNode("MissionUI").AddComponent<MissionUI>();
    ui.panelMission = panel;
    ui.txtMission = label;
    ui.missions = {"one", "two"};
    // A rate of 0 shows the whole text at once, so a single frame is enough for the check.
    ui.charsPerSecond = 0;
    f.w.EndLoadBatch();
    // Capturing starts before the first frame because the out-of-range level is reported while the
    // component starts.
    LogCapture log{f.w};
    f.w.Frame(kFrame);
    EXPECT_EQ(label.text, "two");
    // Level 9 with two briefings falls back to the last one and leaves exactly one diagnostic.
    EXPECT_EQ(log.diagnostics().size(), 1u);
}

TEST(KeyPressPaused, TheFirstKeyInTestOrderWins) {
    struct Case { std::vector<int> keys; float scale; };
    // The keys are tested in the order 7, 8, 9, 0, whatever order they were pressed in: {0, 7}
    // gives 0.0 because 7 is tested first. Alpha1 has no scale of its own, so 0.6 stays.
    const Case cases[] = {
        {{Key::Alpha7}, 0.0f}, {{Key::Alpha8}, 0.05f}, {{Key::Alpha9}, 0.3f}, {{Key::Alpha0}, 1.0f},
        {{Key::Alpha8, Key::Alpha9}, 0.05f}, {{Key::Alpha0, Key::Alpha7}, 0.0f}, {{Key::Alpha1}, 0.6f},
    };
    for (const Case& c : cases) {
        World w;
        w.CreateNode("Debug").AddComponent<KeyPressPaused>();
        w.Frame(kFrame);
        // None of the keys sets 0.6, so this value shows whether the component wrote to the scale
        // at all.
        w.time().timeScale = 0.6f;
        auto& kb = w.input().Source("keyboard");
        for (int k : c.keys) kb.SetKey(k, true);
        w.Frame(kFrame);
        EXPECT_FLOAT_EQ(w.time().timeScale, c.scale);
        w.time().timeScale = 0.6f;
        w.Frame(kFrame);  // held, not pressed again: nothing changes
        EXPECT_FLOAT_EQ(w.time().timeScale, 0.6f);
    }
}

TEST(KeepAcrossScenes, OnlyTheFirstNodeOfTheWorldSurvives) {
    World w;
    LogCapture log{w};
    auto& music = w.CreateNode("Music");
    music.AddComponent<KeepAcrossScenes>();
    auto& other = w.CreateNode("Other");
    other.AddComponent<KeepAcrossScenes>();
    w.Frame(kFrame);
    EXPECT_TRUE(music.keptAcrossScenes());
    EXPECT_EQ(w.Find("Other"), nullptr);
    // Both nodes log their line, including the one that is then removed.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Dont destroy : Music", "Dont destroy : Other"}));
    // The first world is still alive here, so this also shows that the record of the first node
    // belongs to a world and is not shared by the whole process.
    World next;  // another world keeps its own first one
    auto& again = next.CreateNode("Music");
    again.AddComponent<KeepAcrossScenes>();
    next.Frame(kFrame);
    EXPECT_TRUE(again.keptAcrossScenes());
}

TEST(AutoType, TypesOneCharacterAtATimeAndKeepsOtherWrites) {
    World w;
    auto& n = w.CreateNode("Typer");
    auto& typer = n.AddComponent<AutoType>();
    auto& label = w.CreateNode("Label").AddComponent<UiText>();
    label.text = "old";
    // The old text is dropped and the first character is written inside this call, before any
    // frame runs.
    typer.typeText(label, "abc");
    EXPECT_EQ(label.text, "a");  // the first character at once
    w.RunSeconds(0.2f, kFrame);  // one frame, then the pause
    EXPECT_EQ(label.text, "a");
    w.Frame(kFrame);
    EXPECT_EQ(label.text, "ab");
    // The typer adds to whatever the label holds at each step. If it wrote back its own copy of
    // the text, the "!" would be lost and the label would end as "abc".
    label.text += "!";  // another writer
    w.RunSeconds(0.25f, kFrame);
    EXPECT_EQ(label.text, "ab!c");
    // A further second shows that typing ends with the last character.
    w.RunSeconds(1, kFrame);
    EXPECT_EQ(label.text, "ab!c");
}

TEST(AutoType, ACharacterBeyondTheBasicPlaneTakesTwoSteps) {
    World w;
    auto& typer = w.CreateNode("Typer").AddComponent<AutoType>();
    typer.letterPause = 0;
    auto& label = w.CreateNode("Label").AddComponent<UiText>();
    // The final "b" is a separate literal because a hex escape takes in every hex digit that
    // follows; written together, \x9Cb would be read as one escape. The four bytes are a single
    // UTF-8 character that needs two UTF-16 units, hence the two steps.
    typer.typeText(label, "a\xF0\x9F\x9A\x9C" "b");  // a, tractor (two units), b
    EXPECT_EQ(label.text, "a");
    w.RunFrames(2, kFrame);  // each step: one frame, then a zero pause that ends at the next frame
    EXPECT_EQ(label.text, "a");  // first half: nothing shows yet
    w.RunFrames(2, kFrame);
    EXPECT_EQ(label.text, "a\xF0\x9F\x9A\x9C");
    w.RunFrames(2, kFrame);
    EXPECT_EQ(label.text, "a\xF0\x9F\x9A\x9C" "b");
}

TEST(AutoType2, TypesItsOwnLabelThenClosesItsPanelFiveSecondsLater) {
    struct Case { const char* text; float closesAt; };
    // The closing time is 0.2 s per character plus 5 s: an empty text closes at 5.0 and "hi" at 2
    // * 0.2 + 5 = 5.4.
    for (Case c : {Case{"", 5.0f}, Case{"hi", 5.4f}}) {
        World w;
        auto& panel = w.CreateNode("Story");
        auto& n = w.CreateNode("Text", &panel);
        auto& label = n.AddComponent<UiText>();
        label.text = c.text;
        n.AddComponent<AutoType2>();
        w.Frame(kFrame);
        // substr at position 0 is valid on an empty string too, so the same check expects "" in
        // the first case and "h" in the second.
        EXPECT_EQ(label.text, std::string(c.text).substr(0, 1));
        // This run and the next bracket the closing time, from 0.1 s before it to 0.1 s after,
        // which leaves room for the frames already spent.
        w.RunSeconds(c.closesAt - 0.1f, kFrame);
        EXPECT_TRUE(panel.activeSelf()) << c.text;
        EXPECT_EQ(label.text, c.text);
        w.RunSeconds(0.2f, kFrame);
        EXPECT_FALSE(panel.activeSelf()) << c.text;
    }
}

TEST(MainMenuUI, StartsTimeAndAsksForTheSplashAdAndOpensLinks) {
    wstest::FlowWorld f;
    f.Ads();
    // Time is stopped and the audio paused beforehand, as a previous scene might leave them, so
    // the checks prove that the menu restores both.
    f.w.time().timeScale = 0;
    f.w.services().SetAudioPaused(true);
    auto& menu = f.w.CreateNode("Menu").AddComponent<MainMenuUI>();
    f.w.Frame(kFrame);
    EXPECT_EQ(f.w.time().timeScale, 1);
    EXPECT_TRUE(f.net->SplashShown());
    // The menu stands still and silent under the splash ad, and comes back once it closes itself.
    EXPECT_TRUE(f.w.services().covers().up());
    EXPECT_TRUE(f.w.services().audioPaused());
    f.Seconds(1.1f);
    EXPECT_FALSE(f.w.services().covers().up());
    EXPECT_FALSE(f.w.services().audioPaused());
    // Created after the splash ad has gone, so the list holds just the two link messages.
    LogCapture log{f.w};
    menu.btn_Privacy();
    menu.btn_More_Fun();
    EXPECT_EQ(log.diagnostics(), (std::vector<std::string>{"open link: https://maker.example/Privacy.html",
                                                           "open link: https://games.example/more"}));
    // Installed just before Play is pressed, so the first recorded load is the one that button
    // asked for.
    LoadRecorder rec(f.w);
    menu.btn_Play();
    f.w.Frame(kFrame);
    EXPECT_EQ(rec.loads.at(0).first, "LevelSelection");
}

TEST(SampleScene, CountsRewardsOnlyWhileEnabledAndShowsEachKindOfAd) {
    wstest::FlowWorld f;
    auto& ads = f.Ads();
    (void)ads;
    auto& n = f.w.CreateNode("Sample");
    auto& label = f.w.CreateNode("Rewards").AddComponent<UiText>();
    auto& sample = n.AddComponent<SampleScene>();
    sample.rewardText = label;
    f.w.Frame(kFrame);
    EXPECT_TRUE(f.net->SplashShown());  // asked for in its immediate-mode pass
    f.Seconds(1.2f);                    // the splash ad closes by itself
    sample.ShowRewarded();
    // The count is checked after each ad has been closed, so two show-and-close rounds are
    // expected to give 2.
    f.CloseAd();
    sample.ShowRewarded();
    f.CloseAd();
    EXPECT_EQ(label.text, "2");
    // With the node inactive, the same round must leave both the counter and the label at 2.
    n.SetActive(false);
    sample.ShowRewarded();
    f.CloseAd();
    EXPECT_EQ(sample.rewards(), 2);
    EXPECT_EQ(label.text, "2");
    n.SetActive(true);
    sample.ShowAdBanner();
    EXPECT_TRUE(f.net->BannerVisible("banner-unit"));
    // The banner is checked twice: above as the network reports it, and here as a node in the
    // world, found by its parent/child path.
    EXPECT_NE(f.w.Find("AdBanner/Banner"), nullptr);
    sample.ShowInterstitial();
    EXPECT_TRUE(f.net->FullscreenShowing());
    // The player closes the ad with its close button.
    f.w.Frame(kFrame);
    auto* close = f.w.Find("AdOverlay/Close");
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->GetComponent<UiButton>()->Click());
    EXPECT_FALSE(f.net->FullscreenShowing());
}
