#pragma once
// Ties a load tagged `connectedTag` that it touches by the load's own joint to this node's body, and
// lets it go at the first frame after a release was asked for (Detach, bound to a button). A release
// asked for while nothing is tied waits for the next load. A released load is "Untagged".
#include "platform/core/Engine.h"

namespace ws {

class Connectable : public Component {
public:
    std::string connectedTag;
    Ref<SceneNode> currentConnected;

    void Detach() { isButtonPressed = true; }
    bool connected() const { return isConnect; }

    void OnContactEnter(const Contact& contact) override;
    void OnFrame() override;
    static void Describe(TypeBuilder<Connectable>& t);

private:
    bool isConnect = false;
    bool isButtonPressed = false;
};

}  // namespace ws
