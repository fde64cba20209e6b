#include "ads/SampleScene.h"

#include "ads/AdsManager.h"

namespace ws {

void SampleScene::OnEnable() {
    if (subscription_) return;
    subscription_ = AdsManager::OnRewardedVideoCompleted.Subscribe(*this, [this] {
        RunGuarded(this, "RewardComplete", [&] { RewardComplete(); });
    });
}

void SampleScene::OnDisable() {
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
