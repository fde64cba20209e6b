// The person on foot: the walker on kerbs, against walls and over a hole, the shoulder camera by a
// wall, the swinging limbs, and the thumb stick that steers it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/movers/ShoulderCamera.h"
#include "platform/movers/WalkController.h"
#include "platform/movers/WalkCycle.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/KeyToggle.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/UiToggle.h"
#include "platform/wayfinding/MinimapMarker.h"
#include "platform/wayfinding/MinimapView.h"

namespace {

using namespace ws;

constexpr int kWalls = 8;

// A small piece of street with a person on it, driven by scripted axes.
struct Street {
    World world;
    std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(world);
    InputSource& keys = world.input().Source("script");
    SceneNode* man = nullptr;
    WalkController* walk = nullptr;

    Street() { world.time().timeScale = 1; }
    void Seconds(float s) { world.RunSeconds(s, 0.02f); }
    SceneNode& Box(const char* name, Vec3 centre, Vec3 size, int layer = 0) {
        SceneNode& n = world.CreateNode(name);
        n.SetPosition(centre);
        n.SetLayer(layer);
        n.AddComponent<ContactVolume>().size = size;
        return n;
    }
    void Person(Vec3 at) {
        man = &world.CreateNode("Worker");
        man->SetPosition(at);
        man->SetLayer(10);
        man->AddComponent<PhysicsBody>().mass = 70;
        auto& cap = man->AddComponent<ContactVolume>();
        cap.shape = VolumeShape::Capsule;
        cap.radius = 0.3f;
        cap.height = 1.8f;
        cap.center = {0, 0.9f, 0};
        walk = &man->AddComponent<WalkController>();
    }
};

struct OnFoot : Street, ::testing::Test {};

TEST(OnFootWalker, WalksUpKerbsButNotThroughWallsOrVehicles) {
    struct Case { const char* what; Vec3 size; bool body; bool climbs; };
    for (Case c : {Case{"kerb", {6, 0.15f, 20}, false, true}, Case{"step", {6, 0.3f, 20}, false, true},
                   Case{"wall", {6, 3, 0.4f}, false, false}, Case{"truck", {2.4f, 2, 5}, true, false}}) {
        Street s;
        s.Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
        SceneNode& thing = s.Box(c.what, {0, c.size.y / 2, 4 + c.size.z / 2}, c.size);
        if (c.body) thing.AddComponent<PhysicsBody>().mass = 8000;
        s.Person({0, 0.02f, 0});
        s.Seconds(0.5f);
        s.keys.SetAxis("Vertical", 1);
        s.Seconds(4);
        const Vec3 p = s.man->position();
        if (c.climbs) {
            EXPECT_GT(p.z, 4.5f) << c.what;
            EXPECT_NEAR(p.y, c.size.y, 0.08f) << c.what << ": stands on it";
        } else {
            EXPECT_LT(p.z, 4.0f) << c.what << ": stopped in front of it";
            EXPECT_LT(p.y, 0.2f) << c.what;
        }
    }
}

TEST_F(OnFoot, FallingThroughAHoleInTheGroundPutsItBackOnFirmGround) {
    Box("GroundNear", {0, -0.5f, 0}, {10, 1, 10});
    Box("GroundFar", {0, -0.5f, 20}, {10, 1, 10});  // a 10 m gap between them
    Person({0, 0.02f, 0});
    Seconds(0.5f);
    keys.SetAxis("Vertical", 1);
    float lowest = 0;
    for (int i = 0; i < 200; ++i) {
        Seconds(0.05f);
        lowest = std::min(lowest, man->position().y);
        if (man->position().y < -1) keys.SetAxis("Vertical", 0);  // fell: let go of the stick
    }
    EXPECT_GT(lowest, -walk->fallLimit - 1.5f);
    EXPECT_NEAR(man->position().y, 0, 0.1f);  // back on the near ground, by its edge
    EXPECT_LT(man->position().z, 5.5f);
}

TEST_F(OnFoot, ShoulderCameraComesInFrontOfAWallBehindThePerson) {
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    Person({0, 0.02f, 0});
    SceneNode& camNode = world.CreateNode("Cam");
    auto& cam = camNode.AddComponent<ShoulderCamera>();
    cam.target = *man;
    cam.lineOfSightMask = LayerMask::Only(kWalls);
    Seconds(0.2f);
    const Vec3 open = camNode.position();
    EXPECT_NEAR(open.z, -cam.distance * std::cos(cam.pitch * 3.14159265f / 180), 0.3f);
    EXPECT_GT(open.x, 0.2f);  // over the right shoulder
    Box("Wall", {0, 2, -1.5f}, {10, 4, 0.4f}, kWalls);
    Seconds(0.2f);
    EXPECT_GT(camNode.position().z, -1.3f + cam.wallMargin * 0.5f);  // in front of the wall's face
    EXPECT_LT(camNode.position().z, 0);
}

TEST_F(OnFoot, ArmsAndLegsSwingWhileWalkingAndSettleWhenStopped) {
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    Person({0, 0.02f, 0});
    auto& cycle = man->AddComponent<WalkCycle>();
    SceneNode* limbs[4];
    const char* names[4] = {"ArmL", "ArmR", "LegL", "LegR"};
    for (int i = 0; i < 4; ++i) limbs[i] = &world.CreateNode(names[i], man);
    cycle.leftArm = *limbs[0]; cycle.rightArm = *limbs[1]; cycle.leftLeg = *limbs[2]; cycle.rightLeg = *limbs[3];
    Seconds(0.5f);
    keys.SetAxis("Vertical", 1);
    float most = 0;
    for (int i = 0; i < 100; ++i) {
        Seconds(0.02f);
        const float a = SignedAngle(limbs[0]->localEulerAngles().x);
        most = std::max(most, std::fabs(a));
        EXPECT_NEAR(SignedAngle(limbs[1]->localEulerAngles().x), -a, 0.5f);  // opposite arm
        EXPECT_NEAR(SignedAngle(limbs[2]->localEulerAngles().x), -a, 0.5f);  // opposite leg
    }
    EXPECT_GT(most, cycle.swingAngle * 0.7f);
    // Carrying: both arms reach forward to the load and stay there while the legs walk on.
    SceneNode& picker = world.CreateNode("Picker", man);
    cycle.carrier = picker;
    SceneNode& load = world.CreateNode("Load", &picker);
    Seconds(1);
    most = 0;
    for (int i = 0; i < 50; ++i) {
        Seconds(0.02f);
        for (int arm : {0, 1}) EXPECT_NEAR(SignedAngle(limbs[arm]->localEulerAngles().x), cycle.carryAngle, 1);
        most = std::max(most, std::fabs(SignedAngle(limbs[2]->localEulerAngles().x)));
    }
    EXPECT_GT(most, cycle.swingAngle * 0.7f);
    load.SetParent(nullptr);  // put down: the arms swing again
    keys.SetAxis("Vertical", 0);
    Seconds(2);
    for (SceneNode* limb : limbs) EXPECT_LT(std::fabs(SignedAngle(limb->localEulerAngles().x)), 1);
}

TEST_F(OnFoot, ThumbStickHasADeadZoneFollowsTheFingerAndSpringsBack) {
    SceneNode& n = world.CreateNode("Stick");
    auto& stick = n.AddComponent<OnScreenJoystick>();
    stick.radius = 100;
    stick.deadZone = 0.2f;
    stick.SetCentre(200, 500);
    auto axes = [&] { return Vec3{world.input().GetAxis("Horizontal"), world.input().GetAxis("Vertical"), 0}; };
    struct Case { float x, y; float h, v; };
    // Canvas pixels, y down: up the screen is +Vertical; beyond the rim is full deflection.
    for (Case c : {Case{210, 495, 0, 0}, Case{200, 400, 0, 1}, Case{300, 500, 1, 0}, Case{200, 800, 0, -1},
                   Case{260, 500, 0.5f, 0}, Case{100, 400, -0.7071f, 0.7071f}}) {
        stick.PointerDown(1, 200, 500);
        stick.PointerMove(1, c.x, c.y);
        world.RunFrames(1);
        EXPECT_NEAR(axes().x, c.h, 0.01f) << c.x << "," << c.y;
        EXPECT_NEAR(axes().y, c.v, 0.01f) << c.x << "," << c.y;
        stick.PointerUp(1);
        world.RunSeconds(0.5f);
        EXPECT_EQ(stick.knobX(), 0);
        EXPECT_EQ(axes().y, 0);
    }
    // A second finger on the stick takes over when the first lifts; other fingers are not its own.
    stick.PointerDown(1, 200, 400);
    stick.PointerDown(2, 300, 500);
    stick.PointerMove(3, 100, 500);
    world.RunFrames(1);
    EXPECT_NEAR(axes().y, 1, 0.01f);
    stick.PointerUp(1);
    stick.PointerMove(2, 300, 500);
    world.RunFrames(1);
    EXPECT_NEAR(axes().x, 1, 0.01f);
    EXPECT_NEAR(axes().y, 0, 0.01f);
    n.SetActive(false);  // switched off while held: lets go at once
    world.RunFrames(1);
    EXPECT_EQ(axes().x, 0);
}

TEST_F(OnFoot, TheMinimapFollowsWhicheverFollowedMarkerCameOnLast) {
    world.BeginLoadBatch();  // as a scene loads: fields are set before anything comes on
    auto& view = world.CreateNode("Map").AddComponent<MinimapView>();
    SceneNode& truck = world.CreateNode("Truck");
    SceneNode& driver = world.CreateNode("Driver", &truck);
    SceneNode& person = world.CreateNode("Person");
    SceneNode& parked = world.CreateNode("Parked");
    for (SceneNode* n : {&driver, &person}) n->AddComponent<MinimapMarker>().followWhenShown = true;
    parked.AddComponent<MinimapMarker>();  // an ordinary marker is only shown
    person.SetActive(false);
    world.EndLoadBatch();
    EXPECT_EQ(view.followed(), &driver);
    driver.SetActive(false);  // the driver gets out
    person.SetActive(true);
    EXPECT_EQ(view.followed(), &person);
    person.SetActive(false);  // and back in
    driver.SetActive(true);
    EXPECT_EQ(view.followed(), &driver);
}

TEST_F(OnFoot, ItsKeyFlipsTheSwitchOnlyWhileTheSwitchIsShown) {
    SceneNode& n = world.CreateNode("Hold");
    auto& toggle = n.AddComponent<UiToggle>();
    n.AddComponent<KeyToggle>().key = KeyCodeFromName("Space");
    auto press = [&] {
        keys.Tap(KeyCodeFromName("Space"));
        world.RunFrames(2);
    };
    press();
    EXPECT_TRUE(toggle.isOn());
    press();
    EXPECT_FALSE(toggle.isOn());
    n.SetActive(false);
    press();
    EXPECT_FALSE(toggle.isOn());
    n.SetActive(true);
    toggle.interactable = false;
    press();
    EXPECT_FALSE(toggle.isOn());
}

}  // namespace
