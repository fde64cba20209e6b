/*
 * Keeps the player's offset and size per control group plus one mirror flag, loads them from the
 * settings store on construction and rewrites element rectangles from them. Edits change the
 * values in memory, and Save writes them all back as whole numbers. Apply collects each group's
 * slots with the elements below them, then puts the whole group through one transform so its
 * controls keep their arrangement. Offsets are held unmirrored, so each place that takes in a
 * screen movement flips x while mirrored.
 */
#include "platform/ui/ControlLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/World.h"
#include "platform/ui/ControlSlot.h"

namespace ws {

namespace {
constexpr const char* kMirrorKey = "controls.mirror";
std::string GroupKey(std::string_view group, const char* what) { return "controls." + std::string(group) + "." + what; }
}  // namespace

ControlLayout& ControlLayout::Of(World& world) {
    return world.services().Get<ControlLayout>([&] { return std::make_shared<ControlLayout>(world); });
}

ControlLayout::ControlLayout(World& world) : world_(world) {
    const SettingsStore& s = world.services().settings();
    mirrored_ = s.GetInt(kMirrorKey, 0) == 1;
    // Every stored group, whatever its name: a group no control uses today keeps its place.
    const std::string prefix = "controls.";
    for (const auto& [key, value] : s.values()) {
        if (key.rfind(prefix, 0) != 0 || key == kMirrorKey) continue;
        // Split at the last dot, so a group name may contain dots: "controls.left.pad.x" gives
        // group "left.pad" and value "x".
        const size_t dot = key.rfind('.');
        // Turns away keys without a group name, such as "controls.x" or "controls..x".
        if (dot <= prefix.size()) continue;
        const std::string group = key.substr(prefix.size(), dot - prefix.size()), what = key.substr(dot + 1);
        Placement& p = groups_[group];
        const float v = static_cast<float>(value);
        // Sizes are stored as percent: 120 reads as 1.2, and 300 is held to 1.6.
        if (what == "x") p.x = std::clamp(v, -kMaxOffset, kMaxOffset);
        else if (what == "y") p.y = std::clamp(v, -kMaxOffset, kMaxOffset);
        else if (what == "size") p.size = std::clamp(v / 100, kMinSize, kMaxSize);
    }
}

void ControlLayout::SetMirrored(bool on) {
    mirrored_ = on;
    Save();
}

ControlLayout::Placement ControlLayout::placement(std::string_view group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? Placement{} : it->second;
}

void ControlLayout::Move(std::string_view group, float dx, float dy) {
    auto it = groups_.find(group);
    if (it == groups_.end()) it = groups_.emplace(std::string(group), Placement{}).first;
    Placement& p = it->second;
    // Mirrored, a drag of 10 to the right is stored as -10, which Apply flips back into a move to
    // the right.
    p.x = std::clamp(p.x + (mirrored_ ? -dx : dx), -kMaxOffset, kMaxOffset);
    p.y = std::clamp(p.y + dy, -kMaxOffset, kMaxOffset);
}

void ControlLayout::Resize(std::string_view group, float factor) {
    auto it = groups_.find(group);
    if (it == groups_.end()) it = groups_.emplace(std::string(group), Placement{}).first;
    it->second.size = std::clamp(it->second.size * factor, kMinSize, kMaxSize);
    Save();
}

void ControlLayout::Reset() {
    SettingsStore& s = world_.services().settings();
    // The keys are gathered first so that nothing is deleted during the walk over the store's
    // values. Groups no control uses are erased too.
    std::vector<std::string> keys;
    for (const auto& [key, value] : s.values())
        if (key.rfind("controls.", 0) == 0) keys.push_back(key);
    for (const std::string& k : keys) s.DeleteKey(k);
    s.Flush();
    mirrored_ = false;
    groups_.clear();
}

void ControlLayout::Save() {
    SettingsStore& s = world_.services().settings();
    s.SetInt(kMirrorKey, mirrored_ ? 1 : 0);
    for (const auto& [group, p] : groups_) {
        // Rounding loses fractions on reload: an offset of 12.6 comes back as 13, a size of 1.234
        // as 1.23.
        s.SetInt(GroupKey(group, "x"), static_cast<int>(std::lround(p.x)));
        s.SetInt(GroupKey(group, "y"), static_cast<int>(std::lround(p.y)));
        s.SetInt(GroupKey(group, "size"), static_cast<int>(std::lround(p.size * 100)));
    }
    s.Flush();
}

void ControlLayout::Apply(std::vector<UiElement>& elements, UiScreen screen) {
    // Each group's controls: the slot elements and how many elements below each one follow it.
    struct Member {
        size_t index, count;
    };
    std::map<std::string, std::vector<Member>, std::less<>> members;
    for (size_t i = 0; i < elements.size(); ++i) {
        const ControlSlot* slot = elements[i].node->GetComponent<ControlSlot>();
        if (!slot || !slot->enabled() || slot->group.empty() || !elements[i].canvas) continue;
        // Counts on the list holding a node's descendants directly after it; the run ends at the
        // first element that isn't one.
        size_t end = i + 1;
        while (end < elements.size() && elements[end].node->IsDescendantOf(*elements[i].node)) ++end;
        members[slot->group].push_back({i, end - i});
        i = end - 1;  // a slot inside another control moves with it
    }
    for (auto& [group, list] : members) {
        const Placement p = placement(group);
        // An untouched group is left exactly as laid out, without the push back inside the canvas.
        if (!mirrored_ && p.x == 0 && p.y == 0 && p.size == 1) continue;
        // The first member's canvas stands for the whole group.
        const UiElement& first = elements[list.front().index];
        const UiBox canvas = UiLayout::CanvasRect(*first.canvas, screen);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Member& m : list) {
            const UiBox& r = elements[m.index].canvasRect;
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
        }
        // The group grows from its own corner of the screen.
        const float ox = (x0 + x1) / 2 < canvas.x + canvas.w / 2 ? x0 : x1;
        const float oy = (y0 + y1) / 2 < canvas.y + canvas.h / 2 ? y0 : y1;
        auto place = [&](UiBox r) {
            // Scaled about the corner, then moved. A group from x 100 to 300 on the left side at
            // size 1.5 keeps its left edge at 100 and reaches 400.
            r = {ox + (r.x - ox) * p.size + p.x, oy + (r.y - oy) * p.size + p.y, r.w * p.size, r.h * p.size};
            // On a canvas 1920 wide starting at 0, a box at 100 with width 200 lands at 1620,
            // leaving the same 100 on the other side.
            if (mirrored_) r.x = canvas.x + canvas.w - (r.x - canvas.x) - r.w;
            return r;
        };
        // Pushed back inside the canvas as a whole.
        const UiBox box = place({x0, y0, x1 - x0, y1 - y0});
        auto inside = [](float lo, float len, float min, float span) {
            // A box too long for the canvas is lined up with the low edge. Otherwise, 200 long at
            // 1800 on a span of 1920 gives a shift of -80.
            if (len >= span || lo < min) return min - lo;
            return lo + len > min + span ? min + span - (lo + len) : 0.0f;
        };
        const float sx = inside(box.x, box.w, canvas.x, canvas.w), sy = inside(box.y, box.h, canvas.y, canvas.h);
        if (editing && (sx != 0 || sy != 0)) {
            // While the player drags, the stored offset follows what is shown, so dragging back
            // moves the group at once.
            Placement& q = groups_[group];
            // The push is in screen direction, so it is flipped for storage. p is a copy taken
            // earlier, so this call doesn't count the push twice.
            q.x += mirrored_ ? -sx : sx;
            q.y += sy;
        }
        for (const Member& m : list)
            for (size_t j = m.index; j < m.index + m.count; ++j) {
                UiElement& e = elements[j];
                UiBox r = place(e.canvasRect);
                r.x += sx;
                r.y += sy;
                e.canvasRect = r;
                // Scale and rectangle are changed in place, so Apply needs freshly laid-out
                // elements; a second run over the same list would add the layout again.
                e.scale *= p.size;
                e.screenRect = UiLayout::ToScreen(*e.canvas, screen, r);
            }
    }
}

}  // namespace ws
