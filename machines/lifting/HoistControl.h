#pragma once
// Drives the rope controller on the same node from a touch axis ("Hoist": +1 hauls in, -1 pays out),
// so the hook answers the on-screen buttons, the keyboard and a gamepad alike. It writes the rope
// flags only when the axis state changes, leaving alone what other code asked for in between (the
// crane paying its hook out at level start).
#include "platform/core/Engine.h"

namespace ws {

class HoistControl : public Component {
public:
    std::string axis = "Hoist";

    void OnFrame() override;
    static void Describe(TypeBuilder<HoistControl>& t);

private:
    int state_ = 0;
};

}  // namespace ws
