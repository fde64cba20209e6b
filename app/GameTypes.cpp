/*
 * Runs the platform's and each game folder's registration once; the static flag turns later calls
 * away.
 */
#include "app/GameTypes.h"

#include "platform/Registration.h"

namespace ws {

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPlatformTypes();
    RegisterFlowTypes();
    RegisterAdsTypes();
    RegisterMachineTypes();
    RegisterMissionTypes();
    RegisterCutsceneTypes();
}

}  // namespace ws
