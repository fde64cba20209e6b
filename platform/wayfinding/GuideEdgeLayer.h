#pragma once
// The edge arrow in the window (GuideEdge): drawn over the world and the minimap, under the UI
// canvases; hidden while a panel covers the screen and in the "turn your phone" notice.
#include "platform/window/Window.h"

namespace ws {

class MinimapLayer;

class GuideEdgeLayer : public WindowLayer {
public:
    // `minimap` (may be null) tells where the map and its legend are, to keep clear of them.
    explicit GuideEdgeLayer(const MinimapLayer* minimap) : minimap_(minimap) {}
    void Draw(World& world, ImDrawList& list, float width, float height) override;

private:
    const MinimapLayer* minimap_;
};

}  // namespace ws
