#pragma once
// A contact log for a loading area: every solid contact writes "Mission Done" when the other object is
// tagged "Loader" and "Mission Failed" otherwise.
#include "platform/core/Engine.h"

namespace ws {

class PickObjects : public Component {
public:
    void OnContactEnter(const Contact& contact) override {
        log().Line(contact.other->CompareTag("Loader") ? "Mission Done" : "Mission Failed");
    }
    static void Describe(TypeBuilder<PickObjects>&) {}
};

}  // namespace ws
