#include "ads/AdsManager.h"
#include "app/GameTypes.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

void RegisterAdsTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<AdsManager>("AdsManager");
}

}  // namespace ws
