/*
 * Turns world positions into minimap positions and decides which markers and legend rows the map
 * shows. MinimapView::MapPoint does the conversion, MinimapMarks runs it for each shown marker,
 * and MinimapLegend builds its rows from that list. The results are in map units, so the drawing
 * code can scale them to its own square.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/wayfinding/MinimapMarker.h"
#include "platform/wayfinding/MinimapView.h"

namespace ws {

void MinimapMarker::Remove() { world().Destroy(*this); }

// The marker that came on last decides whom the map follows; going off does not give the former
// target back.
void MinimapMarker::OnEnable() {
    if (!followWhenShown) return;
    if (auto* view = world().FindFirst<MinimapView>()) view->SetTarget(&node());
}

void MinimapMarker::Describe(TypeBuilder<MinimapMarker>& t) {
    t.Field("icon", &MinimapMarker::icon);
    t.Field("color", &MinimapMarker::color);
    t.Field("size", &MinimapMarker::size);
    t.Field("rotateWithNode", &MinimapMarker::rotateWithNode);
    t.Field("followWhenShown", &MinimapMarker::followWhenShown);
    t.Field("kind", &MinimapMarker::kind);
    t.Method("Remove", &MinimapMarker::Remove);
}

std::vector<MinimapLegendRow> MinimapLegend(const std::vector<MinimapMark>& marks) {
    std::vector<MinimapLegendRow> rows;
    for (const MinimapMark& mark : marks) {
        const MinimapMarker& m = *mark.marker;
        if (mark.player) {
            // The player's marks come last in the list, so this row is inserted at the front to
            // head the legend. The test keeps a second player mark from adding another "You".
            if (rows.empty() || !rows.front().kind.empty() || rows.front().label != "You")
                rows.insert(rows.begin(), {"", "You", m.color, m.rotateWithNode});
            continue;
        }
        // A kind without a label would give a blank row, so it is left out like a plain dot.
        if (m.kind.empty() || !*MinimapKindLabel(m.kind)) continue;
        if (std::none_of(rows.begin(), rows.end(), [&](const MinimapLegendRow& r) { return r.kind == m.kind; }))
            rows.push_back({m.kind, MinimapKindLabel(m.kind), m.color, m.rotateWithNode});
    }
    return rows;
}

std::vector<MinimapMark> MinimapMarks(World& world, const MinimapView& map, float edge) {
    std::vector<MinimapMark> out, own;
    SceneNode* followed = map.followed();
    for (MinimapMarker* m : world.FindAll<MinimapMarker>()) {
        if (!m->shown()) continue;
        const Vec3 p = map.MapPoint(m->node().position());
        // A marker above or below the followed node in the scene tree also counts as the player's,
        // so it may sit on a child part.
        MinimapMark mark{m, p.x, p.y, false, followed && (&m->node() == followed || followed->IsDescendantOf(m->node()) ||
                                                            m->node().IsDescendantOf(*followed))};
        const float far = std::max(std::fabs(p.x), std::fabs(p.y));
        if (far > edge) {
            // Both coordinates shrink by the same factor, which keeps the direction: (2, 1) with
            // edge 0.92 becomes (0.92, 0.46).
            mark.x = p.x * edge / far;
            mark.y = p.y * edge / far;
            mark.onEdge = true;
        }
        (mark.player ? own : out).push_back(mark);
    }
    out.insert(out.end(), own.begin(), own.end());
    return out;
}

// Unknown kinds give an empty string and not null, because MinimapLegend reads the first
// character.
const char* MinimapKindLabel(const std::string& kind) {
    if (kind == "pickup") return "Pick up";
    if (kind == "drop") return "Drop here";
    if (kind == "goal") return "Go here";
    if (kind == "load") return "Load";
    return "";
}

Vec3 MinimapView::Centre() const {
    if (const SceneNode* a = anchor.get()) return a->position();
    const SceneNode* t = target.get();
    return t ? t->position() : Vec3{};
}

Vec3 MinimapView::MapPoint(Vec3 w) const {
    // May be null, but Rotates() is true only with a target, so the branch below can use it.
    SceneNode* t = target.get();
    Vec3 d = w - Centre();
    if (Rotates()) {
        // Into the target's heading frame: its forward becomes map up.
        const Vec3 f = t->forward();
        const float yaw = std::atan2(f.x, f.z);
        const float c = std::cos(yaw), s = std::sin(yaw);
        // A target facing +x has yaw 90 degrees, so a point 1 m ahead, (1, 0, 0), turns into z =
        // 1, which is up on the map.
        d = {d.x * c - d.z * s, d.y, d.x * s + d.z * c};
    }
    // A range of zero or less counts as 1 so the division stays valid. With range 60, a point 30 m
    // to the right lands at x = 0.5; height is dropped.
    const float r = range > 0 ? range : 1;
    return {d.x / r, d.z / r, 0};
}

bool MinimapView::InView(Vec3 w) const {
    const Vec3 p = MapPoint(w);
    return std::fabs(p.x) <= 1 && std::fabs(p.y) <= 1;
}

void MinimapView::Describe(TypeBuilder<MinimapView>& t) {
    t.Field("target", &MinimapView::target);
    t.Field("range", &MinimapView::range);
    t.Field("rotateWithTarget", &MinimapView::rotateWithTarget);
}

}  // namespace ws
