#pragma once
// One instruction on screen at a time: when an instruction panel comes on, the other instruction
// panels under the same parent go off, so a level's next step replaces the one before instead of
// being drawn over it.
#include "platform/core/Engine.h"

namespace ws {

class InstructionPanel : public Component {
public:
    void OnEnable() override;
    static void Describe(TypeBuilder<InstructionPanel>&) {}
};

}  // namespace ws
