#pragma once
// The game's one contact with the ad networks. One AdsManager lives for the whole run and survives
// scene loads (the first one created wins). It starts the mediation network, keeps one interstitial
// and one rewarded ad loaded (reloading after each is closed or fails), shows them only when one is
// ready, and opens the store page and the more-games link.
//
// When the game lets an ad show (the game's rules, on top of the network's frequency cap):
// - grace: no splash ad and no interstitial until the player has completed `graceLevels` levels (the
//   stored highest open level is above it); the splash ad comes only at a launch after the grace;
// - at most one interstitial between the end of one level and the start of the next, whatever path
//   the player takes through the menus (mid-level ones, from the pause button, do not count);
// - none over a results panel: one asked for while it is up waits until the player leaves it, and
//   is shown then, before the next scene opens.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/adnetwork/AdNetwork.h"
#include "platform/core/Engine.h"

namespace ws {

// Raised once for every reward the network grants; subscribers are called in subscription order.
using CompleteRewarded = Signal<>;
using CompleteRewardedEvent = CompleteRewarded;  // the earlier name, kept for code written against it

class AdsManager : public Component {
public:
    std::string sdkKey;
    std::string moreFun;
    BannerPosition bannerPosition = BannerPosition::TopLeft;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    bool isRewardedUsed = true;
    std::string rewardedUnitId;
    std::string secondNetworkAppId;
    static CompleteRewarded OnRewardedVideoCompleted;

    // The live instance: the first AdsManager created (kept across scene loads); nullptr when there
    // is none.
    static AdsManager* Instance();

    void OnCreate() override;
    void OnDestroy() override;

    void Initialiaze();
    void LoadInterstitial();
    void LoadRewardedAd();
    void ShowInterstitial();
    bool isRewardedAvailable();
    void ShowRewarded();
    void ShowBanner();
    void HideBanner();
    void RateUs();
    void MoreFun();
    void ShowSplashAd();

    // ---- the game's rules for interstitials ----
    // Where a request comes from: the menus and the loading screen between two levels, or a level
    // being played (the pause button).
    enum class Moment { BetweenLevels, InLevel };
    // An interstitial under the rules above; a request they refuse is dropped (one over a results
    // panel is kept for when the player leaves it). Returns whether an ad came on screen.
    bool AskForInterstitial(Moment moment);
    // The play scene opened a level: the gap between two levels is over.
    void LevelStarted();
    // The level-complete or game-over panel came up: the level is over.
    void ResultsShown();
    // The player left the level or its results (Next, Replay, Main menu): an interstitial asked for
    // over the results is shown now. Returns whether an ad came on screen.
    bool LevelLeft();
    // True while the grace of the first levels holds.
    bool InGrace();

    // Mediation network handlers.
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const AdError& errorInfo);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const AdError& errorInfo, const AdInfo& adInfo);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const AdError& errorInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const AdError& errorInfo, const AdInfo& adInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward, const AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

    // The network this manager talks to: the world's, or one of its own when the app installed none.
    AdNetwork* network() const { return network_; }

    static void Describe(TypeBuilder<AdsManager>& t);

private:
    static Ref<AdsManager> _instance;
    void FillFromConfig();
    void Unregister();

    AdNetwork* network_ = nullptr;
    std::unique_ptr<AdNetwork> ownNetwork_;
    std::vector<std::function<void()>> unregister_;
    bool started_ = false;
    bool graceOverAtLaunch_ = false;
    bool inLevel_ = false;
    bool resultsUp_ = false;
    bool owed_ = false;                // asked for over the results; shown when the player leaves
    bool shownBetweenLevels_ = false;  // one was shown since the last level ended
};

}  // namespace ws
