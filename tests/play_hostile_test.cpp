// Long play's faults: machines that leave the map, vehicles on their roof, and event subscribers
// destroyed before the event.
#include <gtest/gtest.h>

#include "machines/driving/VehicleReset.h"
#include "missions/city/Checkpoint.h"
#include "missions/city/CheckpointController.h"
#include "missions/city/LookAtTargetController.h"
#include "platform/core/Signal.h"
#include "platform/core/DisplayName.h"
#include "platform/core/World.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/DriveController.h"
#include "platform/ui/UiText.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/TestUtil.h"

using namespace ws;

namespace {

struct PlayFixture : ::testing::Test {
    World world;
    std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(world);

    SceneNode& Ground(Vec3 size = {40, 1, 40}) {
        SceneNode& g = world.CreateNode("Ground");
        g.SetPosition({0, -0.5f, 0});
        g.AddComponent<ContactVolume>().size = size;
        return g;
    }
    DriveController& Car(Vec3 pos) {
        SceneNode& car = world.CreateNode("MixerTruck");
        car.AddComponent<DisplayName>().text = "concrete mixer";
        car.SetPosition(pos);
        auto& body = car.AddComponent<PhysicsBody>();
        body.mass = 1500;
        car.AddComponent<ContactVolume>().size = {2, 1, 4};
        auto& drive = car.AddComponent<DriveController>();
        drive.wheelPositions = {{-0.9f, -0.5f, 1.4f}, {0.9f, -0.5f, 1.4f}, {-0.9f, -0.5f, -1.4f}, {0.9f, -0.5f, -1.4f}};
        drive.canControl = true;
        return drive;
    }
};

TEST_F(PlayFixture, AMachineThatLeavesTheMapIsPutBackWhereItLastStoodAndThePlayerIsTold) {
    Ground();
    auto& car = Car({0, 1.1f, 0});
    world.RunSeconds(3, 0.02f);  // settles: a safe pose on the ground
    // Driven over the edge of the map (the ground ends at 20 m): it falls until it is out of bounds.
    car.node().SetPosition({30, 1.1f, 0});
    world.RunSeconds(8, 0.02f);
    EXPECT_GE(physics->boundsResets(), 1);
    const Vec3 p = car.node().position();
    EXPECT_NEAR(p.x, 0, 1.0f);
    EXPECT_GT(p.y, -1);
    ASSERT_FALSE(world.services().notices().empty());
    // Named as the player knows the machine, not by its node.
    EXPECT_EQ(world.services().notices().back().text, "Your concrete mixer left the road and was put back");
    // A body that turned to NaN goes back as well.
    car.node().SetPosition({std::nanf(""), 1, 0});
    world.RunSeconds(0.1f, 0.02f);
    EXPECT_TRUE(std::isfinite(car.node().position().x));
}

// A body whose pose was never a number (blown up from its first step) or whose rotation or motion
// is no number has no good pose to go back to, yet must not stay lost: it goes to the origin, or to
// the last good pose it had.
TEST_F(PlayFixture, ABodyWhosePoseOrMotionIsNoNumberIsAlwaysPutBack) {
    Ground();
    SceneNode& lost = world.CreateNode("Crate");
    lost.SetPosition({std::nanf(""), std::nanf(""), 0});
    lost.AddComponent<PhysicsBody>();
    lost.AddComponent<ContactVolume>();
    auto& car = Car({5, 1.1f, 0});
    world.RunSeconds(2, 0.02f);
    EXPECT_TRUE(std::isfinite(lost.position().x) && std::isfinite(lost.position().y)) << lost.position().x;
    EXPECT_NEAR(lost.position().x, 0, 1);
    car.node().SetRotation(Quat{std::nanf(""), 0, 0, 1});
    world.RunSeconds(0.1f, 0.02f);
    EXPECT_NEAR(car.node().position().x, 5, 0.5f);
    EXPECT_TRUE(std::isfinite(car.node().rotation().x));
    car.node().GetComponent<PhysicsBody>()->SetVelocity({0, std::numeric_limits<float>::infinity(), 0});
    world.RunSeconds(0.5f, 0.02f);
    EXPECT_NEAR(car.node().position().x, 5, 0.5f);
    EXPECT_LT(car.node().position().y, 5);
}

TEST_F(PlayFixture, TheResetButtonRightsAnOverturnedVehicleOnItsHeading) {
    Ground();
    auto& car = Car({0, 1.1f, 0});
    car.node().SetEulerAngles({0, 30, 180});  // on its roof, heading 30 degrees
    world.RunSeconds(2, 0.02f);
    auto& reset = world.CreateNode("Managers").AddComponent<VehicleReset>();
    SceneNode& button = world.CreateNode("ResetVehicle");
    auto& machine = world.CreateNode("Machine").AddComponent<UiText>();
    machine.node().SetParent(&button, false);
    reset.Button = &button;
    reset.MachineLabel = &machine;
    world.RunFrames(1, wstest::kFrame);
    EXPECT_EQ(machine.text, "concrete mixer");  // the button says what it resets
    ASSERT_TRUE(reset.ResetVehicle());
    world.RunSeconds(2, 0.02f);
    const Vec3 up = car.node().rotation() * Vec3{0, 1, 0};
    EXPECT_GT(up.y, 0.95f);
    const Vec3 fwd = car.node().rotation() * Vec3{0, 0, 1};
    EXPECT_NEAR(std::atan2(fwd.x, fwd.z) * kRad2Deg, 30, 3);
    car.canControl = false;  // on foot: nothing to reset
    EXPECT_FALSE(reset.ResetVehicle());
}

TEST_F(PlayFixture, ACheckpointEnteredAfterItsControllerWasDestroyedCallsNothing) {
    SceneNode& cp = world.CreateNode("Checkpoint");
    auto& checkpoint = cp.AddComponent<Checkpoint>();
    auto& arrow = world.CreateNode("Arrow").AddComponent<LookAtTargetController>();
    SceneNode& ctl = world.CreateNode("Controller");
    auto& controller = ctl.AddComponent<CheckpointController>();
    controller.CheckpointsList = {Ref<Checkpoint>(&checkpoint)};
    controller.Arrow = arrow;
    controller.SetCurrentCheckpoint(checkpoint);
    EXPECT_EQ(checkpoint.CheckpointActivated.size(), 1u);
    world.Destroy(ctl);
    world.RunFrames(1, wstest::kFrame);
    EXPECT_EQ(checkpoint.CheckpointActivated.size(), 0u);
    checkpoint.CheckpointActivated.Raise();  // would have called the freed controller
    // The same rule for every signal: a plain handler stays, an owned one goes with its owner.
    Signal<int> s;
    int plain = 0, owned = 0;
    s.Add([&](int v) { plain += v; });
    {
        World other;
        SceneNode& n = other.CreateNode("Owner");
        s.Subscribe(n, [&](int v) { owned += v; });
        s.Raise(1);
    }
    s.Raise(2);
    EXPECT_EQ(plain, 3);
    EXPECT_EQ(owned, 1);
}

}  // namespace
