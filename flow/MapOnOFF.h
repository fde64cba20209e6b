#pragma once
// At the start of the play scene: takes control away from the three parked vehicles, hides the HUD
// and the map. Other components of the level switch them back on.
#include "platform/core/Engine.h"

namespace ws {

class MapOnOFF : public Component {
public:
    Ref<SceneNode> Map;
    Ref<SceneNode> crane;
    Ref<SceneNode> ambulance;
    Ref<SceneNode> firtruck;

    void OnStart() override;

    static void Describe(TypeBuilder<MapOnOFF>& t) {
        t.Field("Map", &MapOnOFF::Map);
        t.Field("crane", &MapOnOFF::crane);
        t.Field("ambulance", &MapOnOFF::ambulance);
        t.Field("firtruck", &MapOnOFF::firtruck);
    }
};

}  // namespace ws
