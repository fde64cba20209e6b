#pragma once
// One checkpoint volume of a chain: any volume entering it logs "Activate" and raises
// CheckpointActivated for whoever subscribed (the CheckpointController).
#include "platform/core/Engine.h"
#include "platform/core/Signal.h"

namespace ws {

class Checkpoint : public Component {
public:
    Signal<> CheckpointActivated;

    void OnTriggerEnter(ContactVolume& other) override;
};

}  // namespace ws
