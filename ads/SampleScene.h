#pragma once
// The ad test screen: buttons that show each kind of ad, and a counter of granted rewards.
#include "platform/core/Engine.h"
#include "platform/ui/UiText.h"

namespace ws {

class SampleScene : public Component {
public:
    Ref<UiText> rewardText;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void OnGui() override;

    void RewardComplete();
    void ShowAdBanner();
    void ShowInterstitial();
    void ShowRewarded();

    int rewards() const { return countReward; }

    static void Describe(TypeBuilder<SampleScene>& t) {
        t.Field("rewardText", &SampleScene::rewardText);
        t.Field("countReward", &SampleScene::countReward);
        t.Method("RewardComplete", &SampleScene::RewardComplete);
        t.Method("ShowAdBanner", &SampleScene::ShowAdBanner);
        t.Method("ShowInterstitial", &SampleScene::ShowInterstitial);
        t.Method("ShowRewarded", &SampleScene::ShowRewarded);
    }

private:
    int countReward = 0;
    int subscription_ = 0;
};

}  // namespace ws
