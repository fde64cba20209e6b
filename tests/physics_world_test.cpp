// Bodies, volumes, contact reports and queries with real stepping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Registration.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/TestUtil.h"

namespace {

using namespace ws;

// Records every contact callback it hears, as "enter:Other", "stay:Other", "exit:Other", "contact:Other".
class Recorder : public Component {
public:
    // Kept in the order the callbacks arrive, so tests can check first, last and neighbouring
    // entries as well as counts. Nothing clears it; a count covers the recorder's whole life.
    std::vector<std::string> events;
    void OnTriggerEnter(ContactVolume& o) override { events.push_back("enter:" + o.node().name()); }
    void OnTriggerStay(ContactVolume& o) override { events.push_back("stay:" + o.node().name()); }
    void OnTriggerExit(ContactVolume& o) override { events.push_back("exit:" + o.node().name()); }
    // Trigger entries take the name from the other volume's node, while this one takes it from the
    // node the contact hands over.
    void OnContactEnter(const Contact& c) override { events.push_back("contact:" + c.other->name()); }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

// Members are destroyed in reverse order, so the physics goes before the world it was installed
// in. Swapping the two lines would also pass an unconstructed world to Install.
struct PhysicsFixture : ::testing::Test {
    World world;
    std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(world);

    // The slab is 1 thick and centred at y = -0.5, so its top face lies at y = 0 and a unit box
    // resting on it has its centre at 0.5. It has no body, so it stays put.
    SceneNode& Ground() {
        SceneNode& g = world.CreateNode("Ground");
        g.SetPosition({0, -0.5f, 0});
        auto& v = g.AddComponent<ContactVolume>();
        v.size = {100, 1, 100};
        return g;
    }
    // Makes a node with a volume of the default size, which the tests treat as a 1 m cube, and by
    // default a dynamic body with gravity on. With body false the node is fixed scenery. The node
    // is placed before its components are added.
    SceneNode& Box(const std::string& name, Vec3 pos, bool trigger = false, bool body = true) {
        SceneNode& n = world.CreateNode(name);
        n.SetPosition(pos);
        if (body) n.AddComponent<PhysicsBody>();
        n.AddComponent<ContactVolume>().isTrigger = trigger;
        return n;
    }
    // Each frame is as long as the 0.02 s step the tests reckon with, so n frames stand for n
    // steps and 50 of them for one second.
    void Steps(int n) { world.RunFrames(n, 0.02f); }
};

TEST_F(PhysicsFixture, DroppedBoxComesToRestOnTheGround) {
    Ground();
    SceneNode& box = Box("Box", {0, 3, 0});
    auto& rec = box.AddComponent<Recorder>();
    // 200 steps are 4 seconds, enough to fall the 2.5 m to the resting height and settle before
    // the speed is checked.
    Steps(200);
    EXPECT_NEAR(box.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(box.position().x, 0.0f, 0.01f);
    EXPECT_LT(box.GetComponent<PhysicsBody>()->velocity().Magnitude(), 0.05f);
    EXPECT_EQ(rec.Count("contact:Ground"), 1);  // one enter, however long it rests
}

TEST_F(PhysicsFixture, RotationRoundTripsThroughABody) {
    // Angles on several axes at once expose a wrong axis order or sign in the conversion, which a
    // turn about one axis could hide. 80 degrees of pitch comes close to the pole at 90.
    const Vec3 eulers[] = {{0, 0, 0}, {10, 20, 30}, {80, 200, 15}, {0, 90, 0}, {45, 0, 135}};
    for (Vec3 e : eulers) {
        World w;
        auto p = PhysicsWorld::Install(w);
        SceneNode& n = w.CreateNode("Body");
        n.SetPosition({1, 2, 3});
        n.SetEulerAngles(e);
        // Read before the body exists, so an error in the very first hand-over to the simulation
        // shows too. Rotations are compared rather than Euler angles, because different angle
        // triples can describe the same rotation.
        const Quat before = n.rotation();
        auto& b = n.AddComponent<PhysicsBody>();
        b.useGravity = false;
        n.AddComponent<ContactVolume>();
        w.RunFrames(3, 0.02f);
        EXPECT_TRUE(SameRotation(n.rotation(), before, 0.01f)) << e.x << "," << e.y << "," << e.z;
        EXPECT_TRUE(NearlyEqual(n.position(), {1, 2, 3}, 1e-4f));
    }
}

TEST_F(PhysicsFixture, AngularVelocityTurnsInTheGamesSense) {
    // +Y in a left-handed, Y-up space turns forward (+Z) toward right (+X).
    SceneNode& n = Box("Spinner", {0, 5, 0});
    auto& b = *n.GetComponent<PhysicsBody>();
    b.useGravity = false;
    // Without drag the spin stays constant: 25 steps of 0.02 s at 90 degrees per second make
    // exactly 45 degrees.
    b.angularDrag = 0;
    b.SetAngularVelocity({0, kPi / 2, 0});  // 90 degrees per second
    Steps(25);                              // half a second
    const Vec3 f = n.forward();
    // At 45 degrees both parts are about 0.707. The sign of x is what tells the sense of the turn,
    // since a spin the other way would give -0.707 with the same z.
    EXPECT_NEAR(f.x, std::sin(kPi / 4), 0.02f);
    EXPECT_NEAR(f.z, std::cos(kPi / 4), 0.02f);
}

// The zone spans z 4.5 to 5.5 and the car reaches 0.5 either side of its centre, so they overlap
// while the centre is between 4 and 6. That is 2 m at 0.1 per step, hence about 20 stays. In 100
// steps the car gets well past the zone, so the exit is certain to fall within the run.
TEST_F(PhysicsFixture, BodyPassingThroughTriggerReportsEnterStaysExit) {
    SceneNode& zone = Box("Zone", {0, 0, 5}, /*trigger=*/true, /*body=*/false);
    auto& zoneRec = zone.AddComponent<Recorder>();
    SceneNode& car = Box("Car", {0, 0, 0});
    auto& carRec = car.AddComponent<Recorder>();
    auto& body = *car.GetComponent<PhysicsBody>();
    body.useGravity = false;
    body.SetVelocity({0, 0, 5});  // 0.1 per step: crosses the 1 m zone (plus its own 1 m) in about 20 steps
    Steps(100);
    ASSERT_FALSE(zoneRec.events.empty());
    EXPECT_EQ(zoneRec.Count("enter:Car"), 1);
    EXPECT_EQ(zoneRec.Count("exit:Car"), 1);
    EXPECT_EQ(zoneRec.events.front(), "enter:Car");
    EXPECT_EQ(zoneRec.events.back(), "exit:Car");
    const int stays = zoneRec.Count("stay:Car");
    // The range leaves room for contact margins and for a step more or less at either edge, while
    // still failing if stays come only now and then or twice per step.
    EXPECT_GE(stays, 15);
    EXPECT_LE(stays, 22);
    // Every step between enter and exit has a stay.
    for (size_t i = 1; i + 1 < zoneRec.events.size(); ++i) EXPECT_EQ(zoneRec.events[i], "stay:Car");
    // The car's node hears the same overlap from its side, although its own volume is solid and
    // only the zone is a trigger.
    EXPECT_EQ(carRec.Count("enter:Zone"), 1);
    EXPECT_EQ(carRec.Count("exit:Zone"), 1);
}

// A body inside two overlapping trigger volumes that leaves both in one step (a kinematic crate moved
// out at once) is reported leaving each, whichever order the volumes were made in; a gradual exit too.
TEST_F(PhysicsFixture, LeavingTwoOverlappingTriggersInOneStepReportsBothExits) {
    for (bool zonesFirst : {true, false}) {
        for (bool atOnce : {true, false}) {
            SCOPED_TRACE(std::string(zonesFirst ? "zones made first" : "crate made first") + (atOnce ? ", moved out at once" : ", driven out"));
            World w;
            auto pw = PhysicsWorld::Install(w);
            auto zone = [&](const std::string& name, Vec3 at) -> Recorder& {
                SceneNode& n = w.CreateNode(name);
                n.SetPosition(at);
                auto& v = n.AddComponent<ContactVolume>();
                v.isTrigger = true;
                v.size = {3, 3, 3};
                return n.AddComponent<Recorder>();
            };
            auto crate = [&]() -> SceneNode& {
                SceneNode& n = w.CreateNode("Crate");
                n.SetPosition({0, 0, 0});
                // Kinematic, so the crate goes where its node is put, yet it still supplies the
                // body that a pair needs before anything is reported.
                n.AddComponent<PhysicsBody>().isKinematic = true;
                n.AddComponent<ContactVolume>();
                return n;
            };
            // The crate is made either here or after both zones. The pointer stays null in the
            // first case so that the later check knows to create it.
            SceneNode* c = zonesFirst ? nullptr : &crate();
            // The zones are 3 m wide and offset by 0.3, spanning x -1.2 to 1.8 and -1.8 to 1.2.
            // The crate at the origin, from -0.5 to 0.5, lies wholly inside both.
            Recorder& a = zone("ZoneA", {0.3f, 0, 0});
            Recorder& b = zone("ZoneB", {-0.3f, 0, 0});
            if (!c) c = &crate();
            w.RunFrames(5, 0.02f);
            ASSERT_EQ(a.Count("enter:Crate"), 1);
            ASSERT_EQ(b.Count("enter:Crate"), 1);
            // Out along +x: for ZoneA that is deeper along its contact's normal (its nearest face is its
            // -x one), the move that left a stale contact point behind.
            if (atOnce) {
                // The crate now spans x 5.5 to 6.5, clear of both zones, with no step in which it
                // is only partly out.
                c->SetPosition({6, 0, 0});
                w.RunFrames(5, 0.02f);
            } else {
                // 60 moves of 0.1 cover the same 6 m. The crate clears ZoneB once its centre
                // passes 1.7 and ZoneA once it passes 2.3, so here the two exits come in different
                // steps.
                for (int i = 0; i < 60; ++i) {
                    c->Translate({0.1f, 0, 0}, Space::World);
                    w.RunFrames(1, 0.02f);
                }
            }
            EXPECT_EQ(a.Count("exit:Crate"), 1);
            EXPECT_EQ(b.Count("exit:Crate"), 1);
            EXPECT_EQ(a.events.back(), "exit:Crate");
            EXPECT_EQ(b.events.back(), "exit:Crate");
        }
    }
}

// Volumes without a body are only looked at again when their pose changed; one that moves because an
// ancestor moved (a gate on a swinging arm) still moves in the simulation.
TEST_F(PhysicsFixture, VolumeMovedByAnAncestorMovesInTheSimulation) {
    SceneNode& arm = world.CreateNode("Arm");
    SceneNode& gate = world.CreateNode("Gate", &arm);
    gate.SetLocalPosition({0, 0, 1});
    auto& v = gate.AddComponent<ContactVolume>();
    v.isTrigger = true;
    auto& rec = gate.AddComponent<Recorder>();
    SceneNode& car = Box("Car", {20, 0, 1});
    // The gate has no body, so the car must have one for the pair to report. Being kinematic, it
    // also stays level with the gate instead of falling.
    car.GetComponent<PhysicsBody>()->isKinematic = true;
    Steps(5);
    EXPECT_TRUE(rec.events.empty());
    // The gate's local offset of (0, 0, 1) puts it at (20, 0, 1), right on the car, though its own
    // local pose never changed. A check of the local pose alone would miss the move.
    arm.SetLocalPosition({20, 0, 0});  // only the parent moves
    Steps(3);
    EXPECT_EQ(rec.Count("enter:Car"), 1);
    arm.SetLocalPosition({0, 0, 0});
    Steps(3);
    EXPECT_EQ(rec.Count("exit:Car"), 1);
}

// Ends the same overlap in four ways, each in a fresh world, and expects one exit and then
// silence. The recorder sits on the zone, whose node survives in every case and can still be asked
// afterwards.
TEST_F(PhysicsFixture, ExitIsReportedWhenAVolumeGoesAwayMidOverlap) {
    enum Way { Disable, Deactivate, Destroy, RemoveBodyAndVolume };
    for (Way way : {Disable, Deactivate, Destroy, RemoveBodyAndVolume}) {
        World w;
        auto p = PhysicsWorld::Install(w);
        SceneNode& zone = w.CreateNode("Zone");
        zone.AddComponent<ContactVolume>().isTrigger = true;
        auto& zoneRec = zone.AddComponent<Recorder>();
        SceneNode& car = w.CreateNode("Car");
        car.AddComponent<PhysicsBody>().useGravity = false;
        car.AddComponent<ContactVolume>();
        w.RunFrames(5, 0.02f);
        ASSERT_EQ(zoneRec.Count("enter:Car"), 1) << way;
        auto* triggerVolume = zone.GetComponent<ContactVolume>();
        switch (way) {
            // This way acts on the zone's side of the pair; the other three act on the car's side.
            case Disable: triggerVolume->SetEnabled(false); break;
            case Deactivate: car.SetActive(false); break;
            case Destroy: w.Destroy(car); break;
            // Only the volume is destroyed here. The car's node and body live on, so the exit has
            // to follow from the volume going away.
            case RemoveBodyAndVolume: w.Destroy(*car.GetComponent<ContactVolume>()); break;
        }
        w.RunFrames(5, 0.02f);
        // The entry is built from the other node's name while the callback runs, so even for a
        // destroyed car that name must still be readable when the exit is reported.
        EXPECT_EQ(zoneRec.Count("exit:Car"), 1) << way;
        EXPECT_EQ(zoneRec.events.back(), "exit:Car") << way;
        // The pair must be forgotten after its exit; one that lingered would keep adding stays in
        // the next five frames.
        const int staysBefore = zoneRec.Count("stay:Car");
        w.RunFrames(5, 0.02f);
        EXPECT_EQ(zoneRec.Count("stay:Car"), staysBefore) << way;
        if (way == Disable) {
            // Enabled again while still overlapping: a fresh enter.
            triggerVolume->SetEnabled(true);
            w.RunFrames(2, 0.02f);
            // The count includes the enter from before the volume was disabled, so 2 means exactly
            // one new enter.
            EXPECT_EQ(zoneRec.Count("enter:Car"), 2);
        }
    }
}

TEST_F(PhysicsFixture, ChildVolumeReportsReachTheBodysNode) {
    SceneNode& zone = Box("FinishZone", {0, 0, 0}, true, false);
    (void)zone;
    SceneNode& truck = world.CreateNode("Truck");
    // The truck's -0.2 and the sensor's local 0.2 cancel out, so the sensor sits exactly on the
    // zone.
    truck.SetPosition({0, 0, -0.2f});
    truck.AddComponent<PhysicsBody>().useGravity = false;
    auto& rootRec = truck.AddComponent<Recorder>();
    SceneNode& sensor = world.CreateNode("Sensor", &truck);
    sensor.SetLocalPosition({0, 0, 0.2f});
    // Both volumes are triggers here, and the pair is still reported because the sensor belongs to
    // the truck's body.
    sensor.AddComponent<ContactVolume>().isTrigger = true;
    auto& childRec = sensor.AddComponent<Recorder>();
    Steps(3);
    EXPECT_EQ(childRec.Count("enter:FinishZone"), 1);
    // The truck's node has no volume of its own. It hears the report only because it carries the
    // body its child's volume is attached to.
    EXPECT_EQ(rootRec.Count("enter:FinishZone"), 1);
    EXPECT_EQ(sensor.GetComponent<ContactVolume>()->attachedBody(), truck.GetComponent<PhysicsBody>());
    EXPECT_EQ(&sensor.GetComponent<ContactVolume>()->bodyNode(), &truck);
}

TEST_F(PhysicsFixture, SolidContactNamesTheOtherBodysNode) {
    Ground();
    SceneNode& crate = world.CreateNode("Crate");
    crate.SetPosition({0, 2, 0});
    crate.AddComponent<PhysicsBody>();
    SceneNode& lid = world.CreateNode("Lid", &crate);
    // The crate's only volume is on its child, so the contact starts at the lid and must reach
    // both the lid's recorder and the one on the body's node, once each.
    lid.AddComponent<ContactVolume>();
    auto& lidRec = lid.AddComponent<Recorder>();
    auto& crateRec = crate.AddComponent<Recorder>();
    Steps(100);
    EXPECT_EQ(lidRec.Count("contact:Ground"), 1);
    EXPECT_EQ(crateRec.Count("contact:Ground"), 1);
}

// The volumes are 0.2 apart and one is a trigger, so they overlap and would report if either had a
// body.
TEST_F(PhysicsFixture, PairsWithoutABodyReportNothing) {
    SceneNode& a = Box("A", {0, 0, 0}, true, false);
    SceneNode& b = Box("B", {0.2f, 0, 0}, false, false);
    auto& ra = a.AddComponent<Recorder>();
    auto& rb = b.AddComponent<Recorder>();
    Steps(5);
    EXPECT_TRUE(ra.events.empty());
    EXPECT_TRUE(rb.events.empty());
}

TEST_F(PhysicsFixture, ReportsComeInCreationOrder) {
    SceneNode& zone = Box("Zone", {0, 0, 0}, true, false);
    auto& rec = zone.AddComponent<Recorder>();
    for (const char* name : {"First", "Second", "Third"}) {
        SceneNode& n = Box(name, {0, 0, 0});
        n.GetComponent<PhysicsBody>()->useGravity = false;
    }
    // A single step is enough: each body gives an enter followed by a stay in that same step,
    // which makes six entries. Enters therefore stand at indexes 0, 2 and 4.
    Steps(1);
    ASSERT_GE(rec.events.size(), 6u);
    EXPECT_EQ(rec.events[0], "enter:First");
    EXPECT_EQ(rec.events[1], "stay:First");
    EXPECT_EQ(rec.events[2], "enter:Second");
    EXPECT_EQ(rec.events[4], "enter:Third");
}

TEST_F(PhysicsFixture, FreezeAllHoldsThePoseUnderAPush) {
    Ground();
    SceneNode& van = Box("Van", {0, 0.5f, 0});
    van.SetEulerAngles({0, 30, 0});
    auto& body = *van.GetComponent<PhysicsBody>();
    Steps(20);
    const Vec3 pos = van.position();
    const Quat rot = van.rotation();
    // Frozen first and pushed afterwards, so the velocity set next, the ram and the repeated force
    // and torque all act on a body that is already held.
    body.FreezeAll();
    body.SetVelocity({3, 0, 0});
    SceneNode& ram = Box("Ram", {-3, 0.5f, 0});
    ram.GetComponent<PhysicsBody>()->mass = 50;
    ram.GetComponent<PhysicsBody>()->SetVelocity({10, 0, 0});
    for (int i = 0; i < 100; ++i) {
        // Renewed before each of the 100 steps, so that a hold that leaks a little every step
        // would add up to more than the tolerance.
        body.AddForce({500, 0, 300});
        body.AddTorque({0, 200, 0});
        Steps(1);
    }
    EXPECT_TRUE(NearlyEqual(van.position(), pos, 1e-3f));
    EXPECT_TRUE(SameRotation(van.rotation(), rot, 0.05f));
    // Positions only: it may turn but not move (lifted clear of the ground, whose friction would stop it).
    van.SetPosition(pos + Vec3{0, 3, 0});
    // Assigning replaces the whole set, so this both keeps the position frozen and releases the
    // rotation held by FreezeAll.
    body.constraints = BodyConstraints::FreezePosition;
    // 1 radian per second for 0.2 s is about 11 degrees, far beyond the 1 degree by which the
    // rotation must differ below.
    body.SetAngularVelocity({0, 1, 0});
    Steps(10);
    EXPECT_TRUE(NearlyEqual(van.position(), pos + Vec3{0, 3, 0}, 1e-3f));
    EXPECT_FALSE(SameRotation(van.rotation(), rot, 1.0f));
    // Cleared: a push moves it.
    body.ClearConstraints();
    body.SetVelocity({0, 0, 2});
    Steps(10);
    EXPECT_GT(van.position().z - pos.z, 0.1f);
    EXPECT_LT(van.position().y, pos.y + 3 - 0.1f);  // and it falls
}

TEST_F(PhysicsFixture, KinematicBodyFollowsItsNodeAndPushes) {
    Ground();
    SceneNode& pusher = Box("Pusher", {-2, 0.5f, 0});
    auto& pb = *pusher.GetComponent<PhysicsBody>();
    pb.isKinematic = true;
    SceneNode& crate = Box("Crate", {0, 0.5f, 0});
    Steps(10);
    for (int i = 0; i < 50; ++i) {
        pusher.Translate({0.05f, 0, 0}, Space::World);
        Steps(1);
    }
    // 50 moves of 0.05 take the pusher from -2 to 0.5. Its front face is then at 1.0, so the
    // crate's centre cannot be much below 1.5; the 1.2 asked for next leaves slack.
    EXPECT_NEAR(pusher.position().x, 0.5f, 1e-4f);  // the node is never overridden
    EXPECT_GT(crate.position().x, 1.2f);            // and the crate was shoved ahead of it
}

TEST_F(PhysicsFixture, MovingADynamicBodysNodeTeleportsIt) {
    Ground();
    SceneNode& car = Box("Car", {0, 0.5f, 0});
    Steps(10);
    // Writing to the node of a dynamic body overrides the simulated pose. If the body kept its
    // own, the following steps would carry the car back to the origin.
    car.SetPosition({10, 0.5f, 10});
    car.SetEulerAngles({0, 90, 0});
    Steps(10);
    EXPECT_NEAR(car.position().x, 10, 0.02f);
    EXPECT_NEAR(car.position().z, 10, 0.02f);
    EXPECT_NEAR(SignedAngle(car.eulerAngles().y), 90, 0.5f);
}

TEST_F(PhysicsFixture, BodiesAddedAndRemovedAtRunTime) {
    Ground();
    SceneNode& load = Box("Load", {0, 0.5f, 0}, false, false);
    Steps(10);
    EXPECT_NEAR(load.position().y, 0.5f, 1e-5f);  // scenery: stays
    load.SetPosition({0, 3, 0});
    // The body joins a node whose volume is already in the simulation, the reverse of the order in
    // Box. The volume must turn from fixed scenery into part of a moving body.
    auto& b = load.AddComponent<PhysicsBody>();
    b.mass = 100;
    Steps(100);
    EXPECT_NEAR(load.position().y, 0.5f, 0.03f);  // now it fell
    EXPECT_EQ(physics->bodyCount(), 1);
    // Destroys just the component. The node and its volume remain, so the load must go back to
    // being scenery that hangs at y = 3 without falling.
    world.Destroy(b);
    load.SetPosition({0, 3, 0});
    Steps(20);
    EXPECT_EQ(physics->bodyCount(), 0);
    EXPECT_NEAR(load.position().y, 3, 1e-5f);  // scenery again
}

TEST_F(PhysicsFixture, RaycastIgnoresLayersOutsideTheMask) {
    SceneNode& near = Box("Near", {0, 0, 3}, false, false);
    near.SetLayer(4);
    SceneNode& far = Box("Far", {0, 0, 8}, false, false);
    far.SetLayer(9);
    // The zone is nearest to the ray's origin, so any query that counts triggers by default would
    // return it instead of Near.
    SceneNode& zone = Box("Zone", {0, 0, 1}, true, false);
    zone.SetLayer(9);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
    EXPECT_EQ(hit.node, &near);
    // Near is centred at z = 3 and its front face is at 2.5. The normal points back toward the
    // ray's origin, hence -1.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // The mask takes out Near, which would otherwise block the ray. The zone shares layer 9 with
    // Far and is passed over only because it is a trigger.
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 20, hit, LayerMask::Only(9)));
    EXPECT_EQ(hit.node, &far);
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 20, hit, LayerMask::Only(9), /*hitTriggers=*/true));
    EXPECT_EQ(hit.node, &zone);
    EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 20, hit, LayerMask::None()));
    EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 2, hit));  // too short
    // Near and Far; the ray goes on past its first hit, and the trigger is again left out.
    EXPECT_EQ(physics->RaycastAll({0, 0, 0}, {0, 0, 1}, 20).size(), 2u);
}

TEST_F(PhysicsFixture, RaycastFindsTheRightChildOfACompoundBody) {
    SceneNode& truck = world.CreateNode("Truck");
    // Kinematic, so the truck does not fall during the step and the expected positions hold.
    truck.AddComponent<PhysicsBody>().isKinematic = true;
    SceneNode& cab = world.CreateNode("Cab", &truck);
    cab.SetLocalPosition({0, 0, 2});
    cab.AddComponent<ContactVolume>();
    cab.SetLayer(3);
    SceneNode& bed = world.CreateNode("Bed", &truck);
    bed.SetLocalPosition({0, 0, -2});
    bed.AddComponent<ContactVolume>();
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 5, 2}, {0, -1, 0}, 10, hit));
    // A hit names the child whose volume was struck, while the body is the one on the parent. Code
    // that needs the whole vehicle must use the body, not the node.
    EXPECT_EQ(hit.node, &cab);
    EXPECT_EQ(hit.body, truck.GetComponent<PhysicsBody>());
    ASSERT_TRUE(physics->Raycast({0, 5, -2}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.node, &bed);
    EXPECT_FALSE(physics->Raycast({0, 5, 2}, {0, -1, 0}, 10, hit, LayerMask::Only(0)));  // cab is on layer 3
}

TEST_F(PhysicsFixture, LayerMatrixKeepsLayersApart) {
    // Set as (2, 5) and asked back as (5, 2) at the end: a pair of layers has no order.
    physics->SetLayerCollision(2, 5, false);
    SceneNode& zone = Box("Zone", {0, 0, 0}, true, false);
    zone.SetLayer(2);
    auto& rec = zone.AddComponent<Recorder>();
    SceneNode& ghost = Box("Ghost", {0, 0, 0});
    ghost.SetLayer(5);
    ghost.GetComponent<PhysicsBody>()->useGravity = false;
    // The car stays on the default layer as a control. Without it, a zone that reported nothing at
    // all would pass the check on Ghost.
    SceneNode& car = Box("Car", {0, 0, 0});
    car.GetComponent<PhysicsBody>()->useGravity = false;
    Steps(3);
    EXPECT_EQ(rec.Count("enter:Ghost"), 0);
    EXPECT_EQ(rec.Count("enter:Car"), 1);
    EXPECT_FALSE(physics->LayersCollide(5, 2));
}

TEST_F(PhysicsFixture, OverlapQueries) {
    Box("A", {0, 0, 0}, false, false);
    Box("B", {3, 0, 0}, true, false);
    SceneNode& c = Box("C", {10, 0, 0}, false, false);
    c.SetLayer(7);
    Steps(1);
    // The sphere reaches from x 0.3 to 2.7, just past A's face at 0.5 and B's at 2.5. Neither
    // centre is inside, so this tests the shapes and not just their positions.
    auto hits = physics->OverlapSphere({1.5f, 0, 0}, 1.2f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->node().name(), "A");
    EXPECT_EQ(hits[1]->node().name(), "B");
    // With triggers refused, B drops out and only A is left.
    EXPECT_EQ(physics->OverlapSphere({1.5f, 0, 0}, 1.2f, {}, false).size(), 1u);
    EXPECT_EQ(physics->OverlapBox({10, 0, 0}, {1, 1, 1}, {}, LayerMask::Only(7)).size(), 1u);
    EXPECT_TRUE(physics->OverlapBox({10, 0, 0}, {1, 1, 1}, {}, LayerMask::Only(6)).empty());
}

TEST_F(PhysicsFixture, VolumeScalesWithItsNode) {
    SceneNode& big = Box("Big", {0, 0, 0}, false, false);
    // Four times as wide, the box spans x -2 to 2, so a ray from -5 meets it after 3. At scale 2
    // the face moves to -1 and the distance becomes 4.
    big.SetLocalScale({4, 1, 1});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({-5, 0, 0}, {1, 0, 0}, 10, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    // The volume is already in the simulation by now, so a scale read only once, at creation,
    // would still give 3.
    big.SetLocalScale({2, 1, 1});
    Steps(1);
    ASSERT_TRUE(physics->Raycast({-5, 0, 0}, {1, 0, 0}, 10, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}

TEST_F(PhysicsFixture, ShapesHaveTheirSizes) {
    // The rays start 5 away from the centre, so each expected distance is 5 minus the half-extent
    // that way: 4.5 for a radius of 0.5, 4.0 for half of a height of 2. Laying the capsule along X
    // swaps the two.
    struct Case { VolumeShape shape; VolumeAxis axis; float expectFromSide, expectFromTop; };
    const Case cases[] = {
        {VolumeShape::Sphere, VolumeAxis::Y, 4.5f, 4.5f},
        {VolumeShape::Capsule, VolumeAxis::Y, 4.5f, 4.0f},    // radius 0.5, height 2
        {VolumeShape::Capsule, VolumeAxis::X, 4.0f, 4.5f},
        {VolumeShape::Cylinder, VolumeAxis::Y, 4.5f, 4.0f},
    };
    for (const Case& k : cases) {
        World w;
        auto p = PhysicsWorld::Install(w);
        SceneNode& n = w.CreateNode("S");
        auto& v = n.AddComponent<ContactVolume>();
        // Shape and axis are set after the component was added but before the first step, which
        // must use them and not the defaults.
        v.shape = k.shape;
        v.direction = k.axis;
        w.RunFrames(1, 0.02f);
        RaycastHit hit;
        ASSERT_TRUE(p->Raycast({-5, 0, 0}, {1, 0, 0}, 10, hit));
        EXPECT_NEAR(hit.distance, k.expectFromSide, 0.01f) << static_cast<int>(k.shape);
        ASSERT_TRUE(p->Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
        EXPECT_NEAR(hit.distance, k.expectFromTop, 0.01f) << static_cast<int>(k.shape);
    }
}

TEST_F(PhysicsFixture, ComponentsOutliveOrPrecedeTheBackend) {
    // Bodies made before the backend is installed join it; the backend may go first.
    World w;
    SceneNode& n = w.CreateNode("Early");
    n.SetPosition({0, 5, 0});
    n.AddComponent<PhysicsBody>();
    n.AddComponent<ContactVolume>();
    {
        auto p = PhysicsWorld::Install(w);
        // Counted before any frame has run: Install itself takes in the bodies that were there
        // already.
        EXPECT_EQ(p->bodyCount(), 1);
        w.RunFrames(10, 0.02f);
        EXPECT_LT(n.position().y, 5);
    }
    // Leaving the block destroyed the backend while the world lives on. The world must drop its
    // service entry, and the body stays on its node, merely no longer simulated.
    EXPECT_EQ(w.Service<PhysicsWorld>(), nullptr);
    EXPECT_FALSE(n.GetComponent<PhysicsBody>()->simulated());
    w.RunFrames(2, 0.02f);  // no backend: nothing happens, nothing breaks
}

}  // namespace

namespace {

TEST(PhysicsTeardown, WorldMayGoBeforeItsPhysicsWithOverlapsAndListeners) {
    // The world freed while volumes overlap and listen: no callback runs into freed nodes.
    auto physicsHolder = std::unique_ptr<ws::PhysicsWorld>();
    {
        auto world = std::make_unique<ws::World>();
        physicsHolder = ws::PhysicsWorld::Install(*world);
        // Everything sits at the origin, so each of the three zones overlaps all three cars and
        // many pairs are still open when the world goes.
        for (int i = 0; i < 3; ++i) {
            ws::SceneNode& zone = world->CreateNode("Zone");
            zone.AddComponent<ws::ContactVolume>().isTrigger = true;
            zone.AddComponent<Recorder>();
            ws::SceneNode& car = world->CreateNode("Car");
            car.AddComponent<ws::PhysicsBody>().useGravity = false;
            car.AddComponent<ws::ContactVolume>();
            car.AddComponent<Recorder>();
        }
        world->RunFrames(3, 0.02f);
        EXPECT_EQ(physicsHolder->volumeCount(), 6);
        world.reset();
    }
    // The volumes and bodies take themselves out of the simulation as the world is freed, so no
    // entry is left that points to a freed component.
    EXPECT_EQ(physicsHolder->volumeCount(), 0);
    EXPECT_EQ(physicsHolder->bodyCount(), 0);
}

TEST(PhysicsRegistry, PlaceableTypesDescribeTheirFields) {
    // Must come before the lookups, which rely on the types being registered.
    ws::RegisterPhysicsTypes();
    auto& r = ws::TypeRegistry::Instance();
    const ws::TypeInfo* body = r.Find("PhysicsBody");
    ASSERT_NE(body, nullptr);
    for (const char* f : {"mass", "isKinematic", "constraints", "useGravity", "interpolate", "centerOfMass"})
        EXPECT_NE(body->FindField(f), nullptr) << f;
    const ws::FieldInfo* c = body->FindField("constraints");
    bool hasFreezeAll = false;
    // Both the name and its number must match, and the match may stand anywhere in the list.
    for (auto& [name, value] : c->enumValues) hasFreezeAll |= name == "FreezeAll" && value == 126;
    EXPECT_TRUE(hasFreezeAll);
    for (const char* t : {"ContactVolume", "PhysicsJoint", "ParticleEmitter"}) EXPECT_NE(r.Find(t), nullptr) << t;
    EXPECT_NE(r.Find("ContactVolume")->FindField("isTrigger"), nullptr);
}

}  // namespace

namespace {

TEST(PhysicsInterpolation, DrawnPoseMovesSmoothlyBetweenSteps) {
    ws::World w;
    auto p = ws::PhysicsWorld::Install(w);
    ws::SceneNode& g = w.CreateNode("Ground");
    g.SetPosition({0, -0.5f, 0});
    g.AddComponent<ws::ContactVolume>().size = {50, 1, 50};
    ws::SceneNode& n = w.CreateNode("Box");
    n.SetPosition({0, 5, 0});
    auto& b = n.AddComponent<ws::PhysicsBody>();
    b.interpolate = true;
    n.AddComponent<ws::ContactVolume>();
    // Frames four times shorter than the step: the drawn height changes on (nearly) every frame.
    float last = n.position().y;
    int changed = 0, frames = 0;
    for (int i = 0; i < 200; ++i) {
        w.Frame(0.005f);
        // Only the free fall is judged. The start, where the box has barely moved, and the
        // landing, where it stops, would hold frames that rightly show no change.
        if (n.position().y < 4.5f && n.position().y > 1.0f) {
            ++frames;
            if (n.position().y < last - 1e-6f) ++changed;
        }
        last = n.position().y;
    }
    // Without this the next check could pass on nothing: with no frames in the window, 0 is at
    // least -2.
    EXPECT_GT(frames, 20);
    // Drawn straight from the steps, the height would change in only about one frame in four. Two
    // unchanged frames are allowed for.
    EXPECT_GE(changed, frames - 2);
    w.RunFrames(300, 0.005f);
    EXPECT_NEAR(n.position().y, 0.5f, 0.03f);  // and lands where an uninterpolated body would
}

}  // namespace

// Drag is a rate per second: after one second a body has lost the same share of its speed (and of
// its spin) whatever the physics step, the share the field comment gives.
TEST(PhysicsDrag, ABodySlowsTheSamePerSecondAtTwoStepSizes) {
    for (float step : {0.02f, 0.005f}) {
        World world;
        // Set before the backend is installed and equal to the frame length used below, so one
        // frame makes one step at either size.
        world.time().fixedDeltaTime = step;
        auto physics = PhysicsWorld::Install(world);
        // With no gravity and nothing to touch, drag alone changes the speeds.
        physics->SetGravity({0, 0, 0});
        SceneNode& n = world.CreateNode("Puck");
        auto& b = n.AddComponent<PhysicsBody>();
        b.drag = 5;
        b.angularDrag = 10;
        n.AddComponent<ContactVolume>();
        world.RunFrames(1, step);
        b.SetVelocity({10, 0, 0});
        b.SetAngularVelocity({0, 2, 0});
        // One second is 50 steps or 200. Rounding guards against a quotient that comes out just
        // under the whole number, which a plain cast would cut by a step.
        world.RunFrames(static_cast<int>(std::lround(1.0f / step)), step);
        // The share lost in a second is the drag times 0.02: 10 becomes 9 with a drag of 5, and
        // the spin of 2 becomes 1.6 with 10. The 0.02 is fixed in the formula and does not follow
        // the step, so a loss applied in full at every step would fail.
        EXPECT_NEAR(b.velocity().x, 10 * (1 - 5 * 0.02f), 0.01f) << "step " << step;
        EXPECT_NEAR(b.angularVelocity().y, 2 * (1 - 10 * 0.02f), 0.005f) << "step " << step;
    }
}
