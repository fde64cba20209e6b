/*
 * Walks a list of checkpoints by moving a single subscription along it. OnStart hides them all and
 * shows the first; each activation then raises CheckpointId and either makes the next entry
 * current or closes the chain.
 */
#include "missions/city/CheckpointController.h"

namespace ws {

void CheckpointController::OnStart() {
    for (auto& cp : CheckpointsList) cp->node().SetActive(false);
    CheckpointId = 0;
    if (CheckpointsList.empty()) return;
    SetCurrentCheckpoint(*CheckpointsList.front());
}

void CheckpointController::SetCurrentCheckpoint(Checkpoint& checkpoint) {
    // On the first call nothing is current yet, so there is no subscription to drop.
    if (Checkpoint* current = CurrentCheckpoint.get()) {
        current->node().SetActive(false);
        current->CheckpointActivated.Remove(subscription_);
    }
    CurrentCheckpoint = checkpoint;
    // Ends with this controller too: a checkpoint entered after it is gone calls nothing.
    subscription_ = checkpoint.CheckpointActivated.Subscribe(*this, [this] { CheckpointActivated(); });
    Arrow->Target = checkpoint.node();
    checkpoint.node().SetActive(true);
}

void CheckpointController::CheckpointActivated() {
    ++CheckpointId;
    // With three checkpoints, ids 1 and 2 select the next entry; the third activation makes the id
    // 3 and ends the chain.
    if (CheckpointId < static_cast<int>(CheckpointsList.size())) {
        SetCurrentCheckpoint(*CheckpointsList[static_cast<size_t>(CheckpointId)]);
        return;
    }
    Checkpoint& last = *CurrentCheckpoint;
    last.node().SetActive(false);
    last.CheckpointActivated.Remove(subscription_);
    Arrow->node().SetActive(false);
}

void CheckpointController::Describe(TypeBuilder<CheckpointController>& t) {
    using C = CheckpointController;
    t.Field("CheckpointsList", &C::CheckpointsList).Field("Arrow", &C::Arrow);
}

}  // namespace ws
