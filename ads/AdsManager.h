#pragma once
// The game's one contact with the ad networks. One AdsManager lives for the whole run and survives
// scene loads (the first one created wins). It starts the mediation network, keeps one interstitial
// and one rewarded ad loaded (reloading after each is closed or fails), shows them only when one is
// ready, and opens the store page and the more-games link.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/adnetwork/AdNetwork.h"
#include "platform/core/Engine.h"

namespace ws {

// Raised once for every reward the network grants; subscribers are called in subscription order.
using CompleteRewardedEvent = Signal<>;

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
    static CompleteRewardedEvent OnRewardedVideoCompleted;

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
};

}  // namespace ws
