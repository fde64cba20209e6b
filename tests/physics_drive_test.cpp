// The wheeled driving controller on real stepping.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Services.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/World.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/DriveController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace ws;

struct DriveFixture : ::testing::Test {
    World world;
    std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(world);
    InputSource& keys = world.input().Source("script");

    SceneNode& Ground(float slopeDegrees = 0) {
        SceneNode& g = world.CreateNode("Ground");
        g.SetEulerAngles({-slopeDegrees, 0, 0});  // rises toward +Z
        g.SetPosition(g.rotation() * Vec3{0, -0.5f, 0});
        g.AddComponent<ContactVolume>().size = {200, 1, 200};
        return g;
    }
    // A 1500 kg car, 2 x 1 x 4 m, four wheels; forward is +Z.
    DriveController& Car(Vec3 pos = {0, 1.1f, 0}, float yaw = 0) {
        SceneNode& car = world.CreateNode("Car");
        car.SetPosition(pos);
        car.SetEulerAngles({0, yaw, 0});
        auto& body = car.AddComponent<PhysicsBody>();
        body.mass = 1500;
        body.centerOfMass = {0, -0.3f, 0};
        car.AddComponent<ContactVolume>().size = {2, 1, 4};
        auto& drive = car.AddComponent<DriveController>();
        drive.wheelPositions = {{-0.9f, -0.5f, 1.4f}, {0.9f, -0.5f, 1.4f}, {-0.9f, -0.5f, -1.4f}, {0.9f, -0.5f, -1.4f}};
        return drive;
    }
    void Seconds(float s) { world.RunSeconds(s, 0.02f); }
};

TEST_F(DriveFixture, FullThrottleGainsSpeedForwardAndSteersRight) {
    Ground();
    auto& car = Car();
    car.canControl = true;
    Seconds(1);
    EXPECT_EQ(car.wheelCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(car.WheelTouching(i)) << i;
    EXPECT_NEAR(car.CurrentSpeed(), 0, 0.5f);
    keys.SetAxis("Vertical", 1);
    Seconds(2);
    const float v2 = car.CurrentSpeed();
    Seconds(2);
    const float v4 = car.CurrentSpeed();
    EXPECT_GT(v2, 10);
    EXPECT_GT(v4, v2 + 5);
    EXPECT_GT(car.node().position().z, 10);  // forward is +Z
    EXPECT_NEAR(car.node().position().x, 0, 0.5f);
    keys.SetAxis("Horizontal", 1);
    Seconds(1.5f);
    EXPECT_GT(car.node().position().x, 1);  // turned right
    const float yaw = SignedAngle(car.node().eulerAngles().y);
    EXPECT_GT(yaw, 10);
    // Reverse against the motion brakes first.
    keys.SetAxis("Horizontal", 0);
    keys.SetAxis("Vertical", -1);
    Seconds(6);
    EXPECT_LT(car.CurrentSpeed(), -1);  // and then backs up
    EXPECT_GE(car.CurrentSpeed(), -car.maxReverseSpeed - 1);
}

TEST_F(DriveFixture, SteeringFitsTheSpeedFollowsTheInputAtARateAndReturns) {
    Ground();
    auto& car = Car({0, 1.1f, -95});  // at the ground's south end: a long run north at speed
    car.canControl = true;
    car.maxSteerAngle = 30;
    car.steerSpeed = 120;
    Seconds(1);
    // Standing: a full input gives full lock, reached at the steering rate, not at once.
    keys.SetAxis("Horizontal", 1);
    Seconds(0.1f);
    EXPECT_NEAR(car.steerAngle(), 12, 2.5f);
    Seconds(0.3f);
    EXPECT_NEAR(car.steerAngle(), 30, 0.5f);
    keys.SetAxis("Horizontal", 0);
    Seconds(0.5f);
    EXPECT_NEAR(car.steerAngle(), 0, 0.1f);  // let go, the wheels come back straight
    // At speed a full input gives only the angle of a holdable curve, smaller on the gentle setting
    // (the turn assist, which would slow the car for a tighter turn, is off here: see below).
    car.turnAssist = 0;
    keys.SetAxis("Vertical", 1);
    Seconds(6);
    const float v = car.CurrentSpeed() / 3.6f;
    ASSERT_GT(v, 15);
    keys.SetAxis("Horizontal", 1);
    Seconds(0.5f);
    const float wheelbase = 2.8f;
    const float fits = std::atan(wheelbase * car.maxLateralAccel / (v * v)) * 57.2958f;
    EXPECT_LT(car.steerAngle(), 30 * 0.4f);
    EXPECT_NEAR(car.steerAngle(), fits, fits * 0.2f);
    world.services().settings().SetInt(DriveController::kSensitivityKey, 0);
    Seconds(0.5f);
    EXPECT_LT(car.steerAngle(), fits * 0.85f);
    EXPECT_GT(car.steerAngle(), 0.5f);
    // With the turn assist, full input and full throttle held at speed: the drive is cut and the car
    // slows toward the speed at which the asked turn fits, so it turns tighter.
    world.services().settings().SetInt(DriveController::kSensitivityKey, 1);
    car.turnAssist = 0.5f;
    const float before = car.CurrentSpeed();
    Seconds(1.5f);
    EXPECT_LT(car.CurrentSpeed(), before - 5);
    EXPECT_GT(car.steerAngle(), fits * 1.3f);
}

TEST_F(DriveFixture, TracksFollowTheSteerInputAtARate) {
    Ground();
    auto& tracks = Car();
    tracks.skidSteer = true;
    tracks.canControl = true;
    Seconds(1);
    const float start = tracks.node().eulerAngles().y;
    keys.SetAxis("Horizontal", 1);
    Seconds(0.1f);  // under half the full rate in the first tenth of a second
    EXPECT_LT(SignedAngle(tracks.node().eulerAngles().y - start), tracks.skidTurnRate * 0.1f * 0.5f);
}

TEST_F(DriveFixture, StillDrivesAfterAVolumeOnItIsSwitchedOffAtRest) {
    // A tool on the vehicle swapped while it stands: its body is rebuilt, and must not fall asleep
    // under the wheels.
    Ground();
    auto& car = Car();
    SceneNode& tool = world.CreateNode("Tool");
    tool.SetParent(&car.node(), false);
    tool.SetLocalPosition({0, 0, 2.3f});
    tool.AddComponent<ContactVolume>().size = {1.2f, 0.3f, 0.6f};
    car.canControl = true;
    Seconds(1);
    tool.SetActive(false);
    Seconds(4);  // longer than a resting body takes to sleep
    const float z = car.node().position().z;
    keys.SetAxis("Vertical", 1);
    Seconds(1);
    EXPECT_GT(car.node().position().z, z + 1);  // about 2 m from rest in a second
}

TEST_F(DriveFixture, IgnoresInputWithoutControlAndAfterEngineKill) {
    Ground();
    auto& car = Car();
    keys.SetAxis("Vertical", 1);
    Seconds(3);
    EXPECT_NEAR(car.CurrentSpeed(), 0, 0.3f);
    EXPECT_NEAR(car.node().position().z, 0, 0.05f);
    car.canControl = true;
    Seconds(1);
    EXPECT_GT(car.CurrentSpeed(), 5);
    car.KillEngine();
    const float before = car.CurrentSpeed();
    Seconds(1);
    EXPECT_LT(car.CurrentSpeed(), before);  // coasting down, no drive
    EXPECT_FALSE(car.engineOn());
}

TEST_F(DriveFixture, BrakedOnATenDegreeSlopeStaysPut) {
    Ground(10);
    auto& car = Car({0, 1.15f, 0});
    car.node().SetEulerAngles({-10, 0, 0});
    car.canControl = true;
    keys.SetKey(Key::Space, true);
    Seconds(2);  // settle on the suspension
    const Vec3 start = car.node().position();
    Seconds(10);
    const Vec3 end = car.node().position();
    EXPECT_LT(Distance(start, end), 0.03f) << "drifted " << Distance(start, end);
    EXPECT_TRUE(car.holding());
    // Released: it rolls down the slope (toward -Z).
    keys.SetKey(Key::Space, false);
    keys.SetAxis("Vertical", -0.0f);
    car.canControl = false;
    Seconds(1);
    EXPECT_LT(Distance(end, car.node().position()), 0.03f);  // parked without control: handbrake on
}

TEST_F(DriveFixture, NoCreepOrShakeAtRest) {
    Ground();
    auto& car = Car();
    car.canControl = true;
    Seconds(2);
    const Vec3 start = car.node().position();
    const Quat rot = car.node().rotation();
    float maxStep = 0;
    Vec3 last = start;
    for (int i = 0; i < 250; ++i) {
        world.RunFrames(1, 0.02f);
        maxStep = std::max(maxStep, Distance(last, car.node().position()));
        last = car.node().position();
    }
    EXPECT_LT(Distance(start, car.node().position()), 0.01f);
    EXPECT_TRUE(SameRotation(rot, car.node().rotation(), 0.2f));
    EXPECT_LT(maxStep, 0.001f);  // no shake: under a millimetre per step
    EXPECT_NEAR(car.CurrentSpeed(), 0, 0.05f);
}

TEST_F(DriveFixture, SkidSteerTurnsOnTheSpot) {
    Ground();
    auto& tracks = Car();
    tracks.skidSteer = true;
    tracks.canControl = true;
    Seconds(1);
    const Vec3 start = tracks.node().position();
    keys.SetAxis("Horizontal", 1);
    Seconds(2);
    const float yaw = SignedAngle(tracks.node().eulerAngles().y);
    EXPECT_NEAR(yaw, 2 * tracks.skidTurnRate, 10);
    EXPECT_LT(Distance(start, tracks.node().position()), 0.3f);
    keys.SetAxis("Horizontal", 0);
    keys.SetAxis("Vertical", 1);
    Seconds(2);
    // Drives off along its new heading (about 90 degrees right: +X).
    EXPECT_GT(tracks.node().position().x - start.x, 3);
}

TEST_F(DriveFixture, WheelNodesFollowSteeringAndSuspension) {
    Ground();
    SceneNode& car = world.CreateNode("Car");
    car.SetPosition({0, 1.1f, 0});
    car.AddComponent<PhysicsBody>().mass = 1500;
    car.AddComponent<ContactVolume>().size = {2, 1, 4};
    auto& drive = car.AddComponent<DriveController>();
    const Vec3 at[] = {{-0.9f, -0.5f, 1.4f}, {0.9f, -0.5f, 1.4f}, {-0.9f, -0.5f, -1.4f}, {0.9f, -0.5f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
        SceneNode& w = world.CreateNode("Wheel" + std::to_string(i), &car);
        w.SetLocalPosition(at[i]);
        drive.wheels.push_back(Ref<SceneNode>(w));
    }
    drive.canControl = true;
    Seconds(1);
    SceneNode& frontLeft = *car.child(0);
    SceneNode& rearLeft = *car.child(2);
    EXPECT_GT(frontLeft.localPosition().y, -0.5f);  // the suspension is compressed under load
    keys.SetAxis("Horizontal", -1);
    Seconds(0.5f);
    EXPECT_NEAR(SignedAngle(frontLeft.localEulerAngles().y), -drive.maxSteerAngle, 1);
    EXPECT_NEAR(SignedAngle(rearLeft.localEulerAngles().y), 0, 0.5f);
}

TEST_F(DriveFixture, SteeredNodesOnlyTurnAndRollingNodesOnlySpin) {
    Ground();
    auto& car = Car();
    SceneNode& fork = world.CreateNode("Fork", &car.node());
    fork.SetLocalEulerAngles({0, 10, 0});
    SceneNode& drum = world.CreateNode("Drum", &fork);
    drum.SetLocalEulerAngles({0, 0, 90});
    car.steeredNodes.push_back(Ref<SceneNode>(fork));
    car.rollingNodes.push_back(Ref<SceneNode>(drum));
    car.wheelRadius = 0.5f;
    car.canControl = true;
    Seconds(0.5f);
    keys.SetAxis("Horizontal", 1);
    Seconds(0.5f);
    EXPECT_TRUE(SameRotation(fork.localRotation(), Quat::Euler(0, 10 + car.maxSteerAngle, 0), 0.5f));
    keys.SetAxis("Horizontal", 0);
    Seconds(0.5f);
    const Quat drumBefore = drum.localRotation();
    keys.SetAxis("Vertical", 1);
    Seconds(0.5f);
    // Spun about its own X from its rest pose, so its local Y axis stays square to that axis.
    EXPECT_GT(Angle(drumBefore, drum.localRotation()), 1);
    EXPECT_NEAR(Dot(drum.localRotation() * Vec3::Right(), Quat::Euler(0, 0, 90) * Vec3::Right()), 1, 1e-3f);
    EXPECT_TRUE(SameRotation(fork.localRotation(), Quat::Euler(0, 10, 0), 0.5f));
}

}  // namespace

namespace {

TEST_F(DriveFixture, SnappedFrozenAndReleasedItStaysWhereItWasPut) {
    // What a finish point does: freeze, snap to its pose, later release and hand control back.
    Ground();
    auto& car = Car();
    Seconds(1);
    auto& body = *car.node().GetComponent<PhysicsBody>();
    body.FreezeAll();
    car.canControl = false;
    car.node().SetPosition({20, 1.0f, 5});
    car.node().SetEulerAngles({0, 45, 0});
    Seconds(2);
    EXPECT_NEAR(car.node().position().x, 20, 0.01f);
    body.ClearConstraints();
    Seconds(3);
    EXPECT_NEAR(car.node().position().x, 20, 0.05f);
    EXPECT_NEAR(car.node().position().z, 5, 0.05f);
    car.canControl = true;
    keys.SetAxis("Vertical", 1);
    Seconds(2);
    EXPECT_GT(car.CurrentSpeed(), 10);
}

TEST_F(DriveFixture, HeldInPlaceItMayTurnButIsNotTippedByItsOwnSprings) {
    // What the garbage truck's bin stop does: position frozen, rotation free, for seconds on end.
    Ground();
    auto& car = Car();
    car.canControl = true;
    keys.SetAxis("Vertical", 1);
    Seconds(2);  // arriving at speed
    keys.SetAxis("Vertical", 0);
    car.node().GetComponent<PhysicsBody>()->SetConstraints(BodyConstraints::FreezePosition);
    Seconds(0.1f);
    const Vec3 held = car.node().eulerAngles();
    Seconds(8);
    const Vec3 e = car.node().eulerAngles();
    EXPECT_NEAR(SignedAngle(e.x), SignedAngle(held.x), 0.2f);
    EXPECT_NEAR(SignedAngle(e.z), SignedAngle(held.z), 0.2f);
}

}  // namespace
