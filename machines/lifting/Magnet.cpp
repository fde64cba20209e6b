#include "machines/lifting/Magnet.h"

#include "platform/physics/PhysicsBody.h"

namespace ws {

void Magnet::OnStart() {
    trans = &node();
    rb = node().GetComponent<PhysicsBody>();
}

void Magnet::OnFrame() {
    if (!trans) return;
    const Vec3 pull = magnet->position() - trans->position();
    if (pull.Magnitude() < distance) rb->AddForce(pull * (forceFactor * time().smoothDeltaTime), ForceMode::Force);
}

void Magnet::Describe(TypeBuilder<Magnet>& t) {
    using C = Magnet;
    t.Field("magnet", &C::magnet).Field("forceFactor", &C::forceFactor).Field("distance", &C::distance);
    t.Field("rb", &C::rb).Field("tag_hook", &C::tag_hook);
}

}  // namespace ws
