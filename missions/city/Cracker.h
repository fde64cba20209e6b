#pragma once
// The road workers' breaking tool: a hand ("Hand" volume) that touches it takes it, keeping where it
// is in the world, and the tool then glides to (px, py, pz) in the hand's space over a second.
#include "platform/core/Engine.h"

namespace ws {

class Cracker : public Component {
public:
    float px = 0, py = 0, pz = 0;

    void OnTriggerEnter(ContactVolume& other) override;
    static void Describe(TypeBuilder<Cracker>& t);
};

}  // namespace ws
