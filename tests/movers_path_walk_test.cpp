// The path follower and the walker, with real stepping.
#include <gtest/gtest.h>

#include <cmath>

#include "SteppedWorld.h"
#include "platform/movers/PathFollower.h"
#include "platform/movers/WalkController.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "tests/TestUtil.h"

namespace {

using namespace ws;

// Distance travelled fixes every expected pose: the route runs 10 m up +Z, 10 m along +X and 10 m
// back down, and the truck starts at the origin, 10 m short of the first point.
TEST_F(SteppedWorld, PathFollowerKeepsSpeedFacesTravelAndHalts) {
    SceneNode& path = world.CreateNode("Route");
    const Vec3 points[] = {{0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    // The route's points are the child nodes of the path node, created in travel order.
    for (int i = 0; i < 3; ++i) world.CreateNode(wstest::Numbered("P", i), &path).SetPosition(points[i]);
    SceneNode& truck = world.CreateNode("Truck");
    auto& f = truck.AddComponent<PathFollower>();
    f.path = &path;
    f.speed = 5;
    world.RunSeconds(1, 1.0f / 60);
    EXPECT_NEAR(truck.position().z, 5, 0.1f);
    EXPECT_NEAR(SignedAngle(truck.eulerAngles().y), 0, 0.1f);  // facing +Z
    world.RunSeconds(2, 1.0f / 60);  // 15 m: round the first corner
    EXPECT_NEAR(truck.position().x, 5, 0.1f);
    EXPECT_NEAR(truck.position().z, 10, 0.1f);
    EXPECT_NEAR(SignedAngle(truck.eulerAngles().y), 90, 0.1f);  // facing +X
    // Speed zero has to hold the pose in the middle of a leg without ending the route, because the
    // next SetSpeed must carry on from here.
    f.SetSpeed(0);
    const Vec3 held = truck.position();
    world.RunSeconds(1, 1.0f / 60);
    EXPECT_TRUE(NearlyEqual(truck.position(), held, 1e-5f));
    f.SetSpeed(5);
    // Only 15 m remain, which take 3 s at 5 m/s; the surplus time shows that it stops on the last
    // point and neither overruns nor starts again.
    world.RunSeconds(10, 1.0f / 60);
    EXPECT_TRUE(f.finished());
    EXPECT_TRUE(NearlyEqual(truck.position(), points[2], 1e-4f));
}

TEST_F(SteppedWorld, PathFollowerMovesAKinematicBodyOnTheStep) {
    SceneNode& a = world.CreateNode("A");
    a.SetPosition({0, 0, 20});
    SceneNode& bus = world.CreateNode("Bus");
    bus.AddComponent<PhysicsBody>().isKinematic = true;
    bus.AddComponent<ContactVolume>();
    auto& f = bus.AddComponent<PathFollower>();
    // Here the waypoint list is filled directly instead of through a path node. The point is 20 m
    // off, so after 1 s at 2 m/s the bus is still under way.
    f.waypoints.push_back(Ref<SceneNode>(a));
    f.speed = 2;
    Seconds(1);
    EXPECT_NEAR(bus.position().z, 2, 0.05f);
}

TEST_F(SteppedWorld, WalkerWalksTurnsAndStopsWithoutControl) {
    SceneNode& g = world.CreateNode("Ground");
    g.SetPosition({0, -0.5f, 0});
    g.AddComponent<ContactVolume>().size = {100, 1, 100};
    SceneNode& man = world.CreateNode("Worker");
    // The capsule's centre is left unset, so the node sits at mid-height: on ground whose top is y
    // = 0 it rests at 1.8 / 2 = 0.9, and starting at 1 gives it a short drop to settle.
    man.SetPosition({0, 1, 0});
    man.AddComponent<PhysicsBody>().mass = 70;
    auto& cap = man.AddComponent<ContactVolume>();
    cap.shape = VolumeShape::Capsule;
    cap.radius = 0.3f;
    cap.height = 1.8f;
    auto& walk = man.AddComponent<WalkController>();
    auto& keys = world.input().Source("script");
    Seconds(1);
    keys.SetAxis("Vertical", 1);
    Seconds(2);
    EXPECT_NEAR(man.position().z, 2 * walk.walkSpeed, 0.6f);
    EXPECT_NEAR(man.position().y, 0.9f, 0.05f);  // upright on the ground
    EXPECT_TRUE(SameRotation(man.rotation(), Quat::Identity(), 1));
    keys.SetAxis("Vertical", 0);
    keys.SetAxis("Horizontal", 1);
    Seconds(0.6f);
    EXPECT_NEAR(SignedAngle(man.eulerAngles().y), 0.6f * walk.turnSpeed, 3);  // turned right
    EXPECT_NEAR(SignedAngle(man.eulerAngles().x), 0, 0.5f);
    keys.SetAxis("Horizontal", 0);
    // Control goes off before the stick is pushed, so a full forward axis is present and only the
    // flag can keep the walker in place.
    walk.canControl = false;
    keys.SetAxis("Vertical", 1);
    const Vec3 p = man.position();
    Seconds(1);
    EXPECT_LT(Distance(p, man.position()), 0.05f);
}

// Counts by the tag of the entering volume's own node, not of the body that carries it, so the
// truck's untagged hull passing through the same zone adds nothing.
class TagCounter : public ws::Component {
public:
    int loaderEnters = 0;
    void OnTriggerEnter(ws::ContactVolume& o) override { loaderEnters += o.node().CompareTag("Loader") ? 1 : 0; }
};

TEST_F(SteppedWorld, KinematicTruckOnItsPathEntersAStopZone) {
    // A delivery truck driven by its path follower reports itself through a tagged trigger two
    // levels below its root; the stop zone is static scenery.
    SceneNode& stop = world.CreateNode("StopZone");
    // The zone spans z = 14 to 16. In 4 s at 6 m/s the truck's centre reaches z = 24 and its 5 m
    // hull is clear of the zone, still short of the end point at 40.
    stop.SetPosition({0, 1, 15});
    auto& zoneVolume = stop.AddComponent<ContactVolume>();
    zoneVolume.isTrigger = true;
    zoneVolume.size = {4, 2, 2};
    auto& counter = stop.AddComponent<TagCounter>();
    SceneNode& end = world.CreateNode("End");
    end.SetPosition({0, 1, 40});
    SceneNode& truck = world.CreateNode("Truck");
    truck.SetPosition({0, 1, 0});
    truck.AddComponent<PhysicsBody>().isKinematic = true;
    truck.AddComponent<ContactVolume>().size = {2, 2, 5};
    auto& path = truck.AddComponent<PathFollower>();
    path.waypoints.push_back(Ref<SceneNode>(end));
    path.speed = 6;
    SceneNode& body = world.CreateNode("Body", &truck);
    SceneNode& sensor = world.CreateNode("Sensor", &body);
    sensor.SetTag("Loader");
    // Both volumes of this pair are triggers and the zone has no body, so the enter event depends
    // on the truck's kinematic body.
    sensor.AddComponent<ContactVolume>().isTrigger = true;
    Seconds(4);
    EXPECT_EQ(counter.loaderEnters, 1);
    // The sensor and its parent have no body of their own, so the volume belongs to the nearest
    // one above, on the truck's root.
    EXPECT_EQ(&sensor.GetComponent<ContactVolume>()->bodyNode(), &truck);
}

}  // namespace
