#pragma once
// Drives the rope simulated on the same node: while the up flag is set the rope hauls in at
// `maxSpeed`, while the down flag is set it pays out, otherwise it holds (up wins when both are set).
// When created it fixes the rope's length range: never fewer than `minJointCount` links and, unless
// the rope was already allowed to resize, never more than its authored length plus one link; the top
// link is held where its node is. A rope whose path is a closed loop is left alone.
// Paying out stops while the rope hangs slack (what it carries rests on the ground or a load), so
// the links never pile up and sink through what the hook stands on.
#include "platform/core/Engine.h"

namespace ws {

class RopeSim;

class RopeController : public Component {
public:
    int minJointCount = 3;
    float maxSpeed = 5;
    float acceleration = 1;
    float dampening = 1;
    bool stopWhenSlack = true;

    void UpRope(bool state) { upRope = state; }
    void DownRope(bool state) { downRope = state; }
    bool goingUp() const { return upRope; }
    bool goingDown() const { return downRope; }
    // The free end is nearer the top than the rope is long, by most of a link.
    bool Slack() const;
    RopeSim* sim() const { return rope; }

    void OnCreate() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<RopeController>& t);

private:
    RopeSim* rope = nullptr;
    bool upRope = false;
    bool downRope = false;
};

}  // namespace ws
