// The garbage round, the accident scene, the fire truck's water cannon, the fuel range mark and the
// set-ups of the city-service levels, in small worlds with real physics stepping.
#include <gtest/gtest.h>

#include <cmath>

#include "cutscenes/Level5AI.h"
#include "cutscenes/Level7AI.h"
#include "cutscenes/level6ai.h"
#include "flow/FuelRange.h"
#include "flow/GameManager.h"
#include "flow/Petrol.h"
#include "machines/earthmoving/FollowCamera.h"
#include "missions/city/AccidentPoint.h"
#include "missions/city/Blaze.h"
#include "missions/city/WaterJet.h"
#include "missions/city/Waterflow.h"
#include "missions/city/parking.h"
#include "missions/city/smoothfollow.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/movers/PathFollower.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/DriveController.h"
#include "platform/physics/ParticleEmitter.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/AnimationDriver.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/wayfinding/MinimapMarker.h"
#include "platform/wayfinding/MinimapView.h"
#include "tests/TestUtil.h"

using namespace ws;
using wstest::kFrame;

namespace {

// The base class of the fixtures below: a world at time scale 1 with physics and a GameManager
// whose panels are filled in. There is no ground, so nothing here may rely on gravity. Both log
// and physics are built from w, so w must stay declared first; members are destroyed in reverse
// order, which takes them down before the world.
struct City {
    World w;
    LogCapture log{w};
    std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(w);
    City() {
        w.time().timeScale = 1;
        auto& gm = w.CreateNode("GameManager").AddComponent<GameManager>();
        gm.pnLevelComplete = Node("LevelComplete", false);
        gm.pnGamePlay = Node("GamePlay");
        gm.hudGroup = Node("HUD").AddComponent<UiGroup>();
    }
    SceneNode& Node(const char* name, bool active = true, SceneNode* parent = nullptr) {
        auto& n = w.CreateNode(name, parent);
        n.SetActive(active);
        return n;
    }
    // A stop: a trigger box with a minimap marker and a visible first child.
    SceneNode& Stop(const char* name, Vec3 at, bool active = true) {
        auto& n = w.CreateNode(name);
        n.SetPosition(at);
        // The turned heading lets a test tell a vehicle that was aligned to the stop from one that
        // merely kept its own heading of 0; the accident test expects 30 degrees after the
        // arrival.
        n.SetEulerAngles({0, 30, 0});
        auto& v = n.AddComponent<ContactVolume>();
        v.size = {4, 3, 4};
        v.isTrigger = true;
        n.AddComponent<MinimapMarker>();
        // This has to be the stop's first child, because the accident tests read its visibility
        // through child(0).
        w.CreateNode("Marker", &n);
        n.SetActive(active);
        return n;
    }
    // A vehicle moved by hand (kinematic until a component changes that) with a driving controller.
    SceneNode& Vehicle(const char* name, const char* tag, Vec3 at = {0, 1, -40}) {
        auto& n = w.CreateNode(name);
        n.SetTag(tag);
        n.SetPosition(at);
        auto& b = n.AddComponent<PhysicsBody>();
        // With no ground in these worlds, gravity would pull the vehicle down out of the stops' 3
        // m high trigger boxes.
        b.useGravity = false;
        n.AddComponent<ContactVolume>().size = {2, 2, 5};
        n.AddComponent<DriveController>().canControl = true;
        return n;
    }
    void Run(float s) { w.RunSeconds(s, kFrame); }
    // Runs frame by frame until `done` holds (at most `limit` seconds).
    template <class F>
    void RunUntil(F done, float limit = 1) {
        // The condition is tested before each frame, so one that already holds runs no frame at
        // all. Reaching the limit is not reported, so a caller has to assert the condition
        // afterwards.
        for (float t = 0; t < limit && !done(); t += kFrame) w.Frame(kFrame);
    }
    // Counts the log message instead of looking at the panel, so a level that completed twice
    // would show up as 2.
    int Completions() const { return log.Count("Level Complete Fun"); }
};

// Builds animation data with named states and no parameters, for code that plays states by name.
// The names must match what the component plays to the letter, as in "truckload 1" with its space.
std::shared_ptr<AnimationData> States(std::initializer_list<const char*> names) {
    auto d = std::make_shared<AnimationData>();
    for (const char* n : names) d->states.push_back(AnimState{n, 1, false, {}});
    return d;
}

}  // namespace

TEST(parking, TheBinStopHoldsTheTruckEightSecondsThenTheDumpEndsTheLevelSixSecondsLater) {
    City c;
    auto& truck = c.Vehicle("GarbageTruck", "Player");
    auto& anim = truck.AddComponent<AnimationDriver>();
    anim.SetData(States({"idle", "truckload 1", "truckloadback", "garbagedrop"}));
    auto& cam = c.Node("Cam", true, &truck);
    auto& p1 = c.Stop("P1", {0, 1, 0});
    auto& p2 = c.Stop("P2", {0, 1, 40}, false);
    // The bin is not assigned to any field of the component, yet it is expected to be hidden and
    // shown again, so its node name is what ties it to parking and must not change.
    auto& bin = c.Node("drumm");
    auto& carried = c.Node("BinOnLifter", false);
    auto& load = c.Node("Garbage", false);
    auto& cover = c.Node("Cover", false);
    auto& inst = c.Node("UnloadGarbageInst", false);
    auto& mud = c.Node("Mud");
    auto& pk = truck.AddComponent<parking>();
    pk.animator = anim; pk.drumtruck = carried; pk.garbage = load; pk.cam = cam; pk.cover = cover;
    pk.P2 = p2; pk.UnloadGarbageInst = inst; pk.mudd = mud;
    auto& other = c.Stop("P3", {0, 1, -20});  // a stop by another name changes nothing
    c.Run(0.1f);
    truck.SetPosition({0, 1, -20});
    c.Run(0.2f);
    // This is the common start of the messages logged at the two real stops, so neither arrival
    // may have been logged yet.
    EXPECT_EQ(c.log.Count("destroying"), 0);
    EXPECT_TRUE(other.activeSelf());

    truck.SetPosition({0, 1, 0});
    c.Run(0.1f);
    PhysicsBody& body = *truck.GetComponent<PhysicsBody>();
    ASSERT_EQ(c.log.Count("destroying!!!"), 1);
    EXPECT_FALSE(p1.activeSelf());
    EXPECT_EQ(p1.GetComponent<ContactVolume>(), nullptr);
    EXPECT_EQ(p1.GetComponent<MinimapMarker>(), nullptr);
    EXPECT_EQ(body.constraints, BodyConstraints::FreezePosition);  // it may still turn
    EXPECT_EQ(anim.currentState(), "truckload 1");
    EXPECT_TRUE(p2.activeSelf());  // the dump is open while the truck is still held
    EXPECT_TRUE(carried.activeSelf() && load.activeSelf() && !bin.activeSelf());
    // The camera is swung to the side for the loading, and must be back at 0 once the truck is
    // released.
    EXPECT_TRUE(NearlyEqual(cam.localEulerAngles(), {0, 90, 0}, 1e-3f));
    c.Run(3.8f);
    EXPECT_EQ(anim.currentState(), "truckload 1");
    c.Run(0.2f);
    EXPECT_EQ(anim.currentState(), "truckloadback");
    c.Run(3.8f);
    EXPECT_EQ(body.constraints, BodyConstraints::FreezePosition);
    c.Run(0.2f);  // 8 s after the arrival
    EXPECT_EQ(body.constraints, BodyConstraints::None);
    EXPECT_TRUE(NearlyEqual(cam.localEulerAngles(), {0, 0, 0}, 1e-3f));
    EXPECT_TRUE(bin.activeSelf() && !carried.activeSelf() && !mud.activeSelf() && !load.activeSelf());
    EXPECT_TRUE(cover.activeSelf() && inst.activeSelf());

    truck.SetPosition({0, 1, 40});
    c.Run(0.1f);
    ASSERT_EQ(c.log.Count("destroying2!!!"), 1);
    EXPECT_EQ(body.constraints, BodyConstraints::FreezeAll);
    EXPECT_EQ(anim.currentState(), "garbagedrop");
    // Unlike P1, the dump stop stays visible after the arrival; it only loses its contact volume,
    // so it can't be entered a second time. The load, hidden at the release, is shown again for
    // the drop.
    EXPECT_TRUE(load.activeSelf() && p2.activeSelf());
    EXPECT_EQ(p2.GetComponent<ContactVolume>(), nullptr);
    c.Run(5.8f);
    EXPECT_EQ(c.Completions(), 0);
    c.Run(0.2f);
    EXPECT_EQ(c.Completions(), 1);
}

// Pins the order of the steps in the pick-up: the stop is hidden first, then the inactive bin ends
// the step, so the log message and the camera turn that would follow never happen. The truck
// starts inside the stop, so the arrival needs no move.
TEST(parking, WithoutAnActiveBinThePickUpStopsAfterHidingTheStop) {
    City c;
    auto& truck = c.Vehicle("GarbageTruck", "Player", {0, 1, 0});
    auto& cam = c.Node("Cam", true, &truck);
    auto& p1 = c.Stop("P1", {0, 1, 0});
    c.Node("drumm", false);
    auto& pk = truck.AddComponent<parking>();
    pk.cam = cam;
    c.Run(0.2f);
    EXPECT_FALSE(p1.activeSelf());
    EXPECT_EQ(c.log.Count("destroying!!!"), 0);
    EXPECT_TRUE(NearlyEqual(cam.localEulerAngles(), {0, 0, 0}, 1e-3f));
    EXPECT_EQ(c.log.diagnostics().size(), 1u);
}

// The stop lies straight along +X from the pointer, which makes the wanted heading 90 degrees.
// Each frame closes a tenth of the remaining angle: 9 degrees after the first, and after 120 more
// about 90 x 0.9^121, far below the 0.1 tolerance.
TEST(smoothfollow, AimsAtTheBinStopAndKeepsAimingAfterItIsHidden) {
    City c;
    auto& p1 = c.Stop("P1", {20, 1, 0});
    auto& pointer = c.Node("Pointer");
    pointer.SetPosition({0, 1, 0});
    auto& sf = pointer.AddComponent<smoothfollow>();
    c.w.Frame(kFrame);
    EXPECT_EQ(sf.target.get(), &p1);
    EXPECT_NEAR(pointer.eulerAngles().y, 9, 0.1f);  // a tenth of the way to 90 in a 1/60 s frame
    // The target is already held by now, so hiding the stop must not make the pointer lose it,
    // although a search by name might no longer find it.
    p1.SetActive(false);
    c.Run(2);
    EXPECT_NEAR(pointer.eulerAngles().y, 90, 0.1f);

    City none;  // no stop named P1: the pointer never turns
    auto& idle = none.Node("Pointer");
    auto& sf2 = idle.AddComponent<smoothfollow>();
    none.Run(1);
    EXPECT_EQ(sf2.target.get(), nullptr);
    EXPECT_TRUE(NearlyEqual(idle.eulerAngles(), {0, 0, 0}, 1e-3f));
}

namespace {
// The accident scene with an ambulance parked 40 m away, the person on a path toward it.
struct Accident : City {
    // The City base is complete before these initializers run, so they can call its helpers. They
    // run in declaration order: the ambulance has to come before the doors and the inside patient,
    // which take it as their parent.
    SceneNode& ambulance = Vehicle("Ambulance", "Ambulance");
    SceneNode& left = Node("LeftDoor", true, &ambulance);
    SceneNode& right = Node("RightDoor", true, &ambulance);
    SceneNode& patient = Node("Patient", false);
    SceneNode& inside = Node("InternalPatient", true, &ambulance);
    SceneNode& playCam = Node("PlayCamera");
    SceneNode& sceneCam = Node("AnimationCamera", false);
    SceneNode& hospital = Stop("Hospital", {100, 1, 0}, false);
    SceneNode& inst = Node("TakeToHospInst", false);
    SceneNode& scene = Stop("Accident", {0, 1, 0});
    AnimationDriver* fader = nullptr;
    AnimationDriver* walk = nullptr;
    Accident() {
        auto fd = std::make_shared<AnimationData>();
        // The component drives these flags by name, and the spelling differs between the two:
        // "FadeIN" ends in a capital N, "FadeOut" does not.
        fd->parameters = {{"FadeIN", false}, {"FadeOut", false}};
        fd->states.push_back(AnimState{"clear", 1, false, {}});
        fader = &Node("Fader").AddComponent<AnimationDriver>();
        fader->SetData(fd);
        auto wd = std::make_shared<AnimationData>();
        wd->parameters = {{"isWalk", false}, {"isIdle", false}};
        wd->states.push_back(AnimState{"stand", 1, false, {}});
        walk = &patient.AddComponent<AnimationDriver>();
        walk->SetData(wd);
        auto& path = patient.AddComponent<PathFollower>();
        // At 1 m/s the metres walked equal the seconds spent walking. The path is 20 m long and
        // the scene uses about 6 m of it, so the person never reaches its end and a stop can only
        // come from the scene.
        path.speed = 1;
        path.waypoints = {Node("W0"), Node("W1")};
        path.waypoints[0]->SetPosition({-10, 0, 5});
        path.waypoints[1]->SetPosition({10, 0, 5});
        patient.SetPosition({-10, 0, 5});
        auto& ap = scene.AddComponent<AccidentPoint>();
        ap.Patient = patient; ap.PlayerCamera = playCam; ap.AnimationCamera = sceneCam; ap.LeftDoor = left;
        ap.RightDoor = right; ap.InternalPatient = inside; ap.FinishPoint = hospital; ap.TakeToHospInst = inst;
        ap.faderImg = *fader;
    }
    bool CanDrive() const { return ambulance.GetComponent<DriveController>()->canControl; }
    // Metres the person walks in the next `s` seconds.
    float Walked(float s) {
        // Measures straight-line displacement, which equals the distance walked only because the
        // path is a single straight leg.
        const Vec3 p = patient.position();
        Run(s);
        return (patient.position() - p).Magnitude();
    }
};
}  // namespace

TEST(AccidentPoint, ThePersonWaitsTheAmbulanceIsParkedAndTheSceneRunsOnItsTimetable) {
    Accident a;
    EXPECT_NEAR(a.Walked(1.05f), 1.0f, 0.05f);  // walks the first second, then stands
    EXPECT_TRUE(a.patient.activeSelf());
    EXPECT_FALSE(a.inside.activeSelf());
    EXPECT_NEAR(a.Walked(3), 0, 1e-4f);

    // Deliberately off the stop's centre but inside its box, so that the position check below
    // proves the ambulance was moved onto the stop.
    a.ambulance.SetPosition({1.5f, 1, 0.5f});
    // The trigger may be noticed a frame or more after the move. Waiting for the loss of control
    // gives the later checks a common zero that doesn't depend on that delay.
    a.RunUntil([&] { return !a.CanDrive(); });  // times below count from this arrival
    ASSERT_FALSE(a.CanDrive());
    EXPECT_TRUE(NearlyEqual(a.ambulance.position(), a.scene.position(), 1e-3f));
    EXPECT_NEAR(a.ambulance.eulerAngles().y, 30, 1e-2f);
    EXPECT_EQ(a.ambulance.GetComponent<PhysicsBody>()->constraints, BodyConstraints::FreezeAll);
    EXPECT_FALSE(a.scene.child(0)->activeSelf());
    EXPECT_EQ(a.scene.GetComponent<MinimapMarker>(), nullptr);
    EXPECT_TRUE(!a.playCam.activeSelf() && a.sceneCam.activeSelf());
    a.Run(0.55f);
    EXPECT_NEAR(SignedAngle(a.left.localEulerAngles().y), 90, 0.5f);
    EXPECT_NEAR(SignedAngle(a.right.localEulerAngles().y), -90, 0.5f);
    EXPECT_NEAR(a.Walked(0.4f), 0, 1e-4f);      // still standing until 1 s after the arrival
    EXPECT_NEAR(a.Walked(5.1f), 5.0f, 0.05f);   // walks the 5 s of the second step, 1 s to 6 s
    EXPECT_TRUE(a.walk->GetBool("isIdle") && !a.walk->GetBool("isWalk"));
    EXPECT_TRUE(a.fader->GetBool("FadeIN"));
    a.Run(1.85f);  // 7.95 s after the arrival
    EXPECT_TRUE(a.patient.activeSelf());
    a.Run(0.1f);
    EXPECT_TRUE(!a.patient.activeSelf() && a.inside.activeSelf());
    a.Run(2);
    EXPECT_TRUE(a.fader->GetBool("FadeOut") && !a.fader->GetBool("FadeIN"));
    EXPECT_FALSE(a.CanDrive());
    a.Run(1);  // 11.05 s
    EXPECT_TRUE(a.CanDrive());
    EXPECT_EQ(a.ambulance.GetComponent<PhysicsBody>()->constraints, BodyConstraints::None);
    EXPECT_TRUE(a.playCam.activeSelf() && !a.sceneCam.activeSelf());
    // Control comes back before the destination does: the hospital stop and its instruction appear
    // only within the next half second.
    EXPECT_FALSE(a.hospital.activeSelf());
    a.Run(0.5f);
    EXPECT_TRUE(a.hospital.activeSelf() && a.inst.activeSelf());
    a.Run(0.6f);
    EXPECT_NEAR(SignedAngle(a.left.localEulerAngles().y), 0, 0.5f);

    // A second arrival changes nothing: the scene ran once.
    a.ambulance.SetPosition({0, 1, -40});
    // The time spent away lets physics see the ambulance leave, so that the next move counts as a
    // fresh entry. A restarted scene would take control away at once, which is what the checks
    // after it would catch.
    a.Run(0.2f);
    a.ambulance.SetPosition({0, 1, 0});
    a.Run(0.2f);
    EXPECT_TRUE(a.CanDrive());
    EXPECT_TRUE(a.playCam.activeSelf());
}

// The vehicle keeps its name "Ambulance" and only the tag differs, so this shows that the tag
// decides and the name does not.
TEST(AccidentPoint, OtherTagsDoNotStartTheScene) {
    Accident a;
    a.ambulance.SetTag("Player");
    a.Run(0.2f);
    a.ambulance.SetPosition({0, 1, 0});
    a.Run(0.2f);
    EXPECT_TRUE(a.CanDrive());
    EXPECT_TRUE(a.scene.child(0)->activeSelf());
}

namespace {
// The fire scene: a truck with a cannon and a water jet, a burning house 12 m ahead.
struct Fire : City {
    // The truck faces +Z while the house stands at x = -14, so the cannon has to turn by roughly a
    // quarter circle before it can spray. As in the accident scene, parents must be declared
    // before the children that name them.
    SceneNode& truck = Vehicle("FireTruck", "Player");
    SceneNode& cannon = Node("Cannon", true, &truck);
    SceneNode& nozzle = Node("Nozzle", true, &cannon);
    ParticleEmitter* jet = nullptr;
    SceneNode& house = Node("House");
    SceneNode& fire = Node("Fire", true, &house);
    Blaze* blaze = nullptr;
    SceneNode& aim = Node("FireLookAt");
    SceneNode& playCam = Node("PlayCamera");
    SceneNode& sceneCam = Node("AnimationCamera", false);
    SceneNode& scene = Stop("FireScene", {0, 1, 0});
    Fire() {
        // The truck's height of 1 plus 1.5 puts the cannon at 2.5 m, the height of the aim point,
        // so the jet leaves level.
        cannon.SetLocalPosition({0, 1.5f, 0});
        jet = &nozzle.AddComponent<ParticleEmitter>();
        jet->emitting = false;
        jet->rate = 60;
        jet->speed = 16;
        jet->spread = 2;
        jet->gravity = 0.3f;
        nozzle.AddComponent<WaterJet>();
        house.SetPosition({-14, 0, 0});
        auto& hv = fire.AddComponent<ContactVolume>();
        hv.size = {6, 6, 6};
        hv.isTrigger = true;
        // Centres the 6 m cube at a height of 3 m, so it spans 0 to 6 m and the level jet enters
        // near its middle.
        fire.SetLocalPosition({0, 3, 0});
        blaze = &fire.AddComponent<Blaze>();
        // With 60 particles a second, 200 hits take at least 3.4 s of spraying. The water runs for
        // over 7 s, so the blaze is at its weakest well before the timetable puts it out.
        blaze->hitsToDouse = 200;
        aim.SetPosition({-14, 2.5f, 0});
        auto& wf = scene.AddComponent<Waterflow>();
        wf.water_thrower = cannon; wf.water = *jet; wf.firettruck = truck; wf.fire = fire;
        wf.truckCamera = playCam; wf.AnimationCamera = sceneCam; wf.fireLookAt = aim;
    }
};
}  // namespace

TEST(Waterflow, TheCannonTurnsSpraysHitsTheFireUntilItIsOutAndTheLevelEndsAt16Point2) {
    Fire f;
    f.Run(0.1f);
    // The truck arrives moving, so that the zero velocity checked after the arrival shows it was
    // really halted.
    f.truck.GetComponent<PhysicsBody>()->SetVelocity({0, 0, 5});
    f.truck.SetPosition({0, 1, 0.5f});
    DriveController& drive = *f.truck.GetComponent<DriveController>();
    f.RunUntil([&] { return !drive.canControl; });  // times below count from this arrival
    ASSERT_FALSE(drive.canControl);
    EXPECT_NEAR(f.truck.GetComponent<PhysicsBody>()->velocity().Magnitude(), 0, 1e-3f);
    f.Run(0.95f);
    EXPECT_TRUE(f.playCam.activeSelf());  // the play camera stays for the first second
    f.Run(0.1f);
    EXPECT_TRUE(!f.playCam.activeSelf() && f.sceneCam.activeSelf());
    f.Run(2.35f);  // 3.4 s: still turning, no water
    EXPECT_FALSE(f.jet->emitting);
    f.Run(0.15f);
    EXPECT_TRUE(f.jet->emitting);
    const Vec3 toFire = (f.aim.position() - f.cannon.position()).Normalized();
    // A dot product of 0.9999 allows an error of about 0.8 degrees between the cannon and the aim
    // point.
    EXPECT_GT(Dot(f.cannon.forward(), toFire), 0.9999f);  // facing the aim point
    f.Run(3);
    const int hits = f.nozzle.GetComponent<WaterJet>()->fireHits();
    // About 3 s of water at 60 particles a second gives some 180 particles, so more than half of
    // them must hit. 100 of the 200 hits needed go with a strength of one half, which the check on
    // strength below relies on.
    EXPECT_GT(hits, 100);  // the jet reaches the fire
    EXPECT_EQ(f.blaze->hits(), hits);
    EXPECT_LT(f.blaze->strength, 0.5f);
    f.Run(4.4f);  // 10.95 s
    // Hits alone do not remove the fire: its strength stays at or above minStrength until the
    // timetable hides it at about 11 s. The water runs on briefly after that and is off by 11.25
    // s.
    EXPECT_TRUE(f.fire.activeSelf());
    EXPECT_GE(f.blaze->strength, f.blaze->minStrength);
    f.Run(0.1f);
    EXPECT_FALSE(f.fire.activeSelf());
    EXPECT_TRUE(f.jet->emitting);
    f.Run(0.2f);
    EXPECT_FALSE(f.jet->emitting);
    f.Run(4.9f);  // 16.15 s
    EXPECT_EQ(f.Completions(), 0);
    f.Run(0.1f);
    EXPECT_EQ(f.Completions(), 1);
}

TEST(Waterflow, OtherTagsChangeNothing) {
    Fire f;
    f.truck.SetTag("Ambulance");
    f.Run(0.1f);
    f.truck.SetPosition({0, 1, 0.5f});
    // 4 s is longer than the 3.5 s after which a started scene would be spraying, so a dry jet
    // here means that it never began.
    f.Run(4);
    EXPECT_TRUE(f.truck.GetComponent<DriveController>()->canControl);
    EXPECT_FALSE(f.jet->emitting);
    EXPECT_TRUE(f.playCam.activeSelf());
}

TEST(FuelRange, TheMarkShowsWhetherTheFuelLeftReachesTheEndOfTheRoute) {
    City c;
    auto& car = c.Vehicle("Car", "Player", {0, 1, 0});
    auto& gauge = c.Node("Gauge");
    auto& needle = c.Node("Needle", true, &gauge);
    // The needle's present angle is the starting point of the estimate: arrival angle = needle
    // angle + degrees per metre x metres left.
    needle.SetEulerAngles({0, 0, 10});
    auto& mark = c.Node("Mark", true, &gauge);
    auto& dot = mark.AddComponent<UiImage>();
    auto& petrol = c.Node("Fuel").AddComponent<Petrol>();
    petrol.FuelNeedle = needle;
    petrol.car = *car.GetComponent<PhysicsBody>();
    petrol.time = c.Node("Clock").AddComponent<UiText>();
    petrol.factor = 0.01f;  // 0.576 degrees per metre without the speed's rounding
    auto& range = c.Node("Range").AddComponent<FuelRange>();
    range.petrol = petrol;
    range.mark = mark;
    // An L-shaped route: 60 m north, then 40 m east.
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{0, 0, 60}, Vec3{40, 0, 60}}) {
        auto& w = c.Node("Waypoint");
        w.SetPosition(p);
        // The order of insertion is the order of driving, and the last entry is the destination
        // that is moved further away below.
        range.route.push_back(w);
    }
    EXPECT_NEAR(range.RemainingRoute({0, 0, 0}), 100, 1e-3f);
    // Beside the first leg: straight to its end, then the second leg; on the second leg: to its end.
    EXPECT_NEAR(range.RemainingRoute({3, 0, 30}), std::sqrt(9.0f + 900) + 40, 1e-3f);
    // The nearest leg decides what is still ahead. From (20, 0, 62) that is the second leg, so
    // only the 20.1 m to its end count and the first leg is left out.
    EXPECT_NEAR(range.RemainingRoute({20, 0, 62}), std::sqrt(400.0f + 4), 1e-3f);
    c.Run(kFrame);
    // Standing: 10 + 0.576 x 100 = 67.6, short of empty.
    EXPECT_NEAR(range.arrivalAngle(), 67.6f, 0.01f);
    EXPECT_TRUE(range.reaches());
    EXPECT_EQ(dot.color, range.okColor);
    EXPECT_NEAR(SignedAngle(mark.eulerAngles().z), 67.6f, 0.01f);
    // At 20.5 km/h the rounding to 20 uses a little less per metre; 140 m more would not reach.
    car.GetComponent<PhysicsBody>()->SetVelocity({0, 0, 20.5f / 3.6f});
    range.route.back()->SetPosition({140, 0, 60});
    c.Run(kFrame);
    // The speed is rounded to 20 for the fuel use but not for the distance: 20 / 5 x 80 x 0.01 =
    // 3.2 degrees a second, over 20.5 / 3.6 = 5.69 m/s, is 0.562 degrees per metre. The route is
    // now about 200 m, so the needle would end near 10 + 112 = 122.
    EXPECT_NEAR(range.degreesPerMetre(), 20 / 5.0f * 80 * 0.01f / (20.5f / 3.6f), 1e-3f);
    EXPECT_FALSE(range.reaches());
    EXPECT_EQ(dot.color, range.shortColor);
    // The arrival angle may lie far beyond empty, but the mark is held within 8 degrees of it.
    EXPECT_LE(SignedAngle(mark.eulerAngles().z), range.emptyAngle + 8 + 1e-3f);
    petrol.Reached();  // at the destination nothing is left to drive
    c.Run(kFrame);
    EXPECT_TRUE(range.reaches());
}

namespace {
// The parked vehicles and panels a driving set-up works with.
struct Parked : City {
    // Everything starts in the state opposite to what a set-up should leave: camera, instruction
    // and controls hidden, arrow shown, sounds off. The vehicles all start drivable, so a set-up
    // that forgets to park one is noticed. The camera node must be declared before the component
    // added to it.
    SceneNode& cam = Node("PlayCamera", false);
    FollowCamera& follow = cam.AddComponent<FollowCamera>();
    MinimapView& map = Node("Minimap").AddComponent<MinimapView>();
    SceneNode& inst = Node("Instruction", false);
    SceneNode& controls = Node("VehicleControls", false);
    SceneNode& arrow = Node("ArrowSign");
    SceneNode& Car(const char* name) {
        auto& n = Vehicle(name, "Player");
        auto& s = n.AddComponent<SoundSource>();
        s.SetEnabled(false);
        return n;
    }
    SceneNode& garbage = Car("GarbageTruck");
    SceneNode& fireTruck = Car("FireTruck");
    SceneNode& ambulance = Car("Ambulance");
    SceneNode& crane = Car("Crane");
    static bool Drives(SceneNode& n) { return n.GetComponent<DriveController>()->canControl; }
    static bool Sounds(SceneNode& n) { return n.GetComponent<SoundSource>()->enabled(); }
};
}  // namespace

TEST(CityServiceSetups, HandTheirVehicleAndTheTrailingCameraToThePlayer) {
    enum Which { Garbage, FireTruck, Ambulance };
    struct Case { Which level; bool sound; bool hidesArrow; };
    for (Case k : {Case{Garbage, false, true}, Case{FireTruck, true, false}, Case{Ambulance, true, false}}) {
        Parked s;
        // The level node stays inactive while the fields are filled in; activating it afterwards
        // starts the set-up with all its references in place.
        SceneNode& root = s.Node("Level", false);
        SceneNode* driven = nullptr;
        if (k.level == Garbage) {
            auto& a = root.AddComponent<Level5AI>();
            a.FollowCam = s.cam; a.Garbagetruck = s.garbage; a.TakeGarbageInst = s.inst; a.VehicleControls = s.controls;
            a.Map = s.map.node(); a.crankevehicle = s.crane; a.ambulance = s.ambulance; a.firetuck = s.fireTruck;
            a.arrow_sign = s.arrow;
            driven = &s.garbage;
        } else if (k.level == FireTruck) {
            auto& a = root.AddComponent<level6ai>();
            a.FollowCam = s.cam; a.firetruck = s.fireTruck; a.TakeVictumHouseInst = s.inst; a.VehicleControls = s.controls;
            a.Map = s.map.node(); a.crankevehicle = s.crane; a.ambulance = s.ambulance;
            driven = &s.fireTruck;
        } else {
            auto& a = root.AddComponent<Level7AI>();
            a.FollowCam = s.cam; a.Ambulane_Bus = s.ambulance; a.TakeAcidentInst = s.inst; a.VehicleControls = s.controls;
            a.Map = s.map.node(); a.crankevehicle = s.crane; a.firetuck = s.fireTruck;
            driven = &s.ambulance;
        }
        root.SetActive(true);
        s.Run(kFrame);
        SCOPED_TRACE(driven->name());
        EXPECT_TRUE(s.cam.activeSelf());
        EXPECT_EQ(s.follow.target.get(), driven);
        EXPECT_FLOAT_EQ(s.follow.distance, 7.5f);
        EXPECT_EQ(s.map.followed(), driven);
        // The garbage truck is checked only in its own level, since the other two set-ups are
        // given no reference to it and it keeps the control it started with.
        for (SceneNode* v : {&s.garbage, &s.fireTruck, &s.ambulance, &s.crane})
            if (v != &s.garbage || k.level == Garbage) {
                EXPECT_EQ(Parked::Drives(*v), v == driven) << v->name();
            }
        EXPECT_EQ(Parked::Sounds(*driven), k.sound);
        EXPECT_TRUE(s.inst.activeSelf() && s.controls.activeSelf());
        EXPECT_EQ(s.arrow.activeSelf(), !k.hidesArrow);
    }
}

// With no camera assigned the set-up breaks off with a single diagnostic. The other vehicles must
// be parked before that point, or they would still answer to the player's input.
TEST(CityServiceSetups, TheGarbageSetUpParksTheOthersEvenWhenALaterStepFails) {
    Parked s;
    auto& root = s.Node("Level", false);
    auto& a = root.AddComponent<Level5AI>();
    a.crankevehicle = s.crane; a.ambulance = s.ambulance; a.firetuck = s.fireTruck;  // no camera
    root.SetActive(true);
    s.Run(kFrame);
    EXPECT_FALSE(Parked::Drives(s.crane) || Parked::Drives(s.ambulance) || Parked::Drives(s.fireTruck));
    EXPECT_EQ(s.log.diagnostics().size(), 1u);
}
