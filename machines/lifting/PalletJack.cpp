/*
 * Raises and lowers the lifter in fixed steps from two button flags and one axis. The pointer
 * handlers only store flags, and OnPhysicsStep acts on them for as long as they stay set.
 */
#include "machines/lifting/PalletJack.h"

namespace ws {

void PalletJack::Move(float direction) {
    // At the default speed of 2 and a step of 0.02 s, one call moves the lifter by 0.04.
    lifter->Translate(Vec3{0, direction, 0} * (time().fixedDeltaTime * moveSpeed), Space::Self);
}

void PalletJack::OnPhysicsStep() {
    StateHand = AxisState(input().GetAxis("PalletHand"));
    // Every test reads the lifter afresh, before the move it guards.
    if (moveUp) {
        // Logs the world height, while the stops below compare the local one, so the two can
        // differ.
        log().Line(fmt::format("Lifter y: {}", lifter->position().y));
        // Leaves the whole step, so neither the down button nor the axis acts while up is held at
        // the top.
        if (lifter->localPosition().y >= kTopStop) return;
        Move(+1);
    }
    if (moveDown) {
        log().Line(fmt::format("Lifter y: {}", lifter->position().y));
        if (lifter->localPosition().y <= kBottomStop) return;
        Move(-1);
    }
    if (StateHand == -1 && lifter->localPosition().y > minHand) Move(-1);
    if (StateHand == 1 && lifter->localPosition().y < maxHand) Move(+1);
}

void PalletJack::Describe(TypeBuilder<PalletJack>& t) {
    using C = PalletJack;
    t.Field("lifter", &C::lifter).Field("moveSpeed", &C::moveSpeed).Field("StateHand", &C::StateHand);
    t.Field("minHand", &C::minHand).Field("maxHand", &C::maxHand);
    t.Method("UpPointerDown", &C::UpPointerDown).Method("UpPointerUp", &C::UpPointerUp);
    t.Method("DownPointerDown", &C::DownPointerDown).Method("DownPointerUp", &C::DownPointerUp);
}

}  // namespace ws
