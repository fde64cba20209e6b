#pragma once
// A plain crane hook: logs every solid contact and keeps a load tagged "PickAble" that it touches
// (the load becomes its child, without a body of its own) for the rest of the level.
#include "platform/core/Engine.h"

namespace ws {

class Hook : public Component {
public:
    void OnContactEnter(const Contact& contact) override;
    static void Describe(TypeBuilder<Hook>&) {}
};

}  // namespace ws
