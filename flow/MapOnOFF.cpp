/*
 * Hides the HUD through its group's alpha, leaving active flags alone, whereas the map's node is
 * switched off entirely.
 */
#include "flow/MapOnOFF.h"

#include "flow/GameManager.h"
#include "platform/physics/DriveController.h"

namespace ws {

void MapOnOFF::OnStart() {
    for (const Ref<SceneNode>* vehicle : {&ambulance, &crane, &firtruck})
        (*vehicle)->RequireComponent<DriveController>("DriveController").canControl = false;
    GameManager::Current().hudGroup->SetAlpha(0);
    Map->SetActive(false);
}

}  // namespace ws
