#include "flow/MapOnOFF.h"

#include "flow/GameManager.h"
#include "platform/services/DriveController.h"

namespace ws {

namespace {
void Park(const Ref<SceneNode>& vehicle, const char* field) {
    DriveController* d = vehicle->GetComponent<DriveController>();
    if (!d) throw MissingReference(std::string(field) + " (no DriveController on it)");
    d->canControl = false;
}
}  // namespace

void MapOnOFF::OnStart() {
    Park(ambulance, "ambulance");
    Park(crane, "crane");
    Park(firtruck, "firtruck");
    GameManager* gm = GameManager::Instance();
    if (!gm) throw MissingReference("GameManager.Instance");
    gm->hudGroup->SetAlpha(0);
    Map->SetActive(false);
}

}  // namespace ws
