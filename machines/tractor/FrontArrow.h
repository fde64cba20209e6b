#pragma once
// The tractor's front loader: the "Lifter" axis raises and lowers the lift arm, the "Bucket" axis tilts
// the tool plate, and the tool carrier is counter-rotated with the arm so the tool keeps its attitude.
// Only a full deflection (exactly -1 or +1) moves anything, and a move that would leave its range is
// refused, so a joint stops short of its limit and never passes it. The hydraulic sound rises in pitch
// while something moves; the five cylinders follow the arm after every frame.
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"

namespace ws {

class FrontArrow : public Component {
public:
    KeyCode KeyFOR1, KeyAB1, KeyFOR2, KeyAB2;
    Ref<SceneNode> Det;
    Ref<SceneNode> arm;
    Ref<SceneNode> plate;
    float armSpeed = 0;
    float plateSpeed = 0;
    float minArmAngle = 0, maxArmAngle = 0;
    float minPlateAngle = 0, maxPlateAngle = 0;
    Ref<SceneNode> Pis1T, Pis2T, Pis1J, Pis2J, Pis1K, Pis2K, Pis1H, Pis2H, Pis1C, Pis2C;
    Ref<SoundSource> audioF;

    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    static void Describe(TypeBuilder<FrontArrow>& t);

    // The stored angles the joints are written from (they start as the engine reports the nodes').
    Vec3 storedArm() const { return armRot; }
    Vec3 storedPlate() const { return plateRot; }
    Vec3 storedCarrier() const { return DetRot; }

private:
    Vec3 armRot{}, plateRot{}, DetRot{};
};

}  // namespace ws
