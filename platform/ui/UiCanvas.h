#pragma once
// The root of a UI tree. Everything below a node with a UiCanvas is laid out in reference pixels on a
// canvas of referenceWidth x referenceHeight, scaled uniformly to fit the screen: the scale is
// min(screenW / referenceWidth, screenH / referenceHeight), and the canvas then covers the whole screen,
// so on a wider screen it is wider than the reference (edge-anchored elements stay at the edges).
// Canvases draw in sortOrder (then scene order); later ones are on top and are hit first.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class UiCanvas : public Component {
public:
    float referenceWidth = 1280;
    float referenceHeight = 720;
    int sortOrder = 0;

    static void Describe(TypeBuilder<UiCanvas>& t) {
        t.Field("referenceWidth", &UiCanvas::referenceWidth);
        t.Field("referenceHeight", &UiCanvas::referenceHeight);
        t.Field("sortOrder", &UiCanvas::sortOrder);
    }
};

}  // namespace ws
