// Objectives that end the excavator and driving levels, with real physics stepping: the pick
// detector, the finish point, checkpoints, the trigger relay, the pointer, the follow camera and
// the level 2/4 set-up.
#include <gtest/gtest.h>

#include "cutscenes/Level2and4AI.h"
#include "flow/GameManager.h"
#include "machines/earthmoving/FollowCamera.h"
#include "missions/carry/ExcPickDetector.h"
#include "missions/carry/LifterDetection.h"
#include "missions/city/BusStopDetector.h"
#include "missions/city/CheckpointController.h"
#include "missions/city/FinishPoint.h"
#include "missions/city/ParkVehicle.h"
#include "missions/city/TriggerContactRelay.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/DriveController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiGroup.h"
#include "platform/wayfinding/MinimapMarker.h"
#include "platform/wayfinding/MinimapView.h"
#include "tests/TestUtil.h"

using namespace ws;

namespace {

// A headless world with physics and a GameManager, so completions can be counted by their log line.
struct Site {
    // Declared first so that it outlives the log capture and the physics, which both refer to it.
    World w;
    LogCapture log{w};
    std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(w);
    Site() {
        w.time().timeScale = 1;
        w.CreateNode("GameManager").AddComponent<GameManager>();
    }
    // A static volume (no body) with a tag and a minimap marker.
    SceneNode& Zone(const char* name, const char* tag, Vec3 at, Vec3 size = {2, 2, 2}) {
        // The volume is solid unless the test then sets isTrigger. The minimap marker is there so
        // that a test can tell whether the objective removed it.
        auto& n = w.CreateNode(name);
        n.SetTag(tag);
        n.SetPosition(at);
        auto& v = n.AddComponent<ContactVolume>();
        v.size = size;
        n.AddComponent<MinimapMarker>();
        return n;
    }
    // A kinematic body with a trigger sphere: something that we move by hand into zones.
    SceneNode& Probe(const char* name, const char* tag, Vec3 at) {
        // Being kinematic, a probe stays where the test puts it. Since it is a trigger itself, it
        // is also sensed by solid zones without pushing them.
        auto& n = w.CreateNode(name);
        n.SetTag(tag);
        n.SetPosition(at);
        n.AddComponent<PhysicsBody>().isKinematic = true;
        auto& v = n.AddComponent<ContactVolume>();
        v.shape = VolumeShape::Sphere;
        v.radius = 0.5f;
        v.isTrigger = true;
        return n;
    }
    void Run(float seconds) { w.RunSeconds(seconds); }
    // Completion is seen only through the manager's log line, so a level that ended twice would
    // count as 2.
    int Completions() const { return log.Count("Level Complete Fun"); }
};

}  // namespace

TEST(ExcPickDetector, PicksTheTreeCarriesItAndLaysItOnItsDropPlace) {
    Site s;
    auto& arm = s.w.CreateNode("Arm");
    // Starts high above both zones, so nothing is picked during the first frames.
    auto& bucket = s.Probe("Bucket", "Untagged", {0, 5, 0});
    auto& det = bucket.AddComponent<ExcPickDetector>();
    auto& tree = s.Zone("Tree", "Tree", {10, 1, 0});
    auto& drop = s.Zone("Drop", "DropPoint", {-10, 1, 0});
    auto& trunk = s.w.CreateNode("Trunk", &tree);  // 3 m tall, 0.4 m across, foot at the tree's origin
    trunk.AddComponent<MeshRenderer>().mesh = PrimitiveMesh::Cylinder;
    // The cylinder mesh is centred on its node, so raising it by half its 3 m height puts the foot
    // at the tree's origin.
    trunk.SetLocalPosition({0, 1.5f, 0});
    trunk.SetLocalScale({0.4f, 3, 0.4f});
    auto& treeDrop = s.w.CreateNode("TreeDropPlace");  // a bed floor at 0.5 m, its front towards +x
    treeDrop.SetPosition({-10, 0.5f, -1});
    treeDrop.SetEulerAngles({0, 90, 0});
    treeDrop.SetActive(false);
    auto& arrow = s.w.CreateNode("Arrow");
    det.Arm = arm; det.tree = tree; det.treeDropPoint = treeDrop; det.arrow_sign = arrow;
    s.Run(0.1f);
    EXPECT_FALSE(det.ispicked);

    bucket.SetPosition({10, 1.5f, 0});
    s.Run(0.1f);
    // Stops the test here on failure, since the checks below are about a tree in the bucket.
    ASSERT_TRUE(det.isTree && det.ispicked);
    EXPECT_EQ(tree.parent(), &bucket);
    EXPECT_FALSE(tree.GetComponent<ContactVolume>()->enabled());
    EXPECT_TRUE(treeDrop.activeSelf());
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_EQ(tree.GetComponent<MinimapMarker>(), nullptr);  // removed at once
    // The tree is eased to its carried pose, which takes about a second. The numbers are local to
    // the bucket.
    s.Run(1.1f);
    EXPECT_TRUE(NearlyEqual(tree.localPosition(), {-0.797f, 0.147f, 0.547f}, 1e-3f));
    // Carried along when the arm moves.
    bucket.SetPosition({0, 5, 0});
    s.Run(0.1f);
    // The expected point goes through the bucket's transform, so this holds only if the tree
    // follows as a child and is not left behind in the world.
    EXPECT_TRUE(NearlyEqual(tree.position(), bucket.TransformPoint({-0.797f, 0.147f, 0.547f}), 1e-3f));

    bucket.SetPosition({-10, 1.5f, 0});
    s.Run(0.1f);
    // Laid lying along the place whatever its carried pose: foot towards the place's front, resting
    // on the place's floor, centred over it.
    EXPECT_EQ(tree.parent(), &drop);
    // The place faces +x, so the top of the tree must point to -x.
    EXPECT_TRUE(NearlyEqual(tree.up(), -treeDrop.forward(), 1e-3f));
    // The origin is the foot, so it lies half a length forward and one radius up: (-10, 0.5, -1)
    // plus 1.5 in x and 0.2 in y gives (-8.5, 0.7, -1). The trunk then spans x from -8.5 to -11.5,
    // centred on -10.
    EXPECT_TRUE(NearlyEqual(tree.position(), treeDrop.position() + Vec3{0, 0.2f, 0} + treeDrop.forward() * 1.5f, 1e-3f))
        << tree.position().x << "," << tree.position().y << "," << tree.position().z;
    EXPECT_EQ(s.Completions(), 0);
    // Takes the time since the drop to about 2.1 s, past the 2 s delay before completion.
    s.Run(2.0f);
    EXPECT_EQ(s.Completions(), 1);
    // The angles are read back within 0 to 360, so 359.968 is a tilt of only -0.032 degrees.
    EXPECT_TRUE(NearlyEqual(arm.localEulerAngles(), {16, 359.968f, 0.043f}, 1e-2f));
}

// The tree, its drop place and the arrow stay unset here, so the drop must cope with their absence
// and still move the arm and end the level.
TEST(ExcPickDetector, DropPointWithNothingPickedStillCompletes) {
    Site s;
    auto& arm = s.w.CreateNode("Arm");
    auto& bucket = s.Probe("Bucket", "Untagged", {0, 1.5f, 0});  // already inside the drop volume
    bucket.AddComponent<ExcPickDetector>().Arm = arm;
    s.Zone("Drop", "DropPoint", {0, 1, 0});
    // By 1.5 s the arm has already reached its rest angle, while the completion is still waiting.
    // The next run goes on to 2.2 s.
    s.Run(1.5f);
    EXPECT_EQ(s.Completions(), 0);
    EXPECT_NEAR(arm.localEulerAngles().x, 16, 1e-2f);
    s.Run(0.7f);
    EXPECT_EQ(s.Completions(), 1);
}

// Backing out of the drop and driving in again is allowed play: the marker is gone by then, and the
// second entry ends there without a word on stderr (the arm is not swung again). A drop that never had
// a marker is still a scene fault and says so.
TEST(ExcPickDetector, EnteringTheDropAgainIsQuietAndADropWithoutAMarkerIsAMissingReference) {
    Site s;
    auto& arm = s.w.CreateNode("Arm");
    auto& bucket = s.Probe("Bucket", "Untagged", {0, 1.5f, 10});
    bucket.AddComponent<ExcPickDetector>().Arm = arm;
    s.Zone("Drop", "DropPoint", {0, 1, 0});
    s.Run(0.1f);
    bucket.SetPosition({0, 1.5f, 0});
    s.Run(1.2f);
    arm.SetLocalEulerAngles({0, 0, 0});
    bucket.SetPosition({0, 1.5f, 10});
    s.Run(0.2f);
    bucket.SetPosition({0, 1.5f, 0});
    s.Run(1.2f);
    EXPECT_EQ(s.Completions(), 1);
    EXPECT_NEAR(arm.localEulerAngles().x, 0, 1e-3f) << "the second entry swung the arm again";
    const auto markerDiags = [&] {
        int n = 0;
        for (const std::string& d : s.log.diagnostics()) n += d.find("MinimapMarker") != std::string::npos;
        return n;
    };
    EXPECT_EQ(markerDiags(), 0);

    auto& bare = s.w.CreateNode("BareDrop");
    bare.SetTag("DropPoint");
    bare.SetPosition({0, 1, -20});
    bare.AddComponent<ContactVolume>().size = {2, 2, 2};
    bucket.SetPosition({0, 1.5f, -20});
    s.Run(0.2f);
    EXPECT_EQ(markerDiags(), 1) << "a drop without a marker";
}

TEST(LifterDetection, HandLiftsTheLoadOnceAndTheWorkshopSetsItDownAndCompletes) {
    Site s;
    auto& load = s.w.CreateNode("Load");
    load.SetPosition({0, 0.5f, 0});
    // The detector is a child of the load, and it is the parent that has to be carried. The tests
    // therefore check the load's parent and not the detector's.
    auto& det = s.w.CreateNode("Detector", &load);
    auto& vol = det.AddComponent<ContactVolume>();
    vol.isTrigger = true;
    det.AddComponent<MinimapMarker>();
    auto& lift = det.AddComponent<LifterDetection>();
    auto& panel = s.w.CreateNode("PalletControls");
    // The three nodes start hidden, so each one found active below was switched on by the
    // detector: the panel at the start, the other two at the lift.
    panel.SetActive(false);
    auto& inst = s.w.CreateNode("GotoMechanicInst");
    inst.SetActive(false);
    auto& point = s.w.CreateNode("Mechanicpoint");
    point.SetActive(false);
    lift.PalletControls = panel; lift.GotoMechanicInst = inst; lift.Mechanicpoint = point;
    auto& hand = s.Probe("Hand", "Hand", {0, 0.5f, 10});
    hand.GetComponent<ContactVolume>()->shape = VolumeShape::Box;
    s.Run(0.1f);
    EXPECT_TRUE(panel.activeSelf());  // shown before the first frame

    hand.SetPosition({0, 0.5f, 0});
    // Long enough for the contact and for the load to finish moving into the hand.
    s.Run(1.2f);
    ASSERT_TRUE(lift.isLifted);
    EXPECT_EQ(load.parent(), &hand);
    // The hand stops sensing once it holds something, so it cannot lift a second load.
    EXPECT_FALSE(hand.GetComponent<ContactVolume>()->enabled());
    EXPECT_FALSE(det.drawEnabled());
    // Only the drawing is switched off. The node must stay active, because its volume is the only
    // one still enabled on the carried load and the workshop has to be sensed through it.
    EXPECT_TRUE(det.activeSelf());
    EXPECT_TRUE(inst.activeSelf() && point.activeSelf());
    EXPECT_EQ(det.GetComponent<MinimapMarker>(), nullptr);
    EXPECT_TRUE(NearlyEqual(load.localPosition(), {0, -0.15f, 0.48f}, 1e-3f));
    EXPECT_NEAR(load.localEulerAngles().y, 270, 0.05f);
    // A second hand reaching the lifted load changes nothing.
    auto& other = s.Probe("OtherHand", "Hand", det.position());
    s.Run(0.2f);
    EXPECT_EQ(load.parent(), &hand);
    EXPECT_TRUE(other.GetComponent<ContactVolume>()->enabled());

    // The workshop takes the load wherever the hand brings it.
    auto& shop = s.Zone("Workshop", "Workshop", {20, 1, 0}, {6, 4, 6});
    shop.GetComponent<ContactVolume>()->isTrigger = true;
    auto& shopMarker = s.w.CreateNode("Marker", &shop);
    hand.SetPosition({20, 0.5f, 0});
    // At 1.2 s the load has settled in the workshop, but the level has not ended yet. One more
    // second takes it past the delay.
    s.Run(1.2f);
    EXPECT_EQ(load.parent(), &shop);
    EXPECT_FALSE(shopMarker.activeSelf());
    // Local to the workshop node at height 1, so the load ends at a world height of -1.25.
    EXPECT_TRUE(NearlyEqual(load.localPosition(), {0, -2.25f, 0}, 1e-3f));
    EXPECT_TRUE(SameRotation(load.localRotation(), Quat::Identity()));
    EXPECT_EQ(s.Completions(), 0);
    s.Run(1.0f);
    EXPECT_EQ(s.Completions(), 1);
}

// The finish zone is turned a quarter round while the ambulance arrives at yaw 0, so the parked
// yaw of 90 has to be taken from the zone.
TEST(FinishPoint, AmbulanceIsParkedFrozenAndTheLevelEndsOnce) {
    Site s;
    auto& finish = s.Zone("Hospital", "Untagged", {0, 1, 20}, {6, 3, 6});
    finish.GetComponent<ContactVolume>()->isTrigger = true;
    finish.SetEulerAngles({0, 90, 0});
    s.w.CreateNode("Marker", &finish);
    finish.AddComponent<FinishPoint>();

    auto& amb = s.w.CreateNode("Ambulance");
    amb.SetTag("Ambulance");
    amb.SetPosition({0, 1, 14});
    auto& body = amb.AddComponent<PhysicsBody>();
    // There is no ground in this world, so gravity would pull the ambulance below the zone.
    body.useGravity = false;
    amb.AddComponent<ContactVolume>().size = {2, 2, 4};
    auto& drive = amb.AddComponent<DriveController>();
    drive.canControl = true;
    s.Run(0.1f);
    // The front starts at z 14 + 2 = 16 and the zone begins at z 17, so at 8 m/s the contact comes
    // after about 0.13 s. The rest of the second is for parking.
    body.SetVelocity({0, 0, 8});
    s.Run(1.0f);
    EXPECT_FALSE(drive.canControl);
    // Freezing the body is what stops the 8 m/s it arrived with. Without it the ambulance would
    // drift on out of the zone.
    EXPECT_EQ(body.constraints, BodyConstraints::FreezeAll);
    EXPECT_EQ(finish.GetComponent<MinimapMarker>(), nullptr);
    EXPECT_NEAR(SignedAngle(amb.eulerAngles().y), 90, 0.5f);
    Vec3 parked = amb.position();
    // About 3 s have passed since arrival, so the delayed completion has run and a second one
    // would have shown up too.
    s.Run(2.0f);
    EXPECT_EQ(s.Completions(), 1);
    EXPECT_LT(Distance(amb.position(), parked), 0.05f);
}

// Each objective parks in its own rule's order; which steps ran shows when a vehicle lacks its
// DriveController (a missing reference at that step; the steps before it stay done).
TEST(Park, EachCallerSaysItsOrderAndTheStepsBeforeAMissingPartStayDone) {
    struct Case { const char* name; std::initializer_list<ParkStep> order; bool frozen, snapped; };
    const Case cases[] = {
        {"freeze first (the finish point's ambulance)", {ParkStep::Freeze, ParkStep::TakeControl, ParkStep::Snap}, true, false},
        {"control first (the finish point's mixer)", {ParkStep::TakeControl, ParkStep::Freeze, ParkStep::Snap}, false, false},
        {"snap first (the switch point)", {ParkStep::Snap, ParkStep::TakeControl, ParkStep::Freeze}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Site s;
        auto& at = s.w.CreateNode("At");
        at.SetPosition({3, 0, 4});
        auto& car = s.w.CreateNode("Car");
        auto& body = car.AddComponent<PhysicsBody>();
        EXPECT_THROW(Park(car, at, c.order), MissingReference);
        EXPECT_EQ(body.constraints == BodyConstraints::FreezeAll, c.frozen);
        EXPECT_EQ(Distance(car.position(), at.position()) < 1e-4f, c.snapped);
        car.AddComponent<DriveController>().canControl = true;
        Park(car, at, c.order);
        EXPECT_FALSE(car.GetComponent<DriveController>()->canControl);
        EXPECT_EQ(body.constraints, BodyConstraints::FreezeAll);
        EXPECT_LT(Distance(car.position(), at.position()), 1e-4f);
    }
}

TEST(FinishPoint, OtherTagsLeaveItAloneAndLoaderEntriesCompleteOnce) {
    Site s;
    auto& finish = s.Zone("Gate", "Untagged", {0, 1, 0}, {4, 4, 4});
    finish.GetComponent<ContactVolume>()->isTrigger = true;
    finish.AddComponent<FinishPoint>();
    auto& player = s.Probe("Car", "Player", {0, 1, 10});
    s.Run(0.1f);
    player.SetPosition({0, 1, 0});
    // The wait is longer than the 2 s delay, so a completion that was wrongly started would have
    // been logged by now.
    s.Run(2.5f);
    EXPECT_EQ(s.Completions(), 0);
    EXPECT_NE(finish.GetComponent<MinimapMarker>(), nullptr);

    auto& loader = s.Probe("Loader", "Loader", {0, 1, 10});
    // One short run outside first, so that moving the loader in is a real entry.
    s.Run(0.1f);
    for (int i = 0; i < 2; ++i) {  // in, out, in again within 2 s: two routines, one completion
        loader.SetPosition({0, 1, 0});
        s.Run(0.2f);
        loader.SetPosition({0, 1, 10});
        s.Run(0.2f);
    }
    // The second entry comes at about 0.4 s and its routine ends at about 2.4 s. The run goes on
    // past 3 s, so both routines have finished when the count is taken.
    s.Run(2.5f);
    EXPECT_EQ(s.Completions(), 1);
}

TEST(Checkpoints, ChainShowsOneAtATimeAndEndsWithThePointerHidden) {
    Site s;
    std::vector<SceneNode*> nodes;
    // The controller exists before its list is filled, but no frame runs until the list and the
    // arrow are complete.
    auto& ctl = s.w.CreateNode("Chain").AddComponent<CheckpointController>();
    auto& arrowNode = s.w.CreateNode("Arrow");
    auto& arrow = arrowNode.AddComponent<LookAtTargetController>();
    ctl.Arrow = arrow;
    for (int i = 0; i < 3; ++i) {
        // The checkpoints stand at x 20, 40 and 60, far enough apart for the car to touch one at a
        // time.
        auto& n = s.Zone(("CP" + std::to_string(i)).c_str(), "Untagged", {20.0f * (i + 1), 1, 0});
        n.GetComponent<ContactVolume>()->isTrigger = true;
        ctl.CheckpointsList.push_back(n.AddComponent<Checkpoint>());
        nodes.push_back(&n);
    }
    auto& car = s.Probe("Car", "Player", {0, 1, 0});
    s.Run(0.1f);
    // The nodes were created active, so the chain itself has hidden the second and third by now.
    EXPECT_TRUE(nodes[0]->activeSelf());
    EXPECT_FALSE(nodes[1]->activeSelf() || nodes[2]->activeSelf());
    EXPECT_EQ(arrow.Target.get(), nodes[0]);
    // Each visit works only because the previous one switched the next node on. The chain must be
    // driven in list order.
    for (int i = 0; i < 3; ++i) {
        car.SetPosition(nodes[static_cast<size_t>(i)]->position());
        s.Run(0.1f);
    }
    EXPECT_EQ(s.log.Count("Activate"), 3);
    // The id ends one past the last index, 3 for a list of three, so it must not be used to index
    // the list after the finish.
    EXPECT_EQ(ctl.checkpointId(), 3);
    EXPECT_FALSE(nodes[2]->activeSelf());
    EXPECT_FALSE(arrowNode.activeSelf());
    // Drives back to the last checkpoint. Its node is switched off, so the car passes through
    // without another activation.
    car.SetPosition({0, 1, 0});
    s.Run(0.1f);
    car.SetPosition(nodes[2]->position());
    s.Run(0.1f);
    EXPECT_EQ(s.log.Count("Activate"), 3);
}

TEST(TriggerContactRelay, TagFadeHideAndContactCaseRules) {
    struct Case {
        const char* name;
        bool useTag, usefade, hide;
        CaseTrigger when;
        const char* tag;
        int steps;      // physics steps spent inside
        int expected;   // events raised
        bool hidden;    // the entering node was deactivated
    };
    // In these rows the fade flag silences Enter but not Stay, and hiding needs a tag match only
    // when useTag is set. The expected count of the Stay row equals its number of steps.
    const Case cases[] = {
        {"untagged enter", false, false, false, CaseTrigger::Enter, "Car", 5, 1, false},
        {"tag match enter", true, false, false, CaseTrigger::Enter, "Player", 5, 1, false},
        {"tag mismatch enter", true, false, false, CaseTrigger::Enter, "Car", 5, 0, false},
        {"fade suppresses enter", true, true, false, CaseTrigger::Enter, "Player", 5, 0, false},
        {"hide matching once", true, false, true, CaseTrigger::Enter, "Player", 5, 1, true},
        {"hide untagged once", false, false, true, CaseTrigger::Enter, "Player", 5, 1, true},
        {"hide not matching", true, false, true, CaseTrigger::Enter, "Car", 5, 0, false},
        {"stay every step", true, true, false, CaseTrigger::Stay, "Player", 5, 5, false},
        {"exit once", false, false, false, CaseTrigger::Exit, "Car", 5, 1, false},
    };
    // Each row gets its own world, so contacts and counts from one case cannot leak into the next.
    for (auto& c : cases) {
        Site s;
        auto& zone = s.Zone("Zone", "Untagged", {0, 1, 0});
        zone.GetComponent<ContactVolume>()->isTrigger = true;
        auto& relay = zone.AddComponent<TriggerContactRelay>();
        relay.useTag = c.useTag;
        relay.usefade = c.usefade;
        relay.hide_otherobect = c.hide;
        relay.contactCase = c.when;
        int raised = 0;
        relay.onContact.AddListener([&] { ++raised; });
        auto& car = s.Probe("Car", c.tag, {0, 1, 20});
        s.w.time().fixedDeltaTime = 1.0f / 60.0f;  // one step per frame: steps are frames
        // One frame spent outside, so that the move into the zone is seen as an entry.
        s.w.Frame(1.0f / 60);
        car.SetPosition({0, 1, 0});
        s.w.RunFrames(c.steps);
        car.SetPosition({0, 1, 20});
        // Leaves time for the exit to be reported, which the Exit row counts. Other rows must
        // raise nothing more here.
        s.w.RunFrames(2);
        EXPECT_EQ(raised, c.expected) << c.name;
        EXPECT_EQ(!car.activeSelf(), c.hidden) << c.name;
    }
}

TEST(LookAtTargetController, SmoothWeightIsFrameTimeTimesDamping) {
    World w;
    auto& pointer = w.CreateNode("Arrow");
    auto& target = w.CreateNode("Target");
    target.SetPosition({10, 0, 0});  // 90 degrees to the right
    // The damping is left at its default of 6, so a frame of 1/60 s has a weight of 0.1. The turn
    // goes 90 * 0.1 = 9 degrees, then 81 * 0.1 = 8.1 more.
    auto& look = pointer.AddComponent<LookAtTargetController>();
    look.Target = target;
    w.Frame(1.0f / 60);  // starts
    w.Frame(1.0f / 60);
    // Each frame covers a tenth of the remaining turn: after two frames 90 * (1 - 0.9^2) = 17.1.
    EXPECT_NEAR(pointer.eulerAngles().y, 17.1f, 0.1f);
    // The weight comes to 1.2 and must be capped at 1. Uncapped, the pointer would swing past the
    // target to more than 90 degrees.
    w.Frame(0.2f);  // 0.2 * 6 > 1: faces it at once
    EXPECT_NEAR(pointer.eulerAngles().y, 90.0f, 0.01f);
}

TEST(FollowCamera, TrailsPullsInAtWallsCyclesViewsAndTurnsTheShortWay) {
    Site s;
    auto& car = s.w.CreateNode("Car");
    auto& camNode = s.w.CreateNode("Camera");
    auto& cam = camNode.AddComponent<FollowCamera>();
    cam.target = car;
    s.Run(0.5f);
    // The camera looks at a point 1 above the target's origin, so distances are measured from
    // there and not from the car.
    Vec3 aim = car.position() + Vec3{0, 1, 0};
    EXPECT_NEAR(Distance(camNode.position(), aim), 5.0f, 1e-3f);  // empty mask: nothing blocks
    EXPECT_NEAR(camNode.eulerAngles().x, 20.0f, 1e-3f);

    // A wall 3 m behind the aim point on a blocking layer pulls the camera in to 3 m.
    auto& wall = s.w.CreateNode("Wall");
    wall.SetLayer(8);
    // At a pitch of 20 degrees, 3 m along the line of sight is 3 * cos(20) = 2.82 m back. The wall
    // is 1 thick, so its centre goes another 0.5 back and its near face lies at that point.
    wall.SetPosition({0, 1, -3.0f * std::cos(20 * kDeg2Rad) - 0.5f});
    wall.AddComponent<ContactVolume>().size = {20, 20, 1};
    cam.lineOfSightMask = LayerMask::Only(8);
    s.Run(0.2f);
    float d = Distance(camNode.position(), aim);
    // The bounds are loose on purpose: they accept a margin kept in front of the wall, but neither
    // the full 5 m nor a collapse onto the car.
    EXPECT_LT(d, 4.0f);
    EXPECT_GT(d, 2.0f);

    // Two viewpoints: four presses go view 1, view 2, trailing, view 1.
    auto& v1 = s.w.CreateNode("V1");
    v1.SetPosition({30, 5, 0});
    auto& v2 = s.w.CreateNode("V2");
    v2.SetPosition({-30, 5, 0});
    cam.cameraSwitchView = {Ref<SceneNode>(v1), Ref<SceneNode>(v2)};
    int seen[4];
    // Index 0 means trailing, and a viewpoint's index is its place in the list plus one. The index
    // wraps to 0 after the last.
    for (int& k : seen) {
        cam.CameraSwitch();
        k = cam.switchIndex();
    }
    EXPECT_EQ(std::vector<int>(seen, seen + 4), (std::vector<int>{1, 2, 0, 1}));
    s.Run(0.05f);
    EXPECT_TRUE(NearlyEqual(camNode.position(), v1.position(), 1e-3f));  // snaps at once

    // Back to trailing; a target yaw of 350 is approached by turning 10 degrees left.
    cam.CameraSwitch();
    cam.CameraSwitch();
    ASSERT_EQ(cam.switchIndex(), 0);
    // The wall is still standing. With an empty mask it is ignored, so the camera can return to
    // its full distance.
    cam.lineOfSightMask = LayerMask::None();
    s.Run(2.0f);
    car.SetEulerAngles({0, 350, 0});
    // A single frame shows the direction of the turn. The short way takes the yaw from 0 to just
    // below 360, while the long way would give a small positive value.
    s.w.Frame(1.0f / 60);
    float yaw = camNode.eulerAngles().y;
    EXPECT_TRUE(yaw > 340.0f && yaw < 360.0f) << yaw;
}

TEST(FollowCamera, DragOrbitsAndEasesBackWheelZoomsBetweenLimits) {
    Site s;
    auto& car = s.w.CreateNode("Car");
    // The car is turned, so the drag has to be added to the machine's own yaw and not to zero.
    car.SetEulerAngles({0, 90, 0});
    auto& camNode = s.w.CreateNode("Camera");
    auto& cam = camNode.AddComponent<FollowCamera>();
    cam.target = car;
    s.Run(2);
    InputSource& touch = s.w.input().Source("touch");
    // The delta is set for one frame and then cleared. Without the clearing, the later Run calls
    // would go on dragging and the view would not ease back.
    auto frame = [&](const char* axis, float v) {
        touch.SetDelta(axis, v);
        s.w.Frame(1.0f / 60);
        touch.SetDelta(axis, 0);
    };
    const Vec3 aim = car.position() + Vec3{0, 1, 0};
    // 20 units give 50 degrees, or 2.5 degrees per unit. The vertical drag below has the same
    // rate: -8 adds 20 to the resting pitch of 20 and gives 40.
    frame("Mouse X", 20);  // 200 points to the right: 50 degrees round the machine
    EXPECT_NEAR(DeltaAngle(camNode.eulerAngles().y, 90 + 50), 0, 0.5f);
    // Orbiting changes only the direction, so the distance to the aim point must not move.
    EXPECT_NEAR(Distance(camNode.position(), aim), 5, 1e-3f);
    frame("Mouse Y", -8);  // dragging down looks from higher up, within the pitch limit
    EXPECT_NEAR(camNode.eulerAngles().x, 40, 0.5f);
    // At that rate this would add 250 degrees, far beyond the limit, so it must stop at maxPitch.
    frame("Mouse Y", -100);
    EXPECT_NEAR(camNode.eulerAngles().x, cam.maxPitch, 0.5f);
    s.Run(1.5f);  // the view stays where the player turned it for a while
    EXPECT_NEAR(cam.orbitYaw(), 50, 1e-3f);
    s.Run(3);  // then eases back behind the machine
    EXPECT_NEAR(cam.orbitYaw(), 0, 0.5f);
    // DeltaAngle compares across the 0 to 360 wrap, so a yaw slightly to either side still counts
    // as close.
    EXPECT_NEAR(DeltaAngle(camNode.eulerAngles().y, 90), 0, 0.6f);
    EXPECT_NEAR(camNode.eulerAngles().x, 20, 0.5f);

    // More notches than the range needs, so the result is the limit itself and does not depend on
    // the size of one notch.
    for (int i = 0; i < 30; ++i) frame("Mouse ScrollWheel", 1);  // zoom in to the limit
    EXPECT_NEAR(Distance(camNode.position(), aim), 5 * cam.minZoom, 1e-3f);
    for (int i = 0; i < 30; ++i) frame("Mouse ScrollWheel", -1);
    EXPECT_NEAR(Distance(camNode.position(), aim), 5 * cam.maxZoom, 1e-3f);
    // A wall still pulls the zoomed-out camera in.
    auto& wall = s.w.CreateNode("Wall");
    wall.SetLayer(8);
    // Halfway between the aim point and the camera, so the camera must come in to about half its
    // distance. The check allows up to 0.6 of it.
    wall.SetPosition(aim + (camNode.position() - aim) * 0.5f);
    wall.AddComponent<ContactVolume>().size = {30, 30, 1};
    // The machine faces along x, so the thin side of the wall has to be turned from z to x to
    // stand across the line of sight.
    wall.SetEulerAngles({0, 90, 0});
    cam.lineOfSightMask = LayerMask::Only(8);
    s.Run(0.1f);
    EXPECT_LT(Distance(camNode.position(), aim), 5 * cam.maxZoom * 0.6f);
}

TEST(Level2and4AI, HandsTheExcavatorOverAndLeavesTheFollowCameraAlone) {
    Site s;
    // Each vehicle starts with the opposite of the control it should end with, so an untouched one
    // fails the test.
    auto vehicle = [&](const char* name, bool control) -> SceneNode& {
        auto& n = s.w.CreateNode(name);
        n.AddComponent<PhysicsBody>().useGravity = false;
        n.AddComponent<ContactVolume>();
        n.AddComponent<DriveController>().canControl = control;
        return n;
    };
    auto& excavator = vehicle("Excavator", false);
    auto& amb = vehicle("Ambulance", true);
    auto& fire = vehicle("FireTruck", true);
    auto& map = s.w.CreateNode("Map");
    auto& view = map.AddComponent<MinimapView>();
    auto& panels = s.w.CreateNode("Panels");
    auto& drive = s.w.CreateNode("VehicleControls", &panels);
    auto& exc = s.w.CreateNode("ExcControls", &panels);
    auto& cam = s.w.CreateNode("ExcCam", &panels);
    auto& follow = s.w.CreateNode("FollowCam").AddComponent<FollowCamera>();
    for (auto* n : {&drive, &exc, &cam}) n->SetActive(false);
    auto& root = s.w.CreateNode("Level2");
    // Kept off while the fields are filled in. Switching it on afterwards lets the set-up start
    // with its references in place, as when a level is opened.
    root.SetActive(false);
    auto& setup = root.AddComponent<Level2and4AI>();
    setup.Vehicle = excavator; setup.VehicleControls = drive; setup.ExcControls = exc; setup.Vehiclecam = cam;
    setup.Map = map; setup.ambulance = amb; setup.firetruck = fire;
    root.SetActive(true);
    s.Run(0.1f);
    EXPECT_TRUE(excavator.GetComponent<DriveController>()->canControl);
    EXPECT_FALSE(amb.GetComponent<DriveController>()->canControl);
    EXPECT_FALSE(fire.GetComponent<DriveController>()->canControl);
    EXPECT_EQ(view.followed(), &excavator);
    EXPECT_TRUE(drive.activeSelf() && exc.activeSelf() && cam.activeSelf());
    // The follow camera still has no target and its default distance, so the set-up did not reach
    // for a camera it was not given.
    EXPECT_EQ(follow.target.get(), nullptr);
    EXPECT_FLOAT_EQ(follow.distance, 5.0f);
}

namespace {

// A bus stop: the drop-off marker (drawn, a trigger) turned a quarter round, its drop button and the
// driving controls hidden, the HUD group known to the GameManager; and a bus carrying its passengers.
struct BusStop {
    // Has to come before the nodes below, which are created in its world. It also creates the
    // GameManager that the constructor then looks up.
    Site s;
    UiGroup& hud = s.w.CreateNode("HUD").AddComponent<UiGroup>();
    SceneNode& marker = s.w.CreateNode("Marker");
    SceneNode& dropBtn = s.w.CreateNode("DropBtn");
    SceneNode& controls = s.w.CreateNode("Controls");
    SceneNode& bus = s.Probe("Bus", "Player", {0, 1, -20});
    SceneNode& passengers = s.w.CreateNode("Passengers", &bus);
    BusStopDetector* stop = nullptr;
    explicit BusStop(bool drawn = true) {
        GameManager::Instance()->hudGroup = hud;
        marker.SetPosition({4, 0.5f, 2});
        marker.SetEulerAngles({0, 90, 0});
        auto& v = marker.AddComponent<ContactVolume>();
        v.size = {3, 2, 3};
        v.isTrigger = true;
        // The mesh is optional because the last test needs a marker that is not drawn.
        if (drawn) marker.AddComponent<MeshRenderer>();
        // Added after the volume and the mesh, so that both are already on the node when the
        // detector arrives.
        stop = &marker.AddComponent<BusStopDetector>();
        stop->DropBtn = dropBtn;
        stop->Controls = controls;
        dropBtn.SetActive(false);
        controls.SetActive(false);
        passengers.SetTag("BusStop");
        // The passengers have a volume and a tag of their own, apart from the bus. The detector
        // goes by these and not by the tag of the vehicle.
        passengers.SetLocalPosition({0.5f, 0, -1});
        auto& pv = passengers.AddComponent<ContactVolume>();
        pv.size = {1, 1, 1};
        pv.isTrigger = true;
        // The first frames run with the bus still away, so a test begins with the start-up done
        // and nothing at the stop.
        s.Run(0.1f);
    }
    // The drop button's press, through the engine's handler boundary.
    void Press() { RunGuarded(stop, "DropMe", [this] { stop->DropMe(); }); }
    // The bus at (4, 1, 3) puts its passengers at (4.5, 1, 2), well inside the 3 by 2 by 3 box
    // around (4, 0.5, 2).
    void Arrive() {
        bus.SetPosition({4, 1, 3});
        s.Run(0.1f);
    }
};

}  // namespace

TEST(BusStopDetector, ArrivalHidesTheHudAndShowsTheButtonTheDropSetsThePassengersDownAndCompletes) {
    BusStop b;
    EXPECT_TRUE(b.controls.activeSelf());  // shown before the first frame

    b.Press();  // nothing has arrived: nothing changes
    // Longer than the 2 s between a drop and the completion, so a drop that started wrongly would
    // show.
    b.s.Run(2.5f);
    EXPECT_EQ(b.passengers.parent(), &b.bus);
    EXPECT_TRUE(b.marker.GetComponent<MeshRenderer>()->enabled());
    EXPECT_EQ(b.s.Completions(), 0);

    b.Arrive();
    EXPECT_TRUE(b.dropBtn.activeSelf());
    EXPECT_EQ(b.stop->Stop.get(), &b.passengers);
    EXPECT_FLOAT_EQ(b.hud.alpha, 0);  // before any press
    EXPECT_EQ(b.s.Completions(), 0);

    b.Press();
    EXPECT_EQ(b.passengers.parent(), nullptr);
    EXPECT_TRUE(NearlyEqual(b.passengers.position(), b.marker.position(), 1e-4f));
    // The marker is turned by 90 degrees and the bus is not, so the passengers must take their
    // facing from the marker.
    EXPECT_TRUE(SameRotation(b.passengers.rotation(), b.marker.rotation()));
    EXPECT_FALSE(b.marker.GetComponent<MeshRenderer>()->enabled());
    // Only the mesh goes off. The node stays active while the completion is still pending.
    EXPECT_TRUE(b.marker.activeSelf());
    b.bus.SetPosition({40, 1, 3});  // the bus drives on; the passengers stay at the stop
    b.s.Run(1.8f);
    EXPECT_TRUE(NearlyEqual(b.passengers.position(), b.marker.position(), 1e-4f));
    EXPECT_EQ(b.s.Completions(), 0);
    // The total since the press is 1.8 + 0.3 = 2.1 s, just past the delay.
    b.s.Run(0.3f);
    EXPECT_EQ(b.s.Completions(), 1);
}

// A bus that passes the stop without letting its passengers off takes the button away with it: a
// press out on the road sets nobody down, and the next arrival offers the drop again.
TEST(BusStopDetector, DrivingOffBeforeTheDropTakesTheButtonAwayUntilTheNextArrival) {
    BusStop b;
    b.Arrive();
    ASSERT_TRUE(b.dropBtn.activeSelf());
    b.bus.SetPosition({40, 1, 3});
    b.s.Run(0.1f);
    EXPECT_FALSE(b.dropBtn.activeSelf());
    // The reference must be cleared along with the button, otherwise the press below could still
    // set down passengers who are far away.
    EXPECT_EQ(b.stop->Stop.get(), nullptr);
    EXPECT_FLOAT_EQ(b.hud.alpha, 1);  // as it was before the arrival
    b.Press();
    EXPECT_EQ(b.passengers.parent(), &b.bus);

    b.Arrive();
    EXPECT_TRUE(b.dropBtn.activeSelf());
    b.Press();
    // The passengers were detached by the drop, so the departing bus no longer takes them out of
    // the zone and the leaving rule does not apply.
    b.bus.SetPosition({40, 1, 3});  // leaving after the drop changes nothing
    b.s.Run(0.1f);
    EXPECT_TRUE(NearlyEqual(b.passengers.position(), b.marker.position(), 1e-4f));
    EXPECT_TRUE(b.dropBtn.activeSelf());
    b.s.Run(2.1f);
    EXPECT_EQ(b.s.Completions(), 1);
}

TEST(BusStopDetector, OtherTagsChangeNothingAndAnUndrawnMarkerSetsDownWithoutEnding) {
    BusStop b(false);
    // The same passengers arrive with another tag, so the tag alone decides the outcome.
    b.passengers.SetTag("Player");
    b.Arrive();
    EXPECT_FALSE(b.dropBtn.activeSelf());
    EXPECT_FLOAT_EQ(b.hud.alpha, 1);
    EXPECT_EQ(b.stop->Stop.get(), nullptr);

    // Leaves the zone first, because a new tag on passengers already inside would not give a new
    // entry.
    b.bus.SetPosition({0, 1, -20});
    b.s.Run(0.1f);
    b.passengers.SetTag("BusStop");
    b.Arrive();
    b.Press();
    EXPECT_TRUE(NearlyEqual(b.passengers.position(), b.marker.position(), 1e-4f));
    // The wait is again longer than the delay. For a marker without a mesh the passengers are
    // moved, but no completion follows.
    b.s.Run(2.5f);
    EXPECT_EQ(b.s.Completions(), 0);
}
