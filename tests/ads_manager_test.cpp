#include <gtest/gtest.h>

#include "ads/SampleScene.h"
#include "platform/links/ExternalLink.h"
#include "platform/ui/UiButton.h"
#include "tests/flow_fixture.h"

using namespace ws;
using wstest::FlowWorld;
using wstest::kFrame;

TEST(AdsManager, StartsTheNetworkAndKeepsOneOfEachAdLoaded) {
    FlowWorld f;
    auto& ads = f.Ads();
    EXPECT_TRUE(f.net->IsInitialized());
    EXPECT_EQ(AdsManager::Instance(), &ads);
    EXPECT_TRUE(ads.node().keptAcrossScenes());
    EXPECT_TRUE(f.net->IsInterstitialReady("inter-unit"));
    EXPECT_TRUE(ads.isRewardedAvailable());
    EXPECT_EQ(f.net->BannerPositionOf("banner-unit"), BannerPosition::TopLeft);
    EXPECT_FALSE(f.net->BannerVisible("banner-unit"));  // created, not shown
}

TEST(AdsManager, AFailingInterstitialLoadIsRetriedEveryThreeSecondsOfGameTime) {
    auto cfg = wstest::TestAdsConfig();
    cfg.failChance = 1;
    FlowWorld f(cfg);
    // The argument leaves rewarded ads off, so interstitial loads are the only ones that can fail
    // here.
    f.Ads(false);
    // The first load fails at once (load time 0); the retry is a delayed call 3 s later, again and again.
    int failures = 0;
    f.net->Interstitial.OnAdLoadFailedEvent.Add([&](const std::string&, const AdError&) { ++failures; });
    std::vector<double> at;
    f.net->Interstitial.OnAdLoadFailedEvent.Add([&](const std::string&, const AdError&) { at.push_back(f.w.time().time); });
    f.Seconds(10);
    // The first failure came while the manager was being set up, before these handlers were added.
    // The retries at about 3, 6 and 9 s are counted; the next would be due near 12 s.
    ASSERT_EQ(failures, 3);
    // Retry and event each land on a frame boundary, hence a tolerance of two frames, about 0.033
    // s.
    EXPECT_NEAR(at[1] - at[0], 3.0, 2 * kFrame);
    EXPECT_NEAR(at[2] - at[1], 3.0, 2 * kFrame);
    // The retry waits in game time: with the time scale at 0 nothing more is tried.
    f.w.time().timeScale = 0;
    // Ten more seconds of frames would cover three retries if the delay ran in real time.
    f.Seconds(10);
    EXPECT_EQ(failures, 3);
    EXPECT_FALSE(f.net->IsInterstitialReady("inter-unit"));
}

TEST(AdsManager, AClosedInterstitialIsReloadedAtOnceAndAShowWithNothingLoadedDoesNothing) {
    auto cfg = wstest::TestAdsConfig();
    // A load that takes 2 s leaves a gap between closing one ad and having the next, and the test
    // needs that gap.
    cfg.loadSeconds = 2;
    FlowWorld f(cfg);
    auto& ads = f.Ads();
    f.Seconds(2.1f);
    ASSERT_TRUE(f.net->IsInterstitialReady("inter-unit"));
    ads.ShowInterstitial();
    EXPECT_TRUE(f.net->FullscreenShowing());
    f.CloseAd();  // hidden event: the next load starts in the same frame
    EXPECT_FALSE(f.net->IsInterstitialReady("inter-unit"));
    // A second show before the new one has loaded is dropped, not queued.
    ads.ShowInterstitial();
    EXPECT_FALSE(f.net->FullscreenShowing());
    // The manager checks readiness first, so the dropped show never reached the network and the
    // count stays at the first one.
    EXPECT_EQ(f.net->showRequests("INTER"), 1);
    f.Seconds(2.1f);
    EXPECT_TRUE(f.net->IsInterstitialReady("inter-unit"));
    EXPECT_FALSE(f.net->FullscreenShowing());  // still not shown by itself
}

TEST(AdsManager, CloseButtonIsEnabledOnlyAfterTheConfiguredTime) {
    auto cfg = wstest::TestAdsConfig();
    cfg.closeAfterSeconds = 5;
    FlowWorld f(cfg);
    auto& ads = f.Ads();
    ads.ShowInterstitial();
    // The player's way out is the overlay's close button (a scripted click can press it too).
    SceneNode* close = f.w.Find("AdOverlay/Close");
    // The overlay is built within the show call, as no frame has run since.
    ASSERT_NE(close, nullptr);
    UiButton& button = *close->GetComponent<UiButton>();
    f.Seconds(4.9f);
    // The scripted click and the direct call obey the same limit, so neither can close the ad at
    // 4.9 s of 5.
    EXPECT_FALSE(button.Click());
    EXPECT_FALSE(f.net->CloseFullscreen());
    EXPECT_TRUE(f.net->FullscreenShowing());
    // 4.9 + 0.2 = 5.1 s, just past the limit.
    f.Seconds(0.2f);
    EXPECT_TRUE(button.Click());
    EXPECT_FALSE(f.net->FullscreenShowing());
    // The ad stops showing at once, but its overlay is looked for only after a frame has run.
    f.w.Frame(kFrame);
    EXPECT_EQ(f.w.Find("AdOverlay"), nullptr);
}

TEST(AdsManager, RewardedAdsAreOffWhenNotUsed) {
    FlowWorld f;
    auto& ads = f.Ads(false);
    // With rewarded ads off the manager must not even subscribe. Counting the handlers shows this
    // without waiting for an event.
    EXPECT_EQ(f.net->Rewarded.OnAdLoadedEvent.size(), 0u);
    EXPECT_EQ(f.net->Rewarded.OnAdReceivedRewardEvent.size(), 0u);
    EXPECT_FALSE(ads.isRewardedAvailable());
    // Both calls are allowed in this state and must have no effect, so callers need no check of
    // their own.
    ads.LoadRewardedAd();
    ads.ShowRewarded();
    f.Seconds(0.5f);
    EXPECT_FALSE(f.net->IsRewardedAdReady("rewarded-unit"));
    EXPECT_EQ(f.net->showRequests("REWARDED"), 0);
}

TEST(AdsManager, EachRewardRaisesTheEventOnceAndTheRewardedAdIsReloaded) {
    FlowWorld f;
    auto& ads = f.Ads();
    int rewards = 0;
    // The event is static and outlives this test, while the handler refers to a local counter. The
    // id is kept so that the handler can be removed before the counter goes away.
    int id = AdsManager::OnRewardedVideoCompleted.Add([&] { ++rewards; });
    ads.ShowRewarded();
    f.w.Frame(kFrame);
    EXPECT_EQ(rewards, 0);  // granted when the player closes it after watching
    f.CloseAd();
    EXPECT_EQ(rewards, 1);
    f.w.Frame(kFrame);
    // A frame after the close the next rewarded ad is ready, without anyone having asked for it.
    EXPECT_TRUE(ads.isRewardedAvailable());
    AdsManager::OnRewardedVideoCompleted.Remove(id);
    ads.ShowRewarded();
    f.CloseAd();
    EXPECT_EQ(rewards, 1);  // no subscriber: the reward is dropped
}

TEST(AdsManager, TheFirstManagerStaysInChargeAcrossScenes) {
    FlowWorld f;
    auto& first = f.Ads();
    auto& n2 = f.w.CreateNode("Ads2");
    n2.AddComponent<AdsManager>();
    f.w.Frame(kFrame);
    EXPECT_EQ(f.w.Find("Ads2"), nullptr);  // the newcomer's node is gone
    EXPECT_EQ(AdsManager::Instance(), &first);
    // A second set of handlers would make the manager react twice to each load, for example by
    // starting two retries.
    EXPECT_EQ(f.net->Interstitial.OnAdLoadedEvent.size(), 1u);  // handlers registered once
}

TEST(AdsManager, InstanceIsEmptyWithoutAManager) {
    // A bare world is used because the test needs a network with no manager yet.
    World w;
    auto net = AdNetwork::Install(w, wstest::TestAdsConfig());
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    auto& n = w.CreateNode("Ads");
    auto& a = n.AddComponent<AdsManager>();
    // The instance is set as soon as the component is added; no frame is needed.
    EXPECT_EQ(AdsManager::Instance(), &a);
    w.Destroy(n);
    // The destroyed node is gone once this frame has run, and the manager must have cleared the
    // instance by then.
    w.Frame(kFrame);
    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

TEST(AdsManager, ScenesMayLeaveTheSettingsToTheConfig) {
    FlowWorld f;
    auto& n = f.w.CreateNode("Ads");
    auto& a = n.AddComponent<AdsManager>();
    // Nothing was set on the component, so these values can only come from the config given to the
    // network.
    EXPECT_EQ(a.interstitialUnitId, "inter-unit");
    EXPECT_EQ(a.moreFun, "https://games.example/more");
    EXPECT_EQ(a.secondNetworkAppId, "splash-app");
}

TEST(AdsManager, RateUsOpensTheAppDetailsLinkWithThePackageIdentifier) {
    FlowWorld f;
    auto& ads = f.Ads();
    // The capture starts after the manager is up, so only the two link calls are counted.
    LogCapture log{f.w};
    ads.RateUs();
    ads.MoreFun();
    ASSERT_EQ(log.diagnostics().size(), 2u);
    EXPECT_EQ(log.diagnostics()[0], "open link: https://store.example/store/apps/details?id=" + ExternalLink::PackageIdentifier());
    EXPECT_EQ(log.diagnostics()[1], "open link: https://games.example/more");
}

TEST(AdsManager, SplashAdOncePerRunAndOnlyWithAnApplicationId) {
    {
        FlowWorld f;
        auto& ads = f.Ads();
        // Five requests spread over 6 s, so some come after the first splash has closed itself.
        for (int i = 0; i < 5; ++i) {
            ads.ShowSplashAd();
            f.Seconds(1.2f);
        }
        EXPECT_TRUE(f.net->SplashShown());
        EXPECT_FALSE(f.net->FullscreenShowing());  // it closed itself and never came back
        // The splash is counted apart from interstitials.
        EXPECT_EQ(f.net->shown("INTER"), 0);
    }
    {
        auto cfg = wstest::TestAdsConfig();
        cfg.secondNetworkAppId.clear();
        FlowWorld f(cfg);
        auto& ads = f.Ads();
        LogCapture log{f.w};
        ads.ShowSplashAd();
        ads.ShowSplashAd();
        EXPECT_FALSE(f.net->SplashShown());
        ASSERT_EQ(log.diagnostics().size(), 1u);  // reported once
        EXPECT_NE(log.diagnostics()[0].find("initialisation error"), std::string::npos);
    }
}

TEST(AdsManager, TheFrequencyCapHoldsInterstitialsBackAcrossScenesButNotOnTheTestScreen) {
    auto cfg = wstest::TestAdsConfig();
    cfg.interstitialIntervalSeconds = 60;
    cfg.quietAfterSplashSeconds = 30;
    cfg.splashSeconds = 2;
    FlowWorld f(cfg);
    auto& ads = f.Ads();
    // A stub loader that builds an empty scene, so that the scene change below needs no scene
    // files.
    f.w.SetSceneLoader([](const std::string&) -> World::SceneBuild { return [](World&) { return true; }; });
    // Waits, asks for an interstitial, notes whether it appeared and closes it. The waits of
    // successive calls add up until an ad is really shown, because a refused request does not
    // restart the cap.
    auto showAfter = [&](float seconds) {
        f.Seconds(seconds);
        ads.ShowInterstitial();
        const bool shown = f.net->FullscreenShowing();
        f.CloseAd();
        return shown;
    };
    ads.ShowSplashAd();
    f.Seconds(2.1f);  // the splash closed itself
    EXPECT_FALSE(showAfter(0)) << "inside the quiet time after the splash";
    EXPECT_FALSE(f.net->IsInterstitialReady("inter-unit")) << "a capped ad reads as not ready";
    // About 0.1 s had already passed since the splash closed, so this is near 29.1 s, still under
    // 30. The next step of 1.5 s brings it to about 30.6 s.
    EXPECT_FALSE(showAfter(29));
    EXPECT_TRUE(showAfter(1.5f)) << "30 s after the splash";
    f.w.RequestSceneLoad("Next");  // the cap belongs to the network, not to a scene
    EXPECT_FALSE(showAfter(30));
    // 30 + 29 = 59 s since the last ad closed, one second short; the scene change in between has
    // not reset the count.
    EXPECT_FALSE(showAfter(29));
    EXPECT_TRUE(showAfter(1.5f)) << "60 s after the last one closed";

    // The test screen shows one on demand while it is open; the cap is back once it is gone.
    auto& screen = f.w.CreateNode("TestScreen");
    screen.AddComponent<SampleScene>();
    f.w.Frame(kFrame);
    EXPECT_TRUE(showAfter(0));
    // Twice in a row with no wait, so the first was no leftover of an expired cap.
    EXPECT_TRUE(showAfter(0));
    f.w.Destroy(screen);
    f.w.Frame(kFrame);
    // The cap counts from the ad just closed on the test screen, so it holds at once.
    EXPECT_FALSE(showAfter(0));
}

// The grace is read from the stored progress: the splash ad comes only at a launch made after it,
// and interstitials from the moment level `graceLevels` is completed.
TEST(AdsManager, TheGraceOfTheFirstLevelsHoldsSplashAndInterstitialsBack) {
    auto cfg = wstest::TestAdsConfig();
    cfg.graceLevels = 2;
    {
        FlowWorld f(cfg);
        f.prefs().SetLevelUnlock(2);  // level 1 done, level 2 not yet
        auto& ads = f.Ads();
        ads.ShowSplashAd();
        EXPECT_FALSE(ads.AskForInterstitial(AdsManager::Moment::BetweenLevels));
        EXPECT_FALSE(f.net->SplashShown());
        f.prefs().SetLevelUnlock(3);  // level 2 completed in this run
        ads.ShowSplashAd();
        EXPECT_FALSE(f.net->SplashShown()) << "no splash ad on the way back to the menu";
        EXPECT_TRUE(ads.AskForInterstitial(AdsManager::Moment::BetweenLevels));
    }
    FlowWorld next(cfg);  // the next launch, on a store past the grace
    next.prefs().SetLevelUnlock(3);
    next.Ads().ShowSplashAd();
    EXPECT_TRUE(next.net->SplashShown());
}

// The interval between two interstitials counts time spent playing or in the menus, not time
// spent looking at an ad.
TEST(AdsManager, TheIntervalBetweenInterstitialsDoesNotCountTimeUnderAnAd) {
    auto cfg = wstest::TestAdsConfig();
    cfg.interstitialIntervalSeconds = 60;
    FlowWorld f(cfg);
    auto& ads = f.Ads();
    ads.ShowInterstitial();
    f.CloseAd();
    ads.ShowRewarded();  // a minute and a half under a rewarded ad
    f.Seconds(90);
    f.CloseAd();
    f.Seconds(50);
    EXPECT_FALSE(f.net->IsInterstitialReady("inter-unit")) << "50 s of play since the last one";
    f.Seconds(10.2f);
    EXPECT_TRUE(f.net->IsInterstitialReady("inter-unit"));
}
