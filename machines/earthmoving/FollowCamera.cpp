/*
 * Places the camera late in each frame, either at a fixed viewpoint or trailing the target. When
 * trailing, it smooths the heading first, then reads the player's input, and builds the rotation
 * from both. The position follows from that rotation, the aim point and the zoomed distance,
 * shortened where a ray hits scenery. The player's yaw is kept apart from the smoothed heading so
 * that neither feeds into the other.
 */
#include "machines/earthmoving/FollowCamera.h"

#include "machines/earthmoving/FollowView.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace ws {

// With two viewpoints the index runs 0, 1, 2, 0; with an empty list it returns to 0 at once.
void FollowCamera::CameraSwitch() {
    ++Switch;
    if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

// A drag is already a displacement, so only the stick, which is a rate, is multiplied by the frame
// time. Unscaled time keeps looking around independent of the game's time scale.
void FollowCamera::LookAround(float pitchNow) {
    const InputAxes& in = input();
    const float dragX = in.GetAxis("Mouse X"), dragY = in.GetAxis("Mouse Y");
    const float stickX = in.GetAxis("Camera X"), stickY = in.GetAxis("Camera Y");
    const float real = time().unscaledDeltaTime;
    const float yaw = dragX * orbitSpeed + stickX * stickOrbitSpeed * real;
    const float pitch = -dragY * orbitSpeed - stickY * stickOrbitSpeed * real;
    if (yaw != 0 || pitch != 0) {
        // Wrapping to -180..180 makes the view ease back the short way round.
        orbitYaw_ = std::remainder(orbitYaw_ + yaw, 360.0f);
        // The limits apply to the total pitch: with pitchNow 20 and limits 5 and 70, the offset
        // stays within -15..50.
        orbitPitch_ = Clamp(orbitPitch_ + pitch, minPitch - pitchNow, maxPitch - pitchNow);
        sinceDrag_ = 0;
    } else {
        sinceDrag_ += real;
        if (sinceDrag_ >= orbitReturnDelay) {
            // Eases back behind the target: most of the way in about a second.
            const float keep = std::exp(-3.0f * real);
            orbitYaw_ *= keep;
            orbitPitch_ *= keep;
            // Exponential decay alone would only approach zero, so small remainders are cut off.
            if (std::fabs(orbitYaw_) < 0.01f) orbitYaw_ = 0;
            if (std::fabs(orbitPitch_) < 0.01f) orbitPitch_ = 0;
        }
    }
    // Zoom steps multiply, so one unit in and one out cancel unless clamped: 1 to 0.9 and back to
    // 1.
    if (const float wheel = in.GetAxis("Mouse ScrollWheel"); wheel != 0)
        zoom_ = Clamp(zoom_ * std::pow(0.9f, wheel), minZoom, maxZoom);
}

void FollowCamera::OnLateFrame() {
    SceneNode& cam = node();
    const float dt = time().deltaTime;
    if (Switch > 0) {
        // Position jumps while rotation eases; orbit and zoom stay frozen, because LookAround is
        // not reached.
        SceneNode& view = cameraSwitchView.at(static_cast<size_t>(Switch - 1)).Need();
        cam.SetPosition(view.position());
        cam.SetRotation(Nlerp(cam.rotation(), view.rotation(), Clamp01(5.0f * dt)));
        return;
    }
    SceneNode* t = target.get();
    if (!t) return;
    // A machine that says how it is best watched is trailed that way.
    float trail = distance, aimHeight = height, pitch = Angle, side = 0;
    if (const auto* view = t->GetComponent<FollowView>(); view && view->enabled()) {
        trail = view->distance;
        aimHeight = view->height;
        pitch = view->Angle;
        side = view->side;
    }
    // The trailing heading is smoothed without the player's own turn, which is added on top.
    float heading = SmoothDampAngle(cam.eulerAngles().y - appliedYaw_, t->eulerAngles().y, yVelocity, smooth, dt);
    LookAround(pitch);
    appliedYaw_ = orbitYaw_;
    cam.SetEulerAngles({pitch + orbitPitch_, heading + orbitYaw_, 0});
    Vec3 back = cam.rotation() * Vec3::Back();
    Vec3 aim = t->position() + Vec3{0, aimHeight, 0};
    if (side != 0) {
        Vec3 right = t->rotation() * Vec3::Right();
        right.y = 0;
        // A target lying on its side can have a vertical right axis, which flattens to nothing;
        // the side offset is then skipped.
        if (right.SqrMagnitude() > 1e-6f) aim += right.Normalized() * side;
    }
    const float reach = trail * zoom_;
    float d = reach;
    if (lineOfSightMask.bits != 0)
        if (auto* physics = world().Service<PhysicsWorld>()) {
            RaycastHit hit;
            // The ray runs from the aim point out toward the camera, so the hit distance directly
            // replaces the trailing distance.
            if (physics->Raycast(aim, back, reach, hit, lineOfSightMask)) d = hit.distance;
        }
    cam.SetPosition(aim + back * d);
}

void FollowCamera::Describe(TypeBuilder<FollowCamera>& t) {
    using C = FollowCamera;
    t.Field("target", &C::target).Field("smooth", &C::smooth).Field("distance", &C::distance);
    t.Field("height", &C::height).Field("Angle", &C::Angle).Field("cameraSwitchView", &C::cameraSwitchView);
    t.Field("lineOfSightMask", &C::lineOfSightMask);
    t.Field("orbitSpeed", &C::orbitSpeed).Field("stickOrbitSpeed", &C::stickOrbitSpeed);
    t.Field("orbitReturnDelay", &C::orbitReturnDelay).Field("minPitch", &C::minPitch).Field("maxPitch", &C::maxPitch);
    t.Field("minZoom", &C::minZoom).Field("maxZoom", &C::maxZoom);
    t.Method("CameraSwitch", &C::CameraSwitch);
}

}  // namespace ws
