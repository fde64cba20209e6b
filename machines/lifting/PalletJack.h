#pragma once
// The lifter of the pallet jack. Two held buttons move it between fixed stops and log its height while
// held; the "PalletHand" axis, at full deflection only, moves it between the scene's limits. Both kinds
// of input act in the same physics step, the buttons first; a button at its stop ends the step there.
#include "platform/core/Engine.h"

namespace ws {

class PalletJack : public Component {
public:
    // Local Y of the lifter at which the up and down buttons stop.
    static constexpr float kTopStop = 2.2f;
    static constexpr float kBottomStop = -0.2f;

    Ref<SceneNode> lifter;
    float moveSpeed = 2;
    int StateHand = 0;
    float minHand = 0, maxHand = 0;

    void UpPointerDown() { moveUp = true; }
    void UpPointerUp() { moveUp = false; }
    void DownPointerDown() { moveDown = true; }
    void DownPointerUp() { moveDown = false; }

    void OnPhysicsStep() override;
    static void Describe(TypeBuilder<PalletJack>& t);

private:
    // Moves the lifter along its own up axis by one step of `direction` (+1 raises, -1 lowers).
    void Move(float direction);

    bool moveUp = false;
    bool moveDown = false;
};

}  // namespace ws
