#pragma once
// Rectangle layout of a UI node, in reference pixels of its canvas, y up, origin at the bottom-left of
// the parent's rectangle (the canvas for a top-level element).
//
//   anchor box  = parent.min + anchorMin * parent.size  ..  parent.min + anchorMax * parent.size
//   size of me  = (anchor box size) + size      (point anchors: just `size`; stretched: size adds)
//   pivot point = anchor box min + pivot * (anchor box size) + offset
//   my min      = pivot point - pivot * (size of me)
//
// Only x and y of each vector are used (scene files may write two numbers). A UI node without a
// UiRect fills its parent's rectangle.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class UiRect : public Component {
public:
    Vec3 anchorMin{0.5f, 0.5f, 0};
    Vec3 anchorMax{0.5f, 0.5f, 0};
    Vec3 pivot{0.5f, 0.5f, 0};
    Vec3 size{100, 100, 0};
    Vec3 offset{0, 0, 0};

    static void Describe(TypeBuilder<UiRect>& t) {
        t.Field("anchorMin", &UiRect::anchorMin);
        t.Field("anchorMax", &UiRect::anchorMax);
        t.Field("pivot", &UiRect::pivot);
        t.Field("size", &UiRect::size);
        t.Field("offset", &UiRect::offset);
    }
};

}  // namespace ws
