/*
 * Blends roller toward the rotation other held before this step, then rebuilds other from wheel
 * for the next one.
 */
#include "machines/earthmoving/RoadRoller.h"

namespace ws {

void RoadRoller::OnPhysicsStep() {
    roller->SetRotation(Nlerp(roller->rotation(), other->rotation(), time().fixedDeltaTime));
    working_ = Quat{0, wheel->rotation().y, 0, other->rotation().w};
    // The y and w parts come from different rotations, so their combined length need not be 1.
    other->SetRotation(working_.Normalized());
}

void RoadRoller::Describe(TypeBuilder<RoadRoller>& t) {
    t.Field("wheel", &RoadRoller::wheel).Field("roller", &RoadRoller::roller).Field("other", &RoadRoller::other);
}

}  // namespace ws
