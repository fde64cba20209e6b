#pragma once
// Where the player put the on-screen controls. Each group of controls (ControlSlot `group`) has an
// offset in canvas pixels and a size (a factor), and the whole arrangement can be mirrored left to
// right (the wheel and pedals on the right, the machine's buttons on the left). The layout is applied
// when the UI is laid out, so drawing and touching always agree, and the scene's own rectangles stay
// as their authors wrote them.
//
// A group grows from its corner of the screen (the corner of its bounding box nearest the screen's
// edge), then moves by its offset, then is mirrored; a group that would leave the canvas is pushed
// back inside it, so a layout made on a wide screen stays reachable on a narrower one.
//
// The layout is kept in the world's settings store beside the player's progress: "controls.mirror"
// (0/1) and, per group, "controls.<group>.x", ".y" (canvas pixels) and ".size" (percent). Every change
// is flushed at once (a drag is flushed when the finger lifts); values out of range read as the
// nearest allowed one.
//
// While `editing` is set the window's pointers move groups instead of pressing their controls.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiLayout.h"

namespace ws {

class World;

class ControlLayout {
public:
    struct Placement {
        float x = 0, y = 0;  // canvas pixels, before mirroring
        float size = 1;
    };
    static constexpr float kMinSize = 0.6f, kMaxSize = 1.6f, kMaxOffset = 4000;

    // The world's layout, read from its settings store at first use (the game makes it at start;
    // the UI lays out a world without one as its scenes say).
    static ControlLayout& Of(World& world);
    explicit ControlLayout(World& world);

    bool mirrored() const { return mirrored_; }
    void SetMirrored(bool on);
    Placement placement(std::string_view group) const;
    // Moves a group by (dx, dy) canvas pixels as seen on the screen (y up), mirrored or not. Not
    // flushed: call Save() when the drag ends.
    void Move(std::string_view group, float dx, float dy);
    // Multiplies a group's size (kept between kMinSize and kMaxSize), and saves.
    void Resize(std::string_view group, float factor);
    // Back to the scene's own layout: the stored keys are erased and the store flushed.
    void Reset();
    // Writes every value and flushes the store.
    void Save();

    // Moves, resizes and mirrors the elements of every group (and everything under them) in place.
    void Apply(std::vector<UiElement>& elements, UiScreen screen);

    // Layout editing (the settings panel's "Move controls"): pointers drag groups; `selected` is the
    // group last touched, the one the size buttons change.
    bool editing = false;
    std::string selected;

private:
    World& world_;
    bool mirrored_ = false;
    std::map<std::string, Placement, std::less<>> groups_;
};

}  // namespace ws
