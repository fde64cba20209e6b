// Rope, path follower, walker and minimap with real stepping.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/MinimapMarker.h"
#include "platform/services/MinimapView.h"
#include "platform/services/PathFollower.h"
#include "platform/physics/RopeSim.h"
#include "platform/services/WalkController.h"

namespace {

using namespace ws;

// Gives each test a fresh world with physics installed. The world is declared first because the
// physics is built from it, and members are destroyed in reverse, so the physics goes before the
// world it was installed in.
struct ServiceFixture : ::testing::Test {
    World world;
    std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(world);
    // Simulates in frames of 0.02 s, so Seconds(1) is about 50 frames; per-frame checks below call
    // RunFrames with the same step instead.
    void Seconds(float s) { world.RunSeconds(s, 0.02f); }
};

// Runs the rope against both limits in turn. Bounds are asserted after each frame, since a count
// that overshot and came back would pass a check made at the end.
TEST_F(ServiceFixture, RopeLinkCountStaysWithinBoundsPayingOutAndIn) {
    SceneNode& boom = world.CreateNode("BoomTip");
    boom.SetPosition({0, 20, 0});
    auto& rope = boom.AddComponent<RopeSim>();
    rope.linkCount = 4;
    rope.minLinkCount = 3;
    rope.maxLinkCount = 9;
    rope.speedAcceleration = 2;
    rope.speedDampening = 4;
    EXPECT_EQ(rope.LinkCount(), 4);
    Seconds(0.5f);
    // Negative speed lengthens the rope and positive shortens it. Ramping at 2 m/s² reaches -3 in
    // 1.5 s, so the 6 s of the loop leave ample time to hit the limit.
    rope.speed = -3;  // pay out
    // Starts below any allowed count, as `least` starts above it at 99, so the equality checks
    // after the loops hold only if the limit was really reached.
    int most = 0;
    for (int i = 0; i < 300; ++i) {
        world.RunFrames(1, 0.02f);
        most = std::max(most, rope.LinkCount());
        ASSERT_LE(rope.LinkCount(), 9);
    }
    EXPECT_EQ(most, 9);
    // Nine links of about 0.5 m each make 4.5 m; the tolerance is a little over one link.
    EXPECT_NEAR(rope.length(), 4.5f, 0.6f);
    rope.speed = 3;  // haul in
    int least = 99;
    for (int i = 0; i < 300; ++i) {
        world.RunFrames(1, 0.02f);
        least = std::min(least, rope.LinkCount());
        ASSERT_GE(rope.LinkCount(), 3);
    }
    EXPECT_EQ(least, 3);
    // The requested speed is still 3 here; it is the actual speed that the bound brings to zero.
    EXPECT_EQ(rope.currentSpeed(), 0);  // stopped at the bound
    // The free end hangs below the tip at about the rope's length.
    SceneNode* end = rope.LinkNode(0);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->name(), "Link0");
    // Link 0 is the free end, and its node sits at the link's middle, half of 0.5 m short of the
    // rope's full length.
    EXPECT_NEAR(20 - end->position().y, rope.length() - 0.25f, 0.1f);
}

// Separates the requested speed from the current one, which moves toward it at the acceleration
// when starting and at the dampening when stopping.
TEST_F(ServiceFixture, RopeSpeedRampsAndHolds) {
    SceneNode& tip = world.CreateNode("Tip");
    tip.SetPosition({0, 20, 0});
    auto& rope = tip.AddComponent<RopeSim>();
    rope.speedAcceleration = 1;
    rope.speedDampening = 1;
    rope.SetSpeed(-5);
    Seconds(1);
    EXPECT_NEAR(rope.currentSpeed(), -1, 0.05f);  // 1 m/s² for 1 s
    rope.SetSpeed(0);
    Seconds(0.5f);
    // Half a second of dampening at 1 m/s² takes 0.5 off the -1 reached before.
    EXPECT_NEAR(rope.currentSpeed(), -0.5f, 0.05f);
    Seconds(1);
    // The remaining 0.5 needs half a second and gets a whole one, so the ramp must end at exactly
    // zero and not run on into hauling in.
    EXPECT_EQ(rope.currentSpeed(), 0);
    const float held = rope.length();
    Seconds(1);
    EXPECT_FLOAT_EQ(rope.length(), held);
    // With resizing off, a requested speed must leave the length alone, even after a second of
    // ramping.
    rope.mayResize = false;
    rope.SetSpeed(-5);
    Seconds(1);
    EXPECT_FLOAT_EQ(rope.length(), held);
}

TEST_F(ServiceFixture, HeavyLoadSwingsWithoutExploding) {
    SceneNode& tip = world.CreateNode("Tip");
    tip.SetPosition({0, 20, 0});
    auto& rope = tip.AddComponent<RopeSim>();
    rope.linkCount = 6;
    // The top link held where its node is, as a crane's rope controller does.
    rope.LastLinkBody()->isKinematic = true;
    SceneNode& load = world.CreateNode("Container");
    // Six links of 0.5 m reach down to y = 17, and the load's centre is another 0.5 m lower at
    // 16.5, so its anchor starts at the rope's end and the joint has no gap to snap shut.
    load.SetPosition({0, 20 - 6 * 0.5f - 0.5f, 0});
    auto& lb = load.AddComponent<PhysicsBody>();
    lb.mass = 500;
    load.AddComponent<ContactVolume>();
    rope.loadAnchor = {0, 0.5f, 0};
    rope.SetLoad(&lb);
    Seconds(1);
    // A sideways push starts a pendulum about 3.5 m long. Its period is near 4 s under ordinary
    // gravity, so the 10 s loop covers both sides.
    lb.SetVelocity({4, 0, 0});
    float minX = 0, maxX = 0, farthest = 0;
    for (int i = 0; i < 500; ++i) {
        world.RunFrames(1, 0.02f);
        const Vec3 p = load.position();
        // Must come before the extremes: std::min and std::max keep the old value when the new one
        // is NaN, so a broken pose would otherwise go unnoticed.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        farthest = std::max(farthest, Distance(p, tip.position()));
    }
    EXPECT_GT(maxX, 1.0f);   // it swung out
    EXPECT_LT(minX, -1.0f);  // and back through the other side
    // 3.5 m is the rest distance from tip to load centre: 3 m of rope plus the 0.5 m anchor
    // offset.
    EXPECT_LT(farthest, 3.5f * 1.15f);  // the rope stretches a little, never flies apart
    // Pays out with the load on.
    rope.speed = -1;
    Seconds(3);
    EXPECT_GT(Distance(load.position(), tip.position()), 4.0f);
}

// A closed ring has no free end to pay out from, so a speed request must not change its link
// count.
TEST_F(ServiceFixture, LoopedRopeNeverResizes) {
    SceneNode& n = world.CreateNode("Ring");
    n.SetPosition({0, 5, 0});
    auto& rope = n.AddComponent<RopeSim>();
    rope.loop = true;
    rope.linkCount = 8;
    // Pins one link so the ring hangs from it instead of falling.
    rope.LinkBody(0)->isKinematic = true;
    rope.speed = -3;
    Seconds(2);
    EXPECT_TRUE(rope.IsLoop());
    EXPECT_EQ(rope.LinkCount(), 8);
}

// Follows a route given as the children of a node, taken in child order: 10 m along +Z, 10 m along
// +X, then 10 m back along -Z.
TEST_F(ServiceFixture, PathFollowerKeepsSpeedFacesTravelAndHalts) {
    SceneNode& path = world.CreateNode("Route");
    const Vec3 points[] = {{0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    for (int i = 0; i < 3; ++i) world.CreateNode("P" + std::to_string(i), &path).SetPosition(points[i]);
    SceneNode& truck = world.CreateNode("Truck");
    auto& f = truck.AddComponent<PathFollower>();
    f.path = &path;
    f.speed = 5;
    world.RunSeconds(1, 1.0f / 60);
    EXPECT_NEAR(truck.position().z, 5, 0.1f);
    EXPECT_NEAR(SignedAngle(truck.eulerAngles().y), 0, 0.1f);  // facing +Z
    world.RunSeconds(2, 1.0f / 60);  // 15 m: round the first corner
    // 10 of the 15 m go to the first leg and the other 5 to the second, giving x = 5, z = 10.
    EXPECT_NEAR(truck.position().x, 5, 0.1f);
    EXPECT_NEAR(truck.position().z, 10, 0.1f);
    EXPECT_NEAR(SignedAngle(truck.eulerAngles().y), 90, 0.1f);  // facing +X
    f.SetSpeed(0);
    const Vec3 held = truck.position();
    world.RunSeconds(1, 1.0f / 60);
    EXPECT_TRUE(NearlyEqual(truck.position(), held, 1e-5f));
    // Resuming must continue from the held place: 15 m are left, 3 s at this speed, and the spare
    // time shows that it stops at the last point.
    f.SetSpeed(5);
    world.RunSeconds(10, 1.0f / 60);
    EXPECT_TRUE(f.finished());
    EXPECT_TRUE(NearlyEqual(truck.position(), points[2], 1e-4f));
}

// Uses the explicit waypoint list instead of a path node, on a truck-like body moved through
// physics.
TEST_F(ServiceFixture, PathFollowerMovesAKinematicBodyOnTheStep) {
    SceneNode& a = world.CreateNode("A");
    a.SetPosition({0, 0, 20});
    SceneNode& bus = world.CreateNode("Bus");
    bus.AddComponent<PhysicsBody>().isKinematic = true;
    bus.AddComponent<ContactVolume>();
    auto& f = bus.AddComponent<PathFollower>();
    f.waypoints.push_back(Ref<SceneNode>(a));
    f.speed = 2;
    Seconds(1);
    // One step at 2 m/s is 0.04 m, so the tolerance allows for being one step early or late.
    EXPECT_NEAR(bus.position().z, 2, 0.05f);
}

// Drives the walker through scripted axes: walk, turn on the spot, then lose control.
TEST_F(ServiceFixture, WalkerWalksTurnsAndStopsWithoutControl) {
    SceneNode& g = world.CreateNode("Ground");
    g.SetPosition({0, -0.5f, 0});
    g.AddComponent<ContactVolume>().size = {100, 1, 100};
    SceneNode& man = world.CreateNode("Worker");
    // The capsule's centre is left at its default, so the node rests at half its height, 0.9 m,
    // above ground whose top is y = 0. The first second lets it drop and settle.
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
    // Turning must not tip the body over.
    EXPECT_NEAR(SignedAngle(man.eulerAngles().x), 0, 0.5f);
    keys.SetAxis("Horizontal", 0);
    // The forward axis is pressed after this, so standing still can come only from the lost
    // control.
    walk.canControl = false;
    keys.SetAxis("Vertical", 1);
    const Vec3 p = man.position();
    Seconds(1);
    EXPECT_LT(Distance(p, man.position()), 0.05f);
}

// Map points are offsets from the followed node divided by the range, with y up the map.
TEST_F(ServiceFixture, MinimapFollowsItsTargetAndMarkersGoAtOnce) {
    SceneNode& map = world.CreateNode("Map");
    auto& view = map.AddComponent<MinimapView>();
    view.range = 50;
    SceneNode& mixer = world.CreateNode("Mixer");
    mixer.SetPosition({100, 0, 0});
    SceneNode& roller = world.CreateNode("Roller");
    roller.SetPosition({0, 0, 200});
    view.SetTarget(&mixer);
    Vec3 p = view.MapPoint({100, 0, 25});
    EXPECT_NEAR(p.x, 0, 1e-5f);
    // 25 m north of the target over a range of 50 gives 0.5.
    EXPECT_NEAR(p.y, 0.5f, 1e-5f);
    view.SetTarget(&roller);
    EXPECT_EQ(view.followed(), &roller);
    // From the roller the same point is 100 m east and 175 m south, well beyond the range.
    EXPECT_FALSE(view.InView({100, 0, 25}));
    view.rotateWithTarget = true;
    roller.SetEulerAngles({0, 90, 0});  // facing +X: +X is up on the map
    p = view.MapPoint({10, 0, 200});
    EXPECT_NEAR(p.x, 0, 1e-4f);
    // 10 m ahead of the roller over 50 gives 0.2 upward.
    EXPECT_NEAR(p.y, 0.2f, 1e-4f);

    SceneNode& patch = world.CreateNode("Patch");
    auto& marker = patch.AddComponent<MinimapMarker>();
    world.RunFrames(1);
    EXPECT_EQ(world.FindAll<MinimapMarker>().size(), 1u);
    // Searches must stop finding the marker before another frame runs; its absence from the node
    // is checked after one.
    marker.Remove();
    EXPECT_TRUE(world.FindAll<MinimapMarker>().empty());  // gone within the frame
    world.RunFrames(1);
    EXPECT_EQ(patch.GetComponent<MinimapMarker>(), nullptr);
}

}  // namespace

namespace {

// Counts trigger entries by the other volume's tag.
class TagCounter : public ws::Component {
public:
    int loaderEnters = 0;
    // Looks at the tag of the volume's own node, not of the body that carries it, so the truck's
    // untagged hull crossing the zone does not count.
    void OnTriggerEnter(ws::ContactVolume& o) override { loaderEnters += o.node().CompareTag("Loader") ? 1 : 0; }
};

// At 6 m/s the truck covers 24 m in 4 s, passing right through the zone at z 14 to 16 without
// reaching the end at 40. The count of one therefore also shows that staying inside adds no
// further entries.
TEST_F(ServiceFixture, KinematicTruckOnItsPathEntersAStopZone) {
    // A delivery truck driven by its path follower reports itself through a tagged trigger two
    // levels below its root; the stop zone is static scenery.
    SceneNode& stop = world.CreateNode("StopZone");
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
    sensor.AddComponent<ContactVolume>().isTrigger = true;
    Seconds(4);
    EXPECT_EQ(counter.loaderEnters, 1);
    // The sensor's volume belongs to the nearest body above it, found past the intermediate node
    // that has none.
    EXPECT_EQ(&sensor.GetComponent<ContactVolume>()->bodyNode(), &truck);
}

}  // namespace
