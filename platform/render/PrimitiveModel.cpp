/*
 * Switches on the component's kind and lets the matching builder fill the component's own node
 * with parts.
 */
#include "platform/render/PrimitiveModel.h"

#include "platform/core/SceneNode.h"
#include "platform/render/PrimitiveModels.h"

namespace ws {

void PrimitiveModel::OnCreate() {
    // The flag goes up before anything is built, so a repeated call adds no second set of parts;
    // changing `model` afterwards leaves the first machine standing.
    if (built_) return;
    built_ = true;
    switch (model) {
    case PrimitiveModelKind::Excavator: BuildExcavatorInto(node()); break;
    case PrimitiveModelKind::Truck: BuildTruckInto(node()); break;
    case PrimitiveModelKind::Mixer: BuildMixerInto(node()); break;
    case PrimitiveModelKind::FireTruck: BuildFireTruckInto(node()); break;
    case PrimitiveModelKind::Bulldozer: BuildBulldozerInto(node()); break;
    case PrimitiveModelKind::RoadRoller: BuildRoadRollerInto(node()); break;
    case PrimitiveModelKind::Ambulance: BuildAmbulanceInto(node()); break;
    case PrimitiveModelKind::Bus: BuildBusInto(node()); break;
    case PrimitiveModelKind::MobileCrane: BuildMobileCraneInto(node()); break;
    }
}

}  // namespace ws
