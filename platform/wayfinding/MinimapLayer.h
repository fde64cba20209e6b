#pragma once
// The minimap in the window: the top-down view around the first active MinimapView's target in the
// top-right corner, with the shown MinimapMarkers over it. The app adds it to the window below the UI.
#include "platform/ui/UiLayout.h"
#include "platform/window/Window.h"

namespace ws {

class MinimapLayer : public WindowLayer {
public:
    void DrawPixels(World& world, Renderer& renderer, int width, int height) override;
    void Draw(World& world, ImDrawList& list, float width, float height) override;
    // What the map and its legend covered in the last frame, window points (empty when no map).
    UiBox Covered() const { return covered_; }

private:
    Renderer* renderer_ = nullptr;
    bool drawn_ = false;             // this frame has a map
    float x_ = 0, y_ = 0, size_ = 0;  // its square in frame pixels
    int frameWidth_ = 1;
    UiBox covered_;
};

}  // namespace ws
