/*
 * Enters the wayfinding types in the shared TypeRegistry, each under its own class name, once
 * RegisterWayfindingTypes is called; until then this code registers none of them.
 */
#include "platform/Registration.h"
#include "platform/core/TypeRegistry.h"
#include "platform/wayfinding/GuideEdge.h"
#include "platform/wayfinding/MinimapMarker.h"
#include "platform/wayfinding/MinimapPlan.h"
#include "platform/wayfinding/MinimapView.h"

namespace ws {

void RegisterWayfindingTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<GuideTarget>("GuideTarget");
    r.Register<MinimapMarker>("MinimapMarker");
    r.Register<MinimapView>("MinimapView");
    r.Register<MinimapPlan>("MinimapPlan");
}

}  // namespace ws
