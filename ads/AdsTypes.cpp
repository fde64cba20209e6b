/*
 * Ties AdsManager and SampleScene to the name strings by which the registry finds them.
 */
#include "ads/AdsManager.h"
#include "ads/SampleScene.h"
#include "ads/AdsTypes.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

void RegisterAdsTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<AdsManager>("AdsManager");
    r.Register<SampleScene>("SampleScene");
}

}  // namespace ws
