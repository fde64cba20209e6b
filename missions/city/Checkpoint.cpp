/*
 * Passes each volume entry on as a signal, without a tag check.
 */
#include "missions/city/Checkpoint.h"

namespace ws {

void Checkpoint::OnTriggerEnter(ContactVolume&) {
    log().Line("Activate");
    CheckpointActivated.Raise();
}

}  // namespace ws
