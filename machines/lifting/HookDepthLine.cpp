/*
 * Measures the drop below the hook once per late frame and fits the guide and the readout to it.
 * OnLateFrame casts a ray down, keeps the first hit that is not the hook's own body, and hands the
 * outcome to Show before placing anything. Toggle only flips the flag and the label; the guide
 * itself follows at the next late frame.
 */
#include "machines/lifting/HookDepthLine.h"

#include <cstdio>

#include "machines/lifting/CraneAid.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace ws {

void HookDepthLine::OnStart() { ShowAidState(stateText, "DEPTH", on); }

void HookDepthLine::Toggle() {
    on = !on;
    ShowAidState(stateText, "DEPTH", on);
}

void HookDepthLine::Show(bool visible) {
    // Comparing first keeps SetActive from being called again every frame with the same value.
    if (line && line->activeSelf() != visible) line->SetActive(visible);
    if (readout && readout->node().activeSelf() != visible) readout->node().SetActive(visible);
}

void HookDepthLine::OnLateFrame() {
    auto* physics = world().Service<PhysicsWorld>();
    if (!on || !physics) {
        Show(false);
        return;
    }
    const Vec3 from = hook->position();
    const PhysicsBody* own = hook->GetComponentInParent<PhysicsBody>();
    bool found = false;
    // The first accepted hit ends the search, so the depth is that of the nearest surface as long
    // as the hits come ordered by distance.
    for (const RaycastHit& hit : physics->RaycastAll(from, Vec3::Down(), maxDepth, groundMask)) {
        if (own && hit.body == own) continue;
        depth_ = hit.distance;
        found = true;
        break;
    }
    Show(found);
    // With nothing in range depth_ keeps its last value, so depth() still reports the previous
    // measurement.
    if (!found) return;
    // The cylinder is placed by its middle: a hook at height 10 with depth 7.4 puts the centre at
    // 6.3, and a length of 7.4 then spans 10 down to 2.6.
    line->SetPosition(from + Vec3::Down() * (depth_ / 2));
    line->SetRotation(Quat::Identity());
    line->SetLocalScale({lineWidth, depth_, lineWidth});
    if (readout) {
        char text[32];
        std::snprintf(text, sizeof text, "Hook %.1f m", depth_);
        readout->SetText(text);
    }
}

void HookDepthLine::Describe(TypeBuilder<HookDepthLine>& t) {
    using C = HookDepthLine;
    t.Field("hook", &C::hook).Field("line", &C::line).Field("readout", &C::readout);
    t.Field("stateText", &C::stateText).Field("groundMask", &C::groundMask);
    t.Field("lineWidth", &C::lineWidth).Field("maxDepth", &C::maxDepth).Field("on", &C::on);
    t.Method("Toggle", &C::Toggle);
}

}  // namespace ws
