#include "flow/FuelRange.h"

#include <cmath>
#include <limits>

#include "flow/Petrol.h"
#include "platform/physics/DriveController.h"
#include "platform/ui/UiImage.h"

namespace ws {

namespace {
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// The point of segment a-b nearest to p, and its distance.
float SegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    const float t = len2 > 0 ? Clamp01(Dot(p - a, ab) / len2) : 0.0f;
    return (p - (a + ab * t)).Magnitude();
}
}  // namespace

float FuelRange::RemainingRoute(Vec3 from) const {
    std::vector<Vec3> pts;
    for (const Ref<SceneNode>& r : route)
        if (SceneNode* n = r.get()) pts.push_back(Flat(n->position()));
    if (pts.empty()) return 0;
    const Vec3 p = Flat(from);
    if (pts.size() == 1) return (pts[0] - p).Magnitude();
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const float d = SegmentDistance(p, pts[i], pts[i + 1]);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    float left = (pts[best + 1] - p).Magnitude();
    for (size_t i = best + 2; i < pts.size(); ++i) left += (pts[i] - pts[i - 1]).Magnitude();
    return left;
}

void FuelRange::OnLateFrame() {
    Petrol& gauge = *petrol;
    DriveController& drive = *gauge.driveController;
    SceneNode& needle = *gauge.FuelNeedle;
    // Needle degrees per second are |trunc(km/h)| / 5 x 80 x factor; metres per second are km/h / 3.6.
    const float kmh = std::fabs(drive.CurrentSpeed());
    if (kmh >= 1) perMetre_ = std::trunc(kmh) / 5 * 80 * gauge.factor / (kmh / 3.6f);
    else if (perMetre_ < 0) perMetre_ = 16 * gauge.factor * 3.6f;
    const float now = SignedAngle(needle.eulerAngles().z);
    const float left = gauge.hasReached() ? 0 : RemainingRoute(drive.node().position());
    arrival_ = now + perMetre_ * left;
    if (SceneNode* m = mark.get()) {
        // Past empty the mark rests a little beyond the empty line, so it stays on the dial.
        m->SetEulerAngles({0, 0, std::min(arrival_, emptyAngle + 8)});
        if (UiImage* im = m->GetComponent<UiImage>()) im->color = reaches() ? okColor : shortColor;
    }
}

void FuelRange::Describe(TypeBuilder<FuelRange>& t) {
    using C = FuelRange;
    t.Field("petrol", &C::petrol).Field("route", &C::route).Field("mark", &C::mark);
    t.Field("okColor", &C::okColor).Field("shortColor", &C::shortColor).Field("emptyAngle", &C::emptyAngle);
}

}  // namespace ws
