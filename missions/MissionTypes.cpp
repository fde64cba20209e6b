/*
 * Ties text names to the mission component classes, so that code holding just a name can reach the
 * class through the TypeRegistry. All entries go into the one registry that Instance() returns,
 * and nothing is kept here. The call creates no component; it only makes the types known, so it
 * has to run before anything looks one of these names up.
 */
#include "missions/MissionTypes.h"
#include "missions/carry/ExcPickDetector.h"
#include "missions/carry/LifterDetection.h"
#include "missions/city/AccidentPoint.h"
#include "missions/city/Blaze.h"
#include "missions/KnockSensor.h"
#include "missions/RunWatch.h"
#include "missions/carry/BreakFree.h"
#include "missions/carry/LoadingObjects.h"
#include "missions/carry/PickAndDrop.h"
#include "missions/carry/PickObjects.h"
#include "missions/carry/Stoper.h"
#include "missions/city/BusStopDetector.h"
#include "missions/city/CheckpointController.h"
#include "missions/city/Cracker.h"
#include "missions/city/FinishPoint.h"
#include "missions/city/MixtureToRoller.h"
#include "missions/city/ParticleCollision.h"
#include "missions/city/Ponit.h"
#include "missions/city/RoadRollerDetector.h"
#include "missions/city/TriggerContactRelay.h"
#include "missions/city/WaterJet.h"
#include "missions/city/Waterflow.h"
#include "missions/city/parking.h"
#include "missions/city/smoothfollow.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

void RegisterMissionTypes() {
    auto& r = TypeRegistry::Instance();
    // The template argument picks the class and the string is the name it is filed under. The two
    // are spelled alike on each line, odd spellings such as Ponit and Stoper included, so renaming
    // a class leaves its string to be considered separately.
    r.Register<ExcPickDetector>("ExcPickDetector");
    r.Register<LifterDetection>("LifterDetection");
    r.Register<LoadingObjects>("LoadingObjects");
    r.Register<BreakFree>("BreakFree");
    r.Register<RunWatch>("RunWatch");
    r.Register<KnockSensor>("KnockSensor");
    r.Register<PickObjects>("PickObjects");
    r.Register<PickAndDrop>("PickAndDrop");
    r.Register<Stoper>("Stoper");
    r.Register<FinishPoint>("FinishPoint");
    // This class and LookAtTargetController have no include named after them; their declarations
    // arrive through the other headers.
    r.Register<Checkpoint>("Checkpoint");
    r.Register<CheckpointController>("CheckpointController");
    r.Register<LookAtTargetController>("LookAtTargetController");
    r.Register<TriggerContactRelay>("TriggerContactRelay");
    r.Register<Ponit>("Ponit");
    r.Register<parking>("parking");
    r.Register<smoothfollow>("smoothfollow");
    r.Register<AccidentPoint>("AccidentPoint");
    r.Register<Waterflow>("Waterflow");
    r.Register<Blaze>("Blaze");
    r.Register<WaterJet>("WaterJet");
    r.Register<ParticleCollision>("ParticleCollision");
    r.Register<MixtureToRoller>("MixtureToRoller");
    r.Register<RoadRollerDetector>("RoadRollerDetector");
    r.Register<Cracker>("Cracker");
    r.Register<BusStopDetector>("BusStopDetector");
}

}  // namespace ws
