/*
 * Passes each button's request to the live AdsManager and does nothing when there is none.
 * Interstitials go to ShowInterstitial directly, so the game's grace and gap rules do not apply to
 * them. Rewards come back through the manager's static signal, which is subscribed while the
 * screen is enabled.
 */
#include "ads/SampleScene.h"

#include "ads/AdsManager.h"
#include "platform/adnetwork/AdNetwork.h"

namespace ws {

// The test screen shows each kind of ad on demand, so the network's frequency cap is lifted while it
// is open.
void SampleScene::OnEnable() {
    if (auto* net = world().Service<AdNetwork>()) net->SetFrequencyCapLifted(true);
    if (subscription_) return;
    subscription_ = AdsManager::OnRewardedVideoCompleted.Subscribe(*this, [this] {
        RunGuarded(this, "RewardComplete", [&] { RewardComplete(); });
    });
}

void SampleScene::OnDisable() {
    if (auto* net = world().Service<AdNetwork>()) net->SetFrequencyCapLifted(false);
    // A subscription_ of 0 means none is held, so OnDestroy can run this again after a disable
    // without removing twice.
    if (!subscription_) return;
    AdsManager::OnRewardedVideoCompleted.Remove(subscription_);
    subscription_ = 0;
}

void SampleScene::OnGui() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowSplashAd();
}

void SampleScene::RewardComplete() {
    ++countReward;
    rewardText->SetText(std::to_string(countReward));
}

void SampleScene::ShowAdBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void SampleScene::ShowInterstitial() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

void SampleScene::ShowRewarded() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewarded();
}

}  // namespace ws
