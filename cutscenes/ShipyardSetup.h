#pragma once
// The shipyard level's hand-over: first the gantry crane (its panel, its camera, the minimap on it),
// then, once the hull section lies in its berth, the slider crane. The gantry's release button shows
// only while the hull hangs tied to the hook above the berth, so it can never be let go (and lose its
// tag for good) anywhere else.
#include "platform/core/Engine.h"

namespace ws {

class Connectable;

class ShipyardSetup : public Component {
public:
    Ref<SceneNode> Map;
    Ref<SceneNode> gantry;        // what the minimap follows in the first stage
    Ref<SceneNode> gantryPanel;
    Ref<SceneNode> gantryCam;
    Ref<Connectable> hook;
    Ref<SceneNode> releaseButton;
    Ref<SceneNode> arrow;         // over the hull where it waits; hidden once the hook has it
    Ref<SceneNode> hull;
    Ref<SceneNode> berth;
    Vec3 berthHalfSize{4, 0, 3};  // how far (X, Z) the hull's lifting point may be from the berth's middle
    Ref<SceneNode> sliderCrane;
    Ref<SceneNode> sliderPanel;
    Ref<SceneNode> sliderCam;
    int stage = 0;

    // Bound to the berth's relay: the hull is in; the slider crane takes over.
    void HullInBerth();

    void OnStart() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<ShipyardSetup>& t);
};

}  // namespace ws
