#include "machines/driving/VehicleReset.h"

#include <cmath>

#include "platform/core/DisplayName.h"
#include "platform/physics/DriveController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/UiText.h"

namespace ws {

namespace {
DriveController* Controlled(World& world) {
    for (DriveController* d : world.FindAll<DriveController>())
        if (d->canControl && d->IsActiveAndEnabled()) return d;
    return nullptr;
}
}  // namespace

bool VehicleReset::ResetVehicle() {
    DriveController* d = Controlled(world());
    if (!d) return false;
    SceneNode& v = d->node();
    // Upright on its heading: the forward direction flattened onto the ground (straight up or down
    // it keeps the heading it had about Y).
    Vec3 forward = v.rotation() * Vec3{0, 0, 1};
    forward.y = 0;
    const float yaw = forward.x * forward.x + forward.z * forward.z > 1e-6f
                          ? std::atan2(forward.x, forward.z) * kRad2Deg
                          : v.eulerAngles().y;
    v.SetPosition(v.position() + Vec3{0, lift, 0});
    v.SetRotation(Quat::Euler(0, yaw, 0));
    if (auto* body = v.GetComponent<PhysicsBody>()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    log().Line("Vehicle reset");
    onReset.Invoke();
    return true;
}

void VehicleReset::OnFrame() {
    SceneNode* b = Button.get();
    if (!b) return;
    // The vehicle in hand changes seldom: the one found last is checked each frame, and the scene is
    // searched (through every component) only once it no longer qualifies.
    DriveController* d = shown_.get();
    if (!d || !d->canControl || !d->IsActiveAndEnabled()) {
        shown_ = d = Controlled(world());
        if (UiText* label = MachineLabel.get(); label && d) label->SetText(DisplayName::Of(d->node()));
    }
    const bool any = d != nullptr;
    if (b->activeSelf() != any) b->SetActive(any);
}

void VehicleReset::Describe(TypeBuilder<VehicleReset>& t) {
    t.Field("Button", &VehicleReset::Button).Field("MachineLabel", &VehicleReset::MachineLabel).Field("lift", &VehicleReset::lift);
    t.Field("onReset", &VehicleReset::onReset);
    t.Method("ResetVehicle", &VehicleReset::Reset);
}

}  // namespace ws
