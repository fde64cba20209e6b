#pragma once
// Draws the rope simulated on this node as a chain of thin round strands, one along each link, so it
// bends and swings with the links. Links made later (paying out) get their strand at the next frame.
#include "platform/core/Engine.h"

namespace ws {

class RopeLook : public Component {
public:
    float thickness = 0.06f;
    Color color{0.13f, 0.14f, 0.16f, 1};

    void OnLateFrame() override;
    static void Describe(TypeBuilder<RopeLook>& t);
};

}  // namespace ws
