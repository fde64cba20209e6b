/*
 * Enters the service components, from path following and the minimap to walking and the shoulder
 * camera, in the shared TypeRegistry. Each gets a string name equal to its class name; a component
 * missing from this list is not registered here.
 */
#include "platform/Registration.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/GuideEdge.h"
#include "platform/services/MinimapMarker.h"
#include "platform/services/MinimapPlan.h"
#include "platform/services/MinimapView.h"
#include "platform/services/PathFollower.h"
#include "platform/services/ShoulderCamera.h"
#include "platform/services/WalkCycle.h"
#include "platform/services/WalkController.h"

namespace ws {

void RegisterServiceTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<PathFollower>("PathFollower");
    r.Register<GuideTarget>("GuideTarget");
    r.Register<MinimapMarker>("MinimapMarker");
    r.Register<MinimapView>("MinimapView");
    r.Register<MinimapPlan>("MinimapPlan");
    r.Register<WalkController>("WalkController");
    r.Register<WalkCycle>("WalkCycle");
    r.Register<ShoulderCamera>("ShoulderCamera");
}

}  // namespace ws
