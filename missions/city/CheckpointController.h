#pragma once
// A chain of checkpoints passed one after the other: only the current one is shown, and the pointer
// turns toward it. The chain ends by hiding the last checkpoint and the pointer.
#include "missions/city/Checkpoint.h"
#include "missions/city/LookAtTargetController.h"

namespace ws {

class CheckpointController : public Component {
public:
    std::vector<Ref<Checkpoint>> CheckpointsList;
    Ref<LookAtTargetController> Arrow;

    void SetCurrentCheckpoint(Checkpoint& checkpoint);
    void CheckpointActivated();

    int checkpointId() const { return CheckpointId; }
    Checkpoint* currentCheckpoint() const { return CurrentCheckpoint.get(); }

    void OnStart() override;
    static void Describe(TypeBuilder<CheckpointController>& t);

private:
    Ref<Checkpoint> CurrentCheckpoint;
    int CheckpointId = 0;
    int subscription_ = 0;
};

}  // namespace ws
