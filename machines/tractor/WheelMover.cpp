/*
 * Turns a node by one signed step about each axis whose flag is set.
 */
#include "machines/tractor/WheelMover.h"

namespace ws {

void WheelMover::OnFrame() {
    // direction is a plain factor, not just a sign: with turnSpeed 10, -1 gives -10, 0.5 gives 5
    // and 0 stops the turn.
    const float s = direction * turnSpeed;
    if (X) node().Rotate({s, 0, 0});
    if (Y) node().Rotate({0, s, 0});
    if (Z) node().Rotate({0, 0, s});
}

void WheelMover::Describe(TypeBuilder<WheelMover>& t) {
    using C = WheelMover;
    t.Field("turnSpeed", &C::turnSpeed).Field("X", &C::X).Field("Y", &C::Y).Field("Z", &C::Z);
    t.Field("direction", &C::direction);
}

}  // namespace ws
