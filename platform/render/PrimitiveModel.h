#pragma once
// Places one of the machines built from primitives (PrimitiveModels.h) under its node, so a scene
// file can stand a recognisable excavator, dump truck, mixer, fire truck, bulldozer, road roller, ambulance, bus or mobile crane wherever it needs one
// before real models exist. The model is built once, when the component is created; its joints are
// ordinary child nodes ("Body/Boom/Stick/Bucket", "DumpBody", "Drum", "Ladder/Lift", ...).
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

enum class PrimitiveModelKind {
    Excavator = 0, Truck = 1, Mixer = 2, FireTruck = 3, Bulldozer = 4, RoadRoller = 5, Ambulance = 6, Bus = 7, MobileCrane = 8
};

class PrimitiveModel : public Component {
public:
    PrimitiveModelKind model = PrimitiveModelKind::Excavator;

    void OnCreate() override;

    static void Describe(TypeBuilder<PrimitiveModel>& t) {
        t.Field("model", &PrimitiveModel::model, {{"Excavator", 0}, {"Truck", 1}, {"Mixer", 2}, {"FireTruck", 3}, {"Bulldozer", 4},
                                                       {"RoadRoller", 5}, {"Ambulance", 6}, {"Bus", 7}, {"MobileCrane", 8}});
    }

private:
    bool built_ = false;
};

}  // namespace ws
