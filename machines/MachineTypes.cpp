#include "machines/MachineTypes.h"
#include "machines/earthmoving/Brake.h"
#include "machines/earthmoving/BullDozerControls.h"
#include "machines/earthmoving/CompactExcavatorControl.h"
#include "machines/earthmoving/Driller.h"
#include "machines/earthmoving/ExcavatorControl.h"
#include "machines/earthmoving/ExcavatorCutterControl.h"
#include "machines/earthmoving/FollowCamera.h"
#include "machines/earthmoving/Loader.h"
#include "machines/earthmoving/Mixture.h"
#include "machines/earthmoving/RoadRoller.h"
#include "machines/earthmoving/SirenEffect.h"
#include "machines/lifting/PalletJack.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

void RegisterMachineTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<ExcavatorControl>("ExcavatorControl");
    r.Register<CompactExcavatorControl>("CompactExcavatorControl");
    r.Register<ExcavatorCutterControl>("ExcavatorCutterControl");
    r.Register<BullDozerControls>("BullDozerControls");
    r.Register<Driller>("Driller");
    r.Register<FollowCamera>("FollowCamera");
    r.Register<Mixture>("Mixture");
    r.Register<RoadRoller>("RoadRoller");
    r.Register<Loader>("Loader");
    r.Register<Brake>("Brake");
    r.Register<SirenEffect>("SirenEffect");
    r.Register<PalletJack>("PalletJack");
}

}  // namespace ws
