#pragma once
// A piece of a ruin held fast until the machines have worked it loose: its `pieces` keep kinematic
// bodies (they stand like a wall and stop a blade) until the `drill` has bitten into it for
// `drillSeconds` and the `pin` lying on it (a girder) has been taken away by the cutter's jaws (it is
// no longer under `pinHolder`). Then the pieces become loose rubble, `freed` is switched on and
// "Ruin broken free" is logged. Either condition may be left out by leaving its reference empty.
#include <vector>

#include "platform/core/Engine.h"

namespace ws {

class DrillBit;

class BreakFree : public Component {
public:
    std::vector<Ref<SceneNode>> pieces;
    Ref<DrillBit> drill;
    float drillSeconds = 1;
    Ref<SceneNode> pin;
    Ref<SceneNode> pinHolder;
    Ref<SceneNode> freed;

    bool drilled() const;
    bool unpinned() const;
    bool broken() const { return broken_; }

    void OnStart() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<BreakFree>& t);

private:
    bool broken_ = false;
};

}  // namespace ws
