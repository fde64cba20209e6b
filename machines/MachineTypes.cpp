/*
 * Binds each machine component class to the name under which the type registry knows it. The
 * registry is one shared instance, so the entries made here are visible to whatever later looks up
 * or lists types through it. Each class is paired with a string equal to its own name, and each
 * header included from machines/ has its entry below.
 */
#include "machines/MachineTypes.h"
#include "machines/earthmoving/Brake.h"
#include "machines/earthmoving/BullDozerControls.h"
#include "machines/earthmoving/CompactExcavatorControl.h"
#include "machines/earthmoving/DrillBit.h"
#include "machines/earthmoving/Driller.h"
#include "machines/earthmoving/ExcavatorControl.h"
#include "machines/earthmoving/ExcavatorCutterControl.h"
#include "machines/earthmoving/FollowCamera.h"
#include "machines/earthmoving/FollowView.h"
#include "machines/earthmoving/Loader.h"
#include "machines/earthmoving/Mixture.h"
#include "machines/earthmoving/RoadRoller.h"
#include "machines/earthmoving/SirenEffect.h"
#include "machines/lifting/AttachOnCollision.h"
#include "machines/lifting/Connectable.h"
#include "machines/lifting/CraneControll.h"
#include "machines/lifting/HoistControl.h"
#include "machines/lifting/Hook.h"
#include "machines/lifting/HookDepthLine.h"
#include "machines/lifting/Magnet.h"
#include "machines/lifting/MobileCran.h"
#include "machines/lifting/MobileCrane.h"
#include "machines/lifting/PalletJack.h"
#include "machines/lifting/RopeController.h"
#include "machines/lifting/RopeLook.h"
#include "machines/driving/VehicleReset.h"
#include "machines/sound/Footsteps.h"
#include "machines/sound/MachineSound.h"
#include "machines/sound/MotionSound.h"
#include "machines/sound/TakeSound.h"
#include "machines/lifting/ShipBuildingCrane.h"
#include "machines/lifting/SwayDamper.h"
#include "machines/tractor/AttachableMechanism.h"
#include "machines/tractor/Cabin.h"
#include "machines/tractor/CameraOrbitEx.h"
#include "machines/tractor/ControlsMechanism.h"
#include "machines/tractor/FrontArrow.h"
#include "machines/tractor/FrontBucket.h"
#include "machines/tractor/FrontLift.h"
#include "machines/tractor/RearArron.h"
#include "machines/tractor/RotatableObject.h"
#include "machines/tractor/Ticks.h"
#include "machines/tractor/WheelMover.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

// A new component needs both its header above and a line here. Scene data that names one of these
// types depends on this having run before the scene is read.
void RegisterMachineTypes() {
    auto& r = TypeRegistry::Instance();
    // The string is separate from the template argument, so renaming a class leaves its registered
    // name unchanged, and the compiler does not notice when the two differ.
    r.Register<VehicleReset>("VehicleReset");
    r.Register<MachineSound>("MachineSound");
    r.Register<MotionSound>("MotionSound");
    r.Register<Footsteps>("Footsteps");
    r.Register<TakeSound>("TakeSound");
    // The three excavator controls are unrelated classes despite their similar members: the
    // compact one has no `body`, and the cutter one has no `hand`, so their names are not
    // interchangeable in data.
    r.Register<ExcavatorControl>("ExcavatorControl");
    r.Register<CompactExcavatorControl>("CompactExcavatorControl");
    r.Register<ExcavatorCutterControl>("ExcavatorCutterControl");
    r.Register<BullDozerControls>("BullDozerControls");
    r.Register<Driller>("Driller");
    r.Register<DrillBit>("DrillBit");
    // FollowCamera looks up FollowView on its target node with GetComponent, not through a field
    // of its own, so the two are tied only by being placed on the right nodes.
    r.Register<FollowCamera>("FollowCamera");
    r.Register<FollowView>("FollowView");
    // This name and the next differ by one letter but stand for two classes with their own
    // headers. Swapping the strings would still compile and bind each name to the other class.
    r.Register<MobileCrane>("MobileCrane");
    r.Register<MobileCran>("MobileCran");
    r.Register<RopeController>("RopeController");
    r.Register<ShipBuildingCrane>("ShipBuildingCrane");
    r.Register<CraneControll>("CraneControll");
    r.Register<AttachOnCollision>("AttachOnCollision");
    r.Register<Connectable>("Connectable");
    r.Register<Hook>("Hook");
    r.Register<Magnet>("Magnet");
    r.Register<Mixture>("Mixture");
    r.Register<RoadRoller>("RoadRoller");
    r.Register<Loader>("Loader");
    r.Register<Brake>("Brake");
    r.Register<SirenEffect>("SirenEffect");
    r.Register<PalletJack>("PalletJack");
    r.Register<RopeLook>("RopeLook");
    r.Register<HookDepthLine>("HookDepthLine");
    r.Register<SwayDamper>("SwayDamper");
    r.Register<HoistControl>("HoistControl");
    r.Register<Cabin>("Cabin");
    r.Register<FrontArrow>("FrontArrow");
    r.Register<AttachableMechanism>("AttachableMechanism");
    r.Register<ControlsMechanism>("ControlsMechanism");
    r.Register<CameraOrbitEx>("CameraOrbitEx");
    r.Register<WheelMover>("WheelMover");
    r.Register<RotatableObject>("RotatableObject");
    // The spelling matches the class name; changing only the string would break data that uses the
    // present one.
    r.Register<RearArron>("RearArron");
    r.Register<FrontBucket>("FrontBucket");
    r.Register<FrontLift>("FrontLift");
    r.Register<Ticks>("Ticks");
}

}  // namespace ws
