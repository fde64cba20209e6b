#pragma once
// The shipyard level's hand-overs: first the gantry crane (its panel, its camera, the minimap on it);
// once the hull section lies in its berth, the slider crane; once the slider crane's gangway lands
// on the hull's deck, the quay's jib crane, whose magnet sets the hatch cover on the cargo hatch.
// Each crane is switched off when its turn ends, so the keys and sticks it shares with the next one
// move only the crane in use. The gantry's release button shows only while the hull hangs tied to
// the hook above the berth, so it can never be let go (and lose its tag for good) anywhere else.
#include "platform/core/Engine.h"

namespace ws {

class Connectable;
class CraneControll;
class Magnet;
class MobileCran;
class ShipBuildingCrane;

class ShipyardSetup : public Component {
public:
    Ref<SceneNode> Map;
    Ref<SceneNode> gantry;        // what the minimap follows in the first stage
    Ref<ShipBuildingCrane> gantryCrane;
    Ref<SceneNode> gantryPanel;
    Ref<SceneNode> gantryCam;
    Ref<Connectable> hook;
    Ref<SceneNode> releaseButton;
    Ref<SceneNode> arrow;         // over the hull where it waits; hidden once the hook has it
    Ref<SceneNode> hull;
    Ref<SceneNode> berth;
    Vec3 berthHalfSize{4, 0, 3};  // how far (X, Z) the hull's lifting point may be from the berth's middle
    Ref<SceneNode> sliderCrane;
    Ref<CraneControll> sliderControl;
    Ref<SceneNode> sliderPanel;
    Ref<SceneNode> sliderCam;
    Ref<MobileCran> jibCrane;
    Ref<SceneNode> jibPanel;
    Ref<SceneNode> jibCam;
    Ref<Magnet> cover;            // the hatch cover's hold on the jib crane's magnet
    Ref<SceneNode> coverArrow;    // over the cover where it waits; hidden while the magnet holds it
    int stage = 0;

    // Bound to the berth's relay: the hull is in; the slider crane takes over.
    void HullInBerth();
    // Bound to the deck's relay: the gangway is on the deck; the jib crane takes over.
    void GangwayDocked();

    void OnStart() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<ShipyardSetup>& t);
};

}  // namespace ws
