#include "flow/LoadingScene.h"

#include "ads/AdsManager.h"
#include "flow/FillBar.h"

namespace ws {

void LoadingScene::OnStart() {
    // The level's interstitial comes here, before the play scene's first frame, and the bar stands
    // still under it; it is dropped when one was already shown since the last level ended.
    if (AdsManager* ads = AdsManager::Instance()) ads->AskForInterstitial(AdsManager::Moment::BetweenLevels);
    StartRoutine(FillBarThenLoad(*this, load_img, "GamePlay", kSeconds));
}

}  // namespace ws
