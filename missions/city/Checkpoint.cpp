#include "missions/city/Checkpoint.h"

namespace ws {

void Checkpoint::OnTriggerEnter(ContactVolume&) {
    Log::Line("Activate");
    if (!CheckpointActivated.empty()) CheckpointActivated.Invoke();
}

}  // namespace ws
