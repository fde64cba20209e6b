#include "ads/AdsManager.h"
#include "ads/SampleScene.h"
#include "app/GameTypes.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

void RegisterAdsTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<AdsManager>("AdsManager");
    r.Register<SampleScene>("SampleScene");
}

}  // namespace ws
