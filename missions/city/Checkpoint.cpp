#include "missions/city/Checkpoint.h"

namespace ws {

void Checkpoint::OnTriggerEnter(ContactVolume&) {
    Log::Line("Activate");
    CheckpointActivated.Raise();
}

}  // namespace ws
