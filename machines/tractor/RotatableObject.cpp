/*
 * Adds up small turns on a node each frame, scaled by frame time, using rates that come in through
 * the registered fields.
 */
#include "machines/tractor/RotatableObject.h"

namespace ws {

void RotatableObject::OnFrame() {
    if (!(angleX > 0 || angleY > 0 || angleZ > 0)) return;
    // The rates are in radians but Rotate is given degrees: a rate of 1 over a 0.02 s frame
    // becomes about 1.15 degrees.
    const float dt = time().deltaTime * kRad2Deg;
    node().Rotate({0, angleY * dt, 0});
    node().Rotate({0, 0, angleX * dt});
    node().Rotate({angleZ * dt, 0, 0});
}

void RotatableObject::Describe(TypeBuilder<RotatableObject>& t) {
    using C = RotatableObject;
    t.Field("angleX", &C::angleX).Field("angleY", &C::angleY).Field("angleZ", &C::angleZ);
}

}  // namespace ws
