// The on-foot levels' rules with real physics stepping: the picker and its Hold switch, the stop
// zones of the delivery truck, and the broken-hydrant intro's timeline.
#include <gtest/gtest.h>

#include <functional>

#include "cutscenes/Level1CutScene.h"
#include "flow/GameManager.h"
#include "missions/carry/PickAndDrop.h"
#include "missions/carry/Stoper.h"
#include "platform/core/Engine.h"
#include "platform/movers/PathFollower.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/DriveController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/AnimationDriver.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiToggle.h"
#include "platform/wayfinding/MinimapView.h"

using namespace ws;

namespace {

// The comparison is strict and the tolerance is an absolute distance, so 0.01 absorbs rounding
// from the stepped movement without hiding a wrong offset.
bool Near(Vec3 a, Vec3 b, float tol = 0.01f) { return Distance(a, b) < tol; }

// Gives the node an animator whose named parameters all start false, so a later GetBool that
// returns true shows that something under test has set it.
AnimationDriver& Animator(SceneNode& n, std::vector<std::string> params) {
    auto data = std::make_shared<AnimationData>();
    for (auto& p : params) data->parameters.emplace_back(p, false);
    auto& a = n.AddComponent<AnimationDriver>();
    a.SetData(data);
    return a;
}

// Member order matters: the world is built first because the log capture and the physics take it
// as an argument, and they are destroyed before it. The log is attached before any node exists, so
// the counts cover the whole test.
struct Street {
    World w;
    LogCapture log{w};
    std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(w);
    GameManager* manager = nullptr;
    Street() {
        // Time runs at normal speed by default, so seconds passed to Run are game seconds. The
        // cut-scene test sets the scale to 0 itself to hold its clock.
        w.time().timeScale = 1;
        manager = &w.CreateNode("GameManager").AddComponent<GameManager>();
    }
    SceneNode& Node(const char* name, bool active = true, SceneNode* parent = nullptr) {
        auto& n = w.CreateNode(name, parent);
        n.SetActive(active);
        return n;
    }
    // A trigger box with a tag and one child, its marker.
    SceneNode& Place(const char* name, const char* tag, Vec3 at, bool active = true) {
        auto& n = Node(name, active);
        n.SetTag(tag);
        n.SetPosition(at);
        auto& v = n.AddComponent<ContactVolume>();
        v.size = {1.5f, 2, 1.5f};
        v.isTrigger = true;
        // The marker is the first child, and the tests reach it as child(0). Adding another child
        // before it would make those checks look at the wrong node.
        Node("Marker", true, &n);
        return n;
    }
    void Run(float seconds) { w.RunSeconds(seconds); }
};

// The person (a kinematic body moved by hand) with the picker as its child, the Hold switch, the
// truck on its path with its lid and driver, and the cameras.
struct Delivery : Street {
    // These initialisers run in the order written, after Street is complete. A parent must
    // therefore stand above its children, and a node above the components added to it, or a
    // reference would be used before it is bound.
    SceneNode& person = Node("Person");
    SceneNode& picker = Node("Picker", true, &person);
    SceneNode& holdNode = Node("Hold", false);
    UiToggle& hold = holdNode.AddComponent<UiToggle>();
    SceneNode& truck = Node("Truck");
    PathFollower& route = truck.AddComponent<PathFollower>();
    SceneNode& lid = Node("Lid", true, &truck);
    SceneNode& driver = Node("Driver", false, &truck);
    SceneNode& personCam = Node("PersonCam");
    SceneNode& truckCam = Node("TruckCam", false);
    SceneNode& ownDrop = Node("OwnDrop", false);
    SceneNode& hideOnFinish = Node("Water");
    SceneNode& controls = Node("OnFootControls");
    PickAndDrop& hands = picker.AddComponent<PickAndDrop>();

    Delivery() {
        // Starts 20 units from where the tests put their places, so no trigger is touched before
        // the first WalkTo.
        person.SetPosition({0, 1, -20});
        person.AddComponent<PhysicsBody>().isKinematic = true;
        auto& v = picker.AddComponent<ContactVolume>();
        v.shape = VolumeShape::Sphere;
        v.radius = 0.4f;
        v.isTrigger = true;
        // The route stands still from the start, so a speed of 3 later can only come from the
        // picker handing back to the truck.
        route.speed = 0;
        // The lid starts open, at the same angle the Stoper test expects after a stop; the
        // house-drop test then expects it to turn to identity.
        lid.SetLocalEulerAngles({0, 0, -175});
        hands.Hold = hold;
        hands.DropPoint = ownDrop;
        hands.Cylinder = hideOnFinish;
        hands.Player = person;
        hands.PlayerCamera = personCam;
        hands.Loader = truck;
        hands.LoaderCamera = truckCam;
        hands.LoaderMan = driver;
        hands.BacLid = lid;
        hands.PlayerControls = controls;
    }
    // Jumps straight to the point, so places in between are not entered, then runs 0.1 s for the
    // physics to notice the new overlap and the picker to answer it.
    void WalkTo(Vec3 p) {
        person.SetPosition(p);
        Run(0.1f);
    }
    SceneNode& Load(Vec3 at) { return Place("Cylinder", "Hydrant", at); }
    // Turns the switch on before arriving, so the load is taken on entry, then waits a second for
    // it to settle in the hand. The switch is left on, and a caller that wants to drop must turn
    // it off. A failed ASSERT here returns from this helper alone; the test itself carries on.
    void PickUp(SceneNode& load) {
        hold.SetIsOn(true);
        WalkTo(load.position());
        ASSERT_TRUE(hands.isPick);
        Run(1);
    }
};

}  // namespace

TEST(PickAndDrop, PickNeedsHoldOnAndTheFinalDropNeedsItOff) {
    Delivery d;
    SceneNode& load = d.Load({5, 1, 0});
    SceneNode& spare = d.Place("Spare", "Hydrant", {0, 1, 5});
    SceneNode& base = d.Place("Base", "DropPoint", {-5, 1, 0});

    d.WalkTo({5, 1, 0});  // switch off: shown, nothing picked, and it stays shown
    EXPECT_TRUE(d.holdNode.activeSelf());
    EXPECT_FALSE(d.hands.isPick);
    // Standing inside with the switch off for longer must not pick the load, so entering the
    // volume is not enough by itself.
    d.Run(0.5f);
    EXPECT_EQ(load.parent(), nullptr);

    d.hold.SetIsOn(true);  // still inside: picked at the next physics step
    d.Run(0.03f);
    ASSERT_TRUE(d.hands.isPick);
    EXPECT_EQ(load.parent(), &d.picker);
    EXPECT_FALSE(load.child(0)->activeSelf());  // its marker
    EXPECT_FALSE(load.GetComponent<ContactVolume>()->enabled());
    EXPECT_FALSE(d.holdNode.activeSelf());
    EXPECT_TRUE(d.ownDrop.activeSelf());
    // The load takes time to reach its carrying pose, so the pose is compared after a second, in
    // the picker's local space, and not at the moment of the pick.
    d.Run(1);
    EXPECT_TRUE(Near(load.localPosition(), {-0.45f, -0.575f, 0.2f}));
    EXPECT_TRUE(SameRotation(load.localRotation(), Quat::Euler({0, 0, 148.144f}), 0.1f));

    // The switch is still on and the spare has the same tag as the load, so what keeps it from
    // being taken is that the hands are full.
    d.WalkTo(spare.position());  // carrying: another load is not offered
    EXPECT_FALSE(d.holdNode.activeSelf());
    EXPECT_EQ(spare.parent(), nullptr);

    d.WalkTo(base.position());  // switch still on: shown, waits
    EXPECT_TRUE(d.holdNode.activeSelf());
    EXPECT_EQ(load.parent(), &d.picker);
    // The person does not move here: the drop must follow from the switch changing while already
    // inside, without a new entry.
    d.hold.SetIsOn(false);
    d.Run(0.03f);
    EXPECT_EQ(load.parent(), &base);
    EXPECT_FALSE(base.child(0)->activeSelf());
    EXPECT_FALSE(base.GetComponent<ContactVolume>()->enabled());
    EXPECT_FALSE(d.holdNode.activeSelf());
    d.Run(1.05f);  // settled on its base; the water goes off
    EXPECT_TRUE(Near(load.localPosition(), {}));
    EXPECT_FALSE(d.hideOnFinish.activeSelf());
    // Time since the drop is now at most 0.03 + 1.05 + 1.8 = 2.88 s, just short of the 3 s at
    // which the level is reported complete. The next 0.3 s crosses it.
    d.Run(1.8f);
    EXPECT_EQ(d.log.Count("Level Complete Fun"), 0);
    d.Run(0.3f);  // 3 s after the drop
    EXPECT_EQ(d.log.Count("Level Complete Fun"), 1);
    // The picker still counts as carrying after the final drop, unlike after a house drop, where
    // the flag is cleared once the lid has closed.
    EXPECT_TRUE(d.hands.isPick);
}

// The switch goes off before the person arrives, so the load is dropped on entry and the 2 s count
// starts inside WalkTo. The checks then fall at about 1.9 s, 2.1 s, 2.9 s and 3.2 s, on either
// side of the hand-over and of the lid closing.
TEST(PickAndDrop, AHouseDropHandsBackToTheTruckWhichDrivesOnOnceTheLidIsClosed) {
    Delivery d;
    SceneNode& load = d.Load({5, 1, 0});
    SceneNode& house = d.Place("House", "CylDropPoint", {-5, 1, 0});
    d.PickUp(load);
    d.hold.SetIsOn(false);
    d.WalkTo(house.position());
    ASSERT_EQ(load.parent(), &house);
    d.Run(1.8f);  // the switch stays up for 2 s, the person too
    EXPECT_TRUE(d.holdNode.activeSelf());
    EXPECT_TRUE(d.person.activeSelf());
    d.Run(0.2f);
    EXPECT_FALSE(d.holdNode.activeSelf());
    EXPECT_FALSE(d.person.activeSelf());
    EXPECT_FALSE(d.personCam.activeSelf());
    EXPECT_FALSE(d.controls.activeSelf());
    EXPECT_TRUE(d.driver.activeSelf());
    EXPECT_TRUE(d.truckCam.activeSelf());
    d.Run(0.8f);  // the lid is closing; the picker, under the switched-off person, still waits for it
    EXPECT_TRUE(d.hands.isPick);
    EXPECT_EQ(d.route.speed, 0);
    d.Run(0.3f);
    EXPECT_FALSE(d.hands.isPick);
    EXPECT_EQ(d.route.speed, 3);
    EXPECT_TRUE(SameRotation(d.lid.localRotation(), Quat::Identity(), 0.1f));
    // More than 3 s have passed since the drop, long enough for the final drop to have reported
    // the level complete, so a house drop must not lead there.
    EXPECT_EQ(d.log.Count("Level Complete Fun"), 0);
}

TEST(PickAndDrop, ADropPlaceEnteredEmptyHandedIsLeftForTheLoad) {
    Delivery d;
    SceneNode& load = d.Load({5, 1, 0});
    SceneNode& house = d.Place("House", "CylDropPoint", {-5, 1, 0});
    // The switch is off, which is the state that allows a drop, so the empty hands alone must hold
    // it back. The place has to keep its volume and marker, or the later delivery would find
    // nothing to enter.
    d.WalkTo(house.position());
    EXPECT_FALSE(d.holdNode.activeSelf());
    EXPECT_TRUE(house.GetComponent<ContactVolume>()->enabled());
    EXPECT_TRUE(house.child(0)->activeSelf());
    d.PickUp(load);
    d.hold.SetIsOn(false);
    d.WalkTo(house.position());
    EXPECT_EQ(load.parent(), &house);
}

TEST(Stoper, OnlyTheTruckStopsAndEachZoneActsOnce) {
    Street s;
    auto& truck = s.Node("Truck");
    auto& route = truck.AddComponent<PathFollower>();
    route.speed = 0;
    // The sensor that enters the zone sits two levels below the node with the PathFollower, and
    // none of the Stoper fields set below points at that route.
    auto& body = s.Node("Body", true, &truck);
    auto& sensor = s.Node("Sensor", true, &body);
    sensor.SetPosition({0, 1, -30});
    sensor.AddComponent<PhysicsBody>().isKinematic = true;
    auto& sv = sensor.AddComponent<ContactVolume>();
    sv.size = {2, 2, 2};
    sv.isTrigger = true;
    auto& lid = s.Node("Lid", true, &body);
    auto& cyl = s.Node("Cyl", true, &body);
    // The load's volume and marker start off, so finding them on at the end shows that the stop
    // made the load available.
    cyl.AddComponent<ContactVolume>().SetEnabled(false);
    auto& cylMarker = s.Node("Marker", false, &cyl);
    auto& person = s.Node("Person", false);
    auto& point = s.Node("PlayerPoint");
    point.SetPosition({3, 0, 4});
    // The point is turned as well as moved, so copying its position without its rotation would
    // fail the check.
    point.SetEulerAngles({0, 90, 0});
    auto& truckCam = s.Node("TruckCam");
    auto& personCam = s.Node("PersonCam", false);
    auto& driver = s.Node("Driver");
    auto& house = s.Node("HouseDrop", false);
    auto& controls = s.Node("Controls", false);
    auto& zone = s.Place("Stop", "Untagged", {0, 1, 0});
    auto& stop = zone.AddComponent<Stoper>();
    stop.BacLid = lid; stop.Cylinder = cyl; stop.Player = person; stop.PlayerPoint = point;
    stop.TruckCam = truckCam; stop.PlayerCam = personCam; stop.LoaderMan = driver; stop.DropPoint = house;
    stop.PlayerControls = controls;

    // Resets the speed and moves out again each round, so every tag makes a fresh entry. These
    // entries must not use up the zone either, since the Loader entry afterwards still has to
    // work.
    for (const char* tag : {"Untagged", "Player", "Hydrant"}) {
        route.speed = 3;
        sensor.SetTag(tag);
        sensor.SetPosition({0, 1, 0});
        s.Run(0.1f);
        EXPECT_EQ(route.speed, 3) << tag;
        sensor.SetPosition({0, 1, -30});
        s.Run(0.1f);
    }
    sensor.SetTag("Loader");
    sensor.SetPosition({0, 1, 0});
    s.Run(0.05f);
    EXPECT_EQ(route.speed, 0);
    // At 1.05 s after entry the lid is fully open but the person is not out yet; the hand-over is
    // checked at 2.05 s.
    s.Run(1.0f);
    EXPECT_TRUE(SameRotation(lid.localRotation(), Quat::Euler({0, 0, -175}), 0.1f));
    EXPECT_FALSE(person.activeSelf());
    s.Run(1.0f);  // 2 s after entering: the load is out and the person has the controls
    EXPECT_TRUE(Near(cyl.localPosition(), {0.139f, 0.5825f, -3.617f}));
    EXPECT_TRUE(person.activeSelf());
    EXPECT_TRUE(Near(person.position(), point.position()));
    EXPECT_TRUE(SameRotation(person.rotation(), point.rotation(), 0.1f));
    EXPECT_FALSE(driver.activeSelf());
    EXPECT_FALSE(truckCam.activeSelf());
    EXPECT_TRUE(personCam.activeSelf() && house.activeSelf() && controls.activeSelf());
    EXPECT_TRUE(cyl.GetComponent<ContactVolume>()->enabled());
    EXPECT_TRUE(cylMarker.activeSelf());  // pointed at only now that it can be taken
    EXPECT_FALSE(zone.GetComponent<ContactVolume>()->enabled());

    route.speed = 3;  // driven on: passing the same zone again does nothing
    sensor.SetPosition({0, 1, -30});
    // Steps the physics while the sensor is outside, so that moving back is a real second entry
    // and not an unbroken stay.
    s.Run(0.1f);
    sensor.SetPosition({0, 1, 0});
    s.Run(0.1f);
    EXPECT_EQ(route.speed, 3);
}

TEST(Level1CutScene, EachStepAtItsTimeAndNoneWhileTheBriefingHoldsTimeStill) {
    Street s;
    auto& hudNode = s.Node("HUD");
    auto& hud = hudNode.AddComponent<UiGroup>();
    s.manager->hudGroup = hud;
    auto& worker = s.Node("Worker");
    auto& workerAnim = Animator(worker, {"isFall"});
    auto& hydrant = s.Node("Hydrant");
    hydrant.SetPosition({0, 0.6f, 0});
    hydrant.AddComponent<PhysicsBody>().isKinematic = true;
    hydrant.AddComponent<ContactVolume>().size = {0.4f, 1.2f, 0.4f};
    auto& water = s.Node("Water");
    auto& fader = s.Node("Fader");
    auto& fade = Animator(fader, {"FadeIN", "FadeOut"});
    auto& person = s.Node("Person", false);
    auto& base = s.Node("Base", false);
    auto& newHydrant = s.Node("NewHydrant", false);
    auto& cam = s.Node("Cam", false);
    auto& controls = s.Node("Controls", false);
    auto& map = s.Node("Map");
    auto& minimap = map.AddComponent<MinimapView>();
    auto& crane = s.Node("Crane");
    crane.SetPosition({30, 1, 0});
    crane.AddComponent<PhysicsBody>().mass = 1000;
    crane.AddComponent<ContactVolume>().size = {2, 1, 4};
    auto& craneDrive = crane.AddComponent<DriveController>();
    // Switched on beforehand so that the intro turning it off can be seen.
    craneDrive.canControl = true;

    s.w.time().timeScale = 0;  // the briefing is open
    auto& introNode = s.Node("Intro");
    auto& intro = introNode.AddComponent<Level1CutScene>();
    intro.Worker = worker; intro.Hydrant = hydrant; intro.waterfall = water; intro.fader = fader;
    intro.Player = person; intro.CylnderBase = base; intro.PickAbleHydrant = newHydrant; intro.PlayerCamera = cam;
    intro.PlayerControls = controls; intro.Map = map; intro.crane_vehicle = crane;
    // Even with time held still, the intro takes the crane's controls and hides the HUD; the timed
    // steps are what must wait.
    s.Run(0.1f);
    EXPECT_FALSE(craneDrive.canControl);
    EXPECT_EQ(hud.alpha, 0);
    // Five held seconds would be past the 3 s step if the intro counted unscaled time, yet the
    // hydrant must still be kinematic.
    s.Run(5);
    EXPECT_TRUE(hydrant.GetComponent<PhysicsBody>()->isKinematic);
    s.w.time().timeScale = 1;  // closed: the intro's clock starts now

    struct Step { float at; const char* what; std::function<bool()> done; };
    // Times are measured from the release of the time scale. A step made of several joined
    // conditions counts as done when all of them hold.
    const std::vector<Step> steps = {
        {3.0f, "the hydrant falls", [&] { return !hydrant.GetComponent<PhysicsBody>()->isKinematic; }},
        {3.8f, "the worker falls", [&] { return workerAnim.GetBool("isFall"); }},
        {4.8f, "fade to black", [&] { return fade.GetBool("FadeIN") && !fade.GetBool("FadeOut"); }},
        {7.8f, "the person and the new hydrant appear, under the black",
         [&] { return person.activeSelf() && cam.activeSelf() && base.activeSelf() && newHydrant.activeSelf() &&
                      minimap.target.get() == &person; }},
        // This fader has no picture to fade, so it is clear at once: the controls come with the fade back.
        {9.8f, "fade back, the controls handed over, the intro is over",
         [&] { return !introNode.activeSelf() && !fade.GetBool("FadeIN") && fade.GetBool("FadeOut") && controls.activeSelf(); }},
    };
    float now = 0;
    // Looks 0.05 s before and after each time. For the worker's fall, now is 3.3, so it runs 0.45
    // s to 3.75, expects nothing, then 0.1 s to 3.85 and expects the fall.
    for (const Step& st : steps) {
        s.Run(st.at - 0.05f - now);
        EXPECT_FALSE(st.done()) << st.what << " before " << st.at;
        s.Run(0.1f);
        EXPECT_TRUE(st.done()) << st.what << " at " << st.at;
        // The controls belong to the fade back at 9.8, so they are checked separately here, while
        // the screen is still black.
        if (st.at == 7.8f) {
            EXPECT_FALSE(controls.activeSelf()) << "the controls came under the black";
        }
        now = st.at + 0.05f;
        if (st.at == 3.0f) {
            s.Run(0.25f);
            // The extra wait must be added to now, or the next early check would come at 4.0
            // instead of 3.75, after the worker has already fallen.
            now += 0.25f;
            EXPECT_TRUE(SameRotation(water.localRotation(), Quat::Euler({121.24f, 180, 0}), 0.5f));
        }
    }
    EXPECT_EQ(hud.alpha, 0);  // the HUD stays hidden after the intro
}
