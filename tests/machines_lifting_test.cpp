// Cranes, their rope and the hooks that take a load, with real physics stepping where it matters.
#include <gtest/gtest.h>

#include <cmath>

#include "machines/lifting/AttachOnCollision.h"
#include "machines/lifting/Connectable.h"
#include "machines/lifting/CraneControll.h"
#include "machines/lifting/Hook.h"
#include "machines/lifting/HookDepthLine.h"
#include "machines/lifting/Magnet.h"
#include "machines/lifting/MobileCran.h"
#include "machines/lifting/MobileCrane.h"
#include "machines/lifting/RopeController.h"
#include "machines/lifting/ShipBuildingCrane.h"
#include "machines/lifting/SwayDamper.h"
#include "platform/core/Engine.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/DriveController.h"
#include "platform/physics/RopeSim.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

using namespace ws;

namespace {

// The log capture and the physics are made from `w`, and members are built in declaration order,
// so `w` has to stay first. Being destroyed last, it also outlives them both.
struct Yard {
    World w;
    LogCapture log{w};
    std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(w);
    InputSource& touch = w.input().Source("touch");
    Yard() { w.time().timeScale = 1; }
    // One pass is one 0.02 s frame, and the expected values below count on one machine step per
    // frame: 10 steps slew the MobileCrane by 10 × 0.4 = 4 degrees. A different frame length would
    // upset those counts.
    void Step(int n = 1) { for (int i = 0; i < n; ++i) w.Frame(0.02f); }
    void Run(float s) { w.RunSeconds(s, 0.02f); }
    SceneNode& Ground() {
        auto& g = w.CreateNode("Ground");
        // The slab is 1 m thick and centred at -0.5, so its top lies at y = 0. A box standing on
        // it has its centre at half its own height, such as 1.3 for the 2.6 m container.
        g.SetPosition({0, -0.5f, 0});
        g.AddComponent<ContactVolume>().size = {200, 1, 200};
        return g;
    }
    // A rope hanging from `at`, driven by a controller; links are 0.5 m.
    RopeController& Winch(SceneNode& at, int links, bool mayResize = true) {
        // The rope is set up before the controller joins it on the same node, because the
        // controller takes the authored link count as the base of its range: 6 links give a
        // maximum of 7.
        auto& sim = at.AddComponent<RopeSim>();
        sim.linkCount = links;
        sim.mayResize = mayResize;
        return at.AddComponent<RopeController>();
    }
    static float Signed(const SceneNode& n, int axis) { return SignedAngle(n.localEulerAngles()[axis]); }
};

}  // namespace

// The rope is authored as not resizable, yet the controller has to make it resizable and give it a
// range of 3 to 7 links. The test then checks the mapping from flags to speed, and last runs the
// rope into both ends of that range.
TEST(RopeController, FixesTheLengthRangeAndDrivesTheRopeFromItsFlags) {
    Yard y;
    auto& tip = y.w.CreateNode("Tip");
    tip.SetPosition({0, 30, 0});
    auto& winch = y.Winch(tip, 6, /*mayResize=*/false);
    RopeSim& rope = *tip.GetComponent<RopeSim>();
    EXPECT_EQ(rope.minLinkCount, 3);
    EXPECT_EQ(rope.maxLinkCount, 7);  // authored length plus one link
    EXPECT_TRUE(rope.MayResize());
    EXPECT_TRUE(rope.LastLinkBody()->isKinematic);

    struct Case { bool up, down; float speed; };
    // Positive speed hauls in and negative pays out. With both flags set the result is +5, so
    // hauling in wins over paying out.
    for (Case c : {Case{false, false, 0}, Case{true, false, 5}, Case{false, true, -5}, Case{true, true, 5}}) {
        winch.UpRope(c.up);
        winch.DownRope(c.down);
        y.Step();
        EXPECT_EQ(rope.speed, c.speed) << "up " << c.up << " down " << c.down;
    }
    // Paying out stops one link past the authored length; hauling in stops at the minimum.
    winch.maxSpeed = 2;
    // At 4 m/s² the speed after 0.25 s is 4 × 0.25 = 1 m/s, still below the maximum of 2, so the
    // check sees the ramp and not the cap. One step changes the speed by 0.08, which the tolerance
    // of 0.15 covers.
    winch.acceleration = 4;
    winch.UpRope(false);
    winch.DownRope(true);
    y.Run(0.25f);
    EXPECT_NEAR(rope.currentSpeed(), -1, 0.15f);  // ramping up at 4 m/s²
    y.Run(4);
    EXPECT_EQ(rope.LinkCount(), 7);
    EXPECT_NEAR(rope.length(), 3.5f, 1e-3f);
    winch.DownRope(false);
    winch.UpRope(true);
    y.Run(5);
    // The two ends differ in how count and length relate. At the maximum, 7 links of 0.5 m make
    // 3.5 m, but at the minimum the count is 3 while the length is 1.0 m, so the length can't be
    // worked out from the count alone.
    EXPECT_EQ(rope.LinkCount(), 3);
    EXPECT_NEAR(rope.length(), 1.0f, 1e-3f);
    EXPECT_EQ(rope.currentSpeed(), 0);
}

// A loop has no free end to wind, so the controller must switch itself off. The pay-out request is
// made on purpose: speed and link count have to stay untouched in spite of it.
TEST(RopeController, LeavesALoopedRopeAlone) {
    Yard y;
    auto& ring = y.w.CreateNode("Ring");
    auto& sim = ring.AddComponent<RopeSim>();
    sim.loop = true;
    sim.linkCount = 8;
    auto& winch = ring.AddComponent<RopeController>();
    winch.DownRope(true);
    y.Run(1);
    EXPECT_FALSE(winch.enabled());
    EXPECT_EQ(sim.speed, 0);
    EXPECT_EQ(sim.LinkCount(), 8);
}

namespace {

// A crane on a vehicle: superstructure, boom, two telescopic sections and a rope at the boom tip.
struct CraneRig : Yard {
    // Each part is the child of the one before it, so slewing the body carries the boom, both
    // sections and the rope's tip along. That is why the tests read local angles and local
    // positions, which show a part's own movement alone.
    SceneNode& truck = w.CreateNode("Crane");
    SceneNode& body = w.CreateNode("Body", &truck);
    SceneNode& boom = w.CreateNode("Boom", &body);
    SceneNode& arm2 = w.CreateNode("Arm2", &boom);
    SceneNode& arm3 = w.CreateNode("Arm3", &arm2);
    SceneNode& tip = w.CreateNode("Tip", &arm3);
    DriveController& drive = truck.AddComponent<DriveController>();
    RopeController* winch = nullptr;
    MobileCrane* crane = nullptr;
    CraneRig() {
        truck.SetPosition({0, 40, 0});
        winch = &Winch(tip, 4);
        crane = &truck.AddComponent<MobileCrane>();
        crane->body = body; crane->lBow = boom; crane->arm2 = arm2; crane->arm3 = arm3; crane->Rope = tip;
        crane->minBody = -90; crane->maxBody = 90; crane->minLBow = -60; crane->maxLBow = 10;
        // The sections extend towards negative Z, so the bound called the maximum is numerically
        // the smaller one. Code comparing against these two has to test in that direction.
        crane->maxArmEx = -0.03f; crane->minArmEx = 0;
        // With this false the crane ignores its axes, as the driving test below shows, so a rig
        // that left it out would never move.
        drive.canControl = true;
    }
};

}  // namespace

// The three checks fall at 0.02 s, 0.92 s and 1.12 s, on both sides of the one-second mark. No
// axis is set, so the pay-out comes from the crane itself, and afterwards it must also leave the
// rope's speed at 0.
TEST(MobileCrane, PaysTheHookOutForTheFirstSecond) {
    CraneRig c;
    c.Step();
    EXPECT_TRUE(c.winch->goingDown());
    c.Run(0.9f);
    EXPECT_TRUE(c.winch->goingDown());
    c.Run(0.2f);
    EXPECT_FALSE(c.winch->goingDown());
    EXPECT_EQ(c.tip.GetComponent<RopeSim>()->speed, 0);
}

TEST(MobileCrane, OnlyAFullDeflectionMovesAndOnlyWhileTheVehicleMayBeDriven) {
    CraneRig c;
    c.touch.SetAxis("bodycontroll", 0.99f);
    c.touch.SetAxis("LBowRotation", -1);
    c.Step();
    EXPECT_NEAR(Yard::Signed(c.body, 1), 0, 1e-4f);
    // One step turns a joint by 0.4 degrees, while the 0.99 on the slew axis counts as no input at
    // all.
    EXPECT_NEAR(Yard::Signed(c.boom, 0), -0.4f, 1e-4f);
    c.touch.SetAxis("bodycontroll", 1);
    c.Step(10);
    EXPECT_NEAR(Yard::Signed(c.body, 1), 4, 1e-3f);
    // The stored angle is the one read before the move. The boom has taken 11 steps and stands at
    // -4.4, but the last reading was taken after 10 of them, at -4.0.
    EXPECT_NEAR(c.crane->lastAngle(), -4.0f, 1e-3f);  // the boom was read last
    c.drive.canControl = false;
    c.Step(10);
    EXPECT_NEAR(Yard::Signed(c.body, 1), 4, 1e-3f);
    EXPECT_NEAR(Yard::Signed(c.boom, 0), -4.4f, 1e-3f);
    // Slewing holds one step past its limit.
    c.drive.canControl = true;
    // The limit is tested before the move: 89.9 is below 90, so the first step goes to 90.3, and
    // the other two find the angle past the limit and hold.
    c.body.SetLocalEulerAngles({0, 89.9f, 0});
    c.touch.SetAxis("LBowRotation", 0);
    c.Step(3);
    EXPECT_NEAR(Yard::Signed(c.body, 1), 90.3f, 1e-3f);
}

TEST(MobileCrane, TelescopesOneSectionAtATimeInOppositeOrders) {
    CraneRig c;
    c.touch.SetAxis("ArmEx", 1);
    std::vector<std::pair<float, float>> out;
    // Entry i holds both sections after step i + 1, so `out[2]` is the state after the third step,
    // when arm2 has just arrived, and `out[5]` the state after the sixth, when arm3 has.
    for (int i = 0; i < 8; ++i) {
        c.Step();
        out.emplace_back(c.arm2.localPosition().z, c.arm3.localPosition().z);
    }
    // arm2 runs to its bound (-0.03, reached from above: 0, -0.01, -0.02, -0.03), then arm3 does.
    EXPECT_NEAR(out[2].first, -0.03f, 1e-5f);
    EXPECT_NEAR(out[2].second, 0, 1e-5f);
    EXPECT_NEAR(out[5].second, -0.03f, 1e-5f);
    EXPECT_NEAR(out[7].first, -0.03f, 1e-5f);
    EXPECT_NEAR(out[7].second, -0.03f, 1e-5f);  // both at the bound: nothing moves
    c.touch.SetAxis("ArmEx", -1);
    c.Step(3);
    EXPECT_NEAR(c.arm3.localPosition().z, 0, 1e-5f);   // arm3 back first
    EXPECT_NEAR(c.arm2.localPosition().z, -0.03f, 1e-5f);
    c.Step(3);
    EXPECT_NEAR(c.arm2.localPosition().z, 0, 1e-5f);
}

// The rope is a root node, so it reaches the point only because the crane places it there. The
// point sits at local height 1 on the rod, and therefore rises to 1.12 as the rod's scale grows.
// Slewing doesn't shift it, since it lies on the axis of the turn.
TEST(MobileCran, SlewsTheOtherWayGrowsItsRodInStepsAndKeepsTheRopeAtItsPoint) {
    Yard y;
    auto& root = y.w.CreateNode("Cran");
    auto& body = y.w.CreateNode("Body", &root);
    auto& rod = y.w.CreateNode("Rod", &body);
    auto& point = y.w.CreateNode("Point", &rod);
    point.SetLocalPosition({0, 1, 0});
    auto& rope = y.w.CreateNode("Rope");
    auto& cran = root.AddComponent<MobileCran>();
    cran.body = body; cran.cranRod = rod; cran.rope = rope; cran.position = point;
    cran.minBody = -45; cran.maxBody = 45; cran.minrod = 0.98f; cran.maxrod = 1.1f;
    cran.bodycontroll = "Slew"; cran.RopeTrollycontroll = "Rod"; cran.ropecontroll = "Hoist";
    y.touch.SetAxis("Slew", 1);
    y.touch.SetAxis("Rod", 1);
    y.Step(5);
    EXPECT_NEAR(Yard::Signed(body, 1), -2, 1e-3f);  // +1 subtracts
    // 1.00, 1.04, 1.08, 1.12 and there it holds: one step past the maximum.
    EXPECT_NEAR(rod.localScale().y, 1.12f, 1e-4f);
    y.Step();
    EXPECT_TRUE(NearlyEqual(rope.position(), point.position(), 1e-4f));
    y.touch.SetAxis("Rod", -1);
    y.Step(10);
    // Shrinking follows the same rule as growing: 1.12, 1.08, 1.04, 1.00, 0.96. The value 1.00 is
    // still above the minimum of 0.98, so one more step is taken, and 0.96 then holds for the
    // remaining steps.
    EXPECT_NEAR(rod.localScale().y, 0.96f, 1e-4f);
    // Switched off, the rope stays where it was unless a control panel switches it on again.
    rope.SetActive(false);
    y.Step();
    EXPECT_FALSE(rope.activeSelf());
    auto& panel = y.w.CreateNode("Panel");
    cran.controls = panel;
    y.Step();
    EXPECT_TRUE(rope.activeSelf());
}

// The hook is outside the gantry's hierarchy and is moved to the rope's end point by the crane.
// That end sits at local -1 under the rope, so the rope's Y scale is the hook's depth below the
// trolley in metres, and hoisting is a change of scale.
TEST(ShipBuildingCrane, CarriagesFollowTheCameraAndStayInTheirBoxes) {
    Yard y;
    auto& gantry = y.w.CreateNode("Gantry");
    auto& b1 = y.w.CreateNode("Bridge", &gantry);
    auto& b2 = y.w.CreateNode("Trolley", &b1);
    auto& rope = y.w.CreateNode("Rope", &b2);
    auto& end = y.w.CreateNode("End", &rope);
    end.SetLocalPosition({0, -1, 0});
    auto& hook = y.w.CreateNode("Hook");
    auto& cam = y.w.CreateNode("Cam");
    auto& c = gantry.AddComponent<ShipBuildingCrane>();
    c.body1 = b1; c.body2 = b2; c.rope = rope; c.cam = cam; c.followpoint = end; c.follower = hook;
    // The first two boxes limit local positions, the third limits the rope's local scale. Equal
    // minimum and maximum pin a component: the trolley's Z stays 0, and the rope's X and Z scale
    // stay 1.
    c.body1_min = {-50, 0, -20}; c.body1_max = {50, 0, 20};
    c.body2_min = {-8, 0, 0}; c.body2_max = {8, 0, 0};  // the trolley is pinned in Z
    c.rope_min = {1, 1, 1}; c.rope_max = {1, 12, 1};
    c.rope_direction = {0, 1, 0};
    c.speed = 5;
    c.body1_axis = "Travel"; c.body2_axis = "Cross"; c.rope_axis = "Hoist";

    y.Step();
    EXPECT_TRUE(NearlyEqual(hook.position(), end.position(), 1e-5f));  // follows with no input
    y.touch.SetAxis("Travel", 0.3f);
    y.Step();
    // Unlike the MobileCrane, this crane takes partial deflection, in proportion: 0.3 × speed 5 ×
    // 0.02 s = 0.03 m along the camera's forward, which is +Z while the camera is unturned.
    EXPECT_TRUE(NearlyEqual(b1.localPosition(), {0, 0, 0.3f * 5 * 0.02f}, 1e-5f));
    // The camera turned to look along +X: the same input now travels along X.
    cam.SetEulerAngles({0, 90, 0});
    y.Step();
    // The new 0.03 m goes to X, and the 0.03 m already travelled along Z is kept. The input is
    // turned into the camera's directions, but the result is added to the carriage's own local
    // position.
    EXPECT_TRUE(NearlyEqual(b1.localPosition(), {0.03f, 0, 0.03f}, 1e-5f));
    // The camera's right is now -Z: the trolley may not leave Z = 0.
    y.touch.SetAxis("Travel", 0);
    y.touch.SetAxis("Cross", 1);
    y.Step(5);
    EXPECT_TRUE(NearlyEqual(b2.localPosition(), {0, 0, 0}, 1e-5f));
    y.touch.SetAxis("Hoist", 1);
    y.Run(5);
    // The scale ends exactly on its maximum because the moved value is clamped. The jointed
    // machines test before moving instead, and can end one step past a limit.
    EXPECT_NEAR(rope.localScale().y, 12, 1e-5f);
    EXPECT_TRUE(NearlyEqual(hook.position(), end.position(), 1e-4f));
    EXPECT_EQ(ShipBuildingCrane::Clamp({-3, 5, 9}, {-1, 0, 0}, {1, 4, 9}), (Vec3{-1, 4, 9}));
}

// A slider at 0.5 means stop, and the side it is moved to gives the direction. Both arms are read
// in local space, the extender along Z and the turning arm about Y.
TEST(CraneControll, SlidersExtendBetweenTheStopsTurnFreelyAndResetCentres) {
    Yard y;
    auto& arm = y.w.CreateNode("Arm");
    auto& ext = y.w.CreateNode("Extender", &arm);
    auto& ui = y.w.CreateNode("UI");
    auto& rotate = y.w.CreateNode("Rotate", &ui).AddComponent<UiSlider>();
    auto& extend = y.w.CreateNode("Extend", &ui).AddComponent<UiSlider>();
    auto& c = arm.AddComponent<CraneControll>();
    c.rotateArm = arm; c.extenderArm = ext; c.rotateSlider = rotate; c.extendSlider = extend;
    rotate.SetValue(0.5f);
    extend.SetValue(0.6f);
    // Starting exactly on the upper stop shows that the test is strict: 55 is not yet past 55, so
    // one more frame extends the arm, and the following frames hold it there.
    ext.SetLocalPosition({0, 0, 55});
    const float dt = y.w.time().smoothDeltaTime;
    y.w.Frame(1.0f / 60);
    const float first = ext.localPosition().z;
    EXPECT_GT(first, 55);
    EXPECT_LT(first, 55 + 5 * dt * 1.5f);
    y.w.RunFrames(10);
    EXPECT_EQ(ext.localPosition().z, first);  // stopped past 55
    extend.SetValue(0.4f);
    y.w.RunFrames(10);
    // Ten frames at 5 units a second come to about 0.83, so the check for 0.5 leaves room for the
    // smoothed frame time.
    EXPECT_LT(ext.localPosition().z, first - 0.5f);
    // Retraction stops at the first frame that starts below 3.
    ext.SetLocalPosition({0, 0, 3.02f});
    y.w.RunFrames(10);
    // One frame moves about 0.083, so 3.02 goes to roughly 2.94 and stops. The lower bound of 2.8
    // shows that no second or third step followed.
    EXPECT_LT(ext.localPosition().z, 3);
    EXPECT_GT(ext.localPosition().z, 2.8f);

    extend.SetValue(0.5f);
    rotate.SetValue(0.7f);
    y.w.RunFrames(30);  // 5 deg/s for half a second: through 0 to about 357.5
    EXPECT_NEAR(arm.localEulerAngles().y, 357.5f, 0.3f);
    // Resetting puts both sliders back to 0.5 but leaves the arm at the angle it has reached,
    // which the next ten frames confirm.
    c.Reset();
    EXPECT_EQ(rotate.value(), 0.5f);
    EXPECT_EQ(extend.value(), 0.5f);
    const Vec3 held = arm.localEulerAngles();
    y.w.RunFrames(10);
    EXPECT_TRUE(NearlyEqual(arm.localEulerAngles(), held, 1e-4f));
}

namespace {

// A kinematic hook with a trigger that picks, a container on the ground and a drop zone on a bed,
// all under one site node.
struct HookSite : Yard {
    // The hook carries two trigger spheres of the same size, one for picking and one for dropping,
    // and the attacher enables one while disabling the other. The rope's end is a separate body,
    // so the tests can watch its mass change from 20 to the load's 2500 and back.
    SceneNode& site = w.CreateNode("Site");
    SceneNode& hook = w.CreateNode("Hook", &site);
    SceneNode& ropeEnd = w.CreateNode("RopeEnd", &site);
    SceneNode& box = w.CreateNode("Container", &site);
    SceneNode& zone = w.CreateNode("BedDrop", &site);
    AttachOnCollision& attach = hook.AddComponent<AttachOnCollision>();
    ContactVolume* pick = nullptr;
    ContactVolume* dropVol = nullptr;
    HookSite() {
        Ground();
        hook.SetLayer(3);
        hook.SetPosition({0, 8, 0});
        hook.AddComponent<PhysicsBody>().isKinematic = true;
        pick = &hook.AddComponent<ContactVolume>();
        pick->shape = VolumeShape::Sphere;
        pick->radius = 0.4f;
        pick->isTrigger = true;
        dropVol = &hook.AddComponent<ContactVolume>();
        dropVol->shape = VolumeShape::Sphere;
        dropVol->radius = 0.4f;
        dropVol->isTrigger = true;
        // The drop sphere starts disabled because nothing is carried yet. Picking a load enables
        // it and disables the pick sphere.
        dropVol->SetEnabled(false);
        ropeEnd.AddComponent<PhysicsBody>().mass = 20;
        ropeEnd.GetComponent<PhysicsBody>()->isKinematic = true;
        box.SetTag("Container");
        box.SetPosition({0, 1.3f, 0});
        box.AddComponent<PhysicsBody>().mass = 2500;
        box.AddComponent<ContactVolume>().size = {6, 2.6f, 2.4f};
        zone.SetTag("Drop");
        zone.SetPosition({20, 2, 5});
        auto& zv = zone.AddComponent<ContactVolume>();
        zv.isTrigger = true;
        zv.size = {3, 3, 3};
        attach.tagToAttach = "Container";
        attach.newtag = "Carried";
        attach.droptag = "Drop";
        attach.ropend = ropeEnd;
        attach.pick_collider = pick;
        attach.drop_collider = dropVol;
    }
};

}  // namespace

TEST(AttachOnCollision, PicksOnContactOnceCarriesAndSetsDownAtTheDropZone) {
    HookSite s;
    int attaches = 0, detaches = 0;
    s.attach.onAttach.AddListener([&] { ++attaches; });
    s.attach.onDetach.AddListener([&] { ++detaches; });
    // A second attacher elsewhere, over another container: it must wait while the first carries.
    auto& other = s.w.CreateNode("OtherHook", &s.site);
    other.SetPosition({-30, 8, 0});
    other.AddComponent<PhysicsBody>().isKinematic = true;
    auto& otherPick = other.AddComponent<ContactVolume>();
    otherPick.shape = VolumeShape::Sphere;
    otherPick.isTrigger = true;
    auto& second = other.AddComponent<AttachOnCollision>();
    second.tagToAttach = "Container";
    second.newtag = "Carried";
    second.pick_collider = otherPick;
    second.drop_collider = otherPick;
    auto& spare = s.w.CreateNode("Spare", &s.site);
    spare.SetTag("Container");
    spare.SetPosition({-30, 1.3f, 0});
    spare.AddComponent<PhysicsBody>().mass = 800;
    spare.AddComponent<ContactVolume>().size = {6, 2.6f, 2.4f};
    s.Run(0.5f);
    EXPECT_FALSE(s.attach.Picked());

    // The sphere's radius is 0.4, so from 2.7 it reaches down to 2.3, which is 0.3 m inside the
    // container's roof at 2.6.
    s.hook.SetPosition({0, 2.7f, 0});  // down onto the container's roof
    s.Run(0.5f);
    ASSERT_EQ(s.attach.picked.get(), &s.box);
    EXPECT_EQ(attaches, 1);
    EXPECT_EQ(s.box.parent(), &s.hook);
    // The load's own body is removed while it is carried, so its mass has to be remembered: it
    // goes to the rope's end now, and to a new body on release.
    EXPECT_EQ(s.box.GetComponent<PhysicsBody>(), nullptr);
    EXPECT_TRUE(NearlyEqual(s.box.localPosition(), {0, 0, 0}, 1e-4f));
    EXPECT_EQ(s.box.tag(), "Carried");
    EXPECT_EQ(s.box.layer(), 3);
    EXPECT_EQ(s.ropeEnd.GetComponent<PhysicsBody>()->mass, 2500);
    EXPECT_FALSE(s.pick->enabled());
    EXPECT_TRUE(s.dropVol->enabled());

    other.SetPosition({-30, 2.7f, 0});
    s.Run(0.5f);
    EXPECT_EQ(second.picked.get(), nullptr);
    EXPECT_EQ(spare.parent(), &s.site);

    // Carried up and over, the load follows the hook; the bed's zone takes it.
    s.hook.SetPosition({0, 9, 0});
    s.Run(0.3f);
    EXPECT_NEAR(s.box.position().y, 9, 1e-3f);
    // The zone is 3 m high around y = 2, so its top is at 3.5. The drop sphere around 3.5 reaches
    // down to 3.1 and overlaps it.
    s.hook.SetPosition({20, 3.5f, 5});
    s.Run(0.1f);
    EXPECT_EQ(detaches, 1);
    EXPECT_FALSE(s.zone.activeSelf());
    // With no new parent asked for, the load returns to the site node it was under before the
    // pick.
    EXPECT_EQ(s.box.parent(), &s.site);
    EXPECT_EQ(s.attach.lastobject.get(), &s.box);
    EXPECT_FALSE(s.attach.Picked());
    EXPECT_EQ(s.ropeEnd.GetComponent<PhysicsBody>()->mass, 20);
    ASSERT_NE(s.box.GetComponent<PhysicsBody>(), nullptr);
    EXPECT_EQ(s.box.GetComponent<PhysicsBody>()->mass, 2500);
    EXPECT_EQ(s.box.tag(), "Carried");  // until its release tweens are done
    s.hook.SetPosition({20, 12, 5});
    s.Run(3);
    EXPECT_EQ(s.box.tag(), "Container");
    // Released at the zone's X and Z, it fell to the ground.
    EXPECT_NEAR(s.box.position().x, 20, 0.05f);
    EXPECT_NEAR(s.box.position().z, 5, 0.05f);
    EXPECT_NEAR(s.box.position().y, 1.3f, 0.05f);
    // The load carries the pickable tag again by now, so an unchanged count shows that the hook
    // has not taken it a second time.
    EXPECT_EQ(attaches, 1);
    EXPECT_EQ(s.box.layer(), 3);  // keeps the attacher's layer
}

// The two cases set both options the opposite way: the old tag restored under the old parent, then
// no tag restored under a given parent. Each case builds its own site, since a drop switches the
// zone off.
TEST(AttachOnCollision, ReleasedLoadTagsAndParents) {
    struct Case { bool oldtag, newparent; const char* tag; bool toScenes; };
    for (Case c : {Case{true, false, "Container", false}, Case{false, true, "Untagged", true}}) {
        HookSite s;
        auto& yardRoot = s.w.CreateNode("SceneParent");
        s.attach.oldtag = c.oldtag;
        s.attach.newparent = c.newparent;
        if (c.newparent) s.attach.parent = yardRoot;
        s.Run(0.1f);
        // A drop zone entered while nothing is carried is ignored.
        s.hook.SetPosition({20, 3.5f, 5});
        s.Run(0.1f);
        EXPECT_TRUE(s.zone.activeSelf());
        s.hook.SetPosition({0, 2.7f, 0});
        s.Run(0.3f);
        s.hook.SetPosition({0, 9, 0});
        s.Run(0.1f);
        s.hook.SetPosition({20, 3.5f, 5});
        // A full second lets the release tweens finish. Until then the load still has the carried
        // tag, and the tag check would fail.
        s.Run(1);
        EXPECT_EQ(s.box.tag(), c.tag);
        EXPECT_EQ(s.box.parent(), c.toScenes ? &yardRoot : &s.site);
    }
}

TEST(HeavyLoad, HangsStillOnTheRopeForAMinuteWithoutDriftOrTunnelling) {
    Yard y;
    y.Ground();
    auto& tip = y.w.CreateNode("BoomTip");
    tip.SetPosition({0, 14, 0});
    auto& winch = y.Winch(tip, 10);
    RopeSim& rope = *tip.GetComponent<RopeSim>();
    auto& hook = y.w.CreateNode("Hook");
    // Link 0 is the rope's lower end, where the load hangs. The hook starts just under it, and the
    // anchor at +0.25 is the top face of the 0.5 m hook.
    hook.SetPosition(rope.LinkNode(0)->position() + Vec3{0, -0.5f, 0});
    auto& hb = hook.AddComponent<PhysicsBody>();
    hb.mass = 150;
    hook.AddComponent<ContactVolume>().size = {0.5f, 0.5f, 0.5f};
    auto& box = y.w.CreateNode("Container", &hook);
    // The container has a volume but no body, so it counts as part of the hook's body. Its roof is
    // at its node's height and its floor 2.6 m lower, which is why later checks subtract 2.6 or
    // expect 2.6 on the ground.
    box.SetLocalPosition({0, -0.3f, 0});
    box.AddComponent<ContactVolume>().size = {6, 2.6f, 2.4f};
    box.GetComponent<ContactVolume>()->center = {0, -1.3f, 0};
    rope.loadAnchor = {0, 0.25f, 0};
    rope.SetLoad(&hb);
    hb.mass = 4000;  // the container's mass, as the attacher gives it to the rope end
    (void)winch;
    y.Run(5);  // let it settle
    const Vec3 start = hook.position();
    EXPECT_NEAR(tip.position().y - start.y, rope.length() + 0.25f, 0.3f);  // hangs at the rope's length
    float farthest = 0;
    // 60 × 50 steps of 0.02 s make one minute. The finite check has to come before the maximum:
    // comparisons with NaN are false, so `std::max` would keep the old value and hide a position
    // that had blown up.
    for (int i = 0; i < 60 * 50; ++i) {
        y.Step();
        const Vec3 p = hook.position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "step " << i;
        farthest = std::max(farthest, Distance(p, start));
    }
    EXPECT_LT(farthest, 0.05f);
    EXPECT_GT(box.position().y - 2.6f, 0);  // still above the ground
    // Lowered onto the ground it rests there; the rope stops paying out once it hangs slack.
    winch.DownRope(true);
    // To set the container down, the hook has to sink to 2.9, which takes about 10.85 m of rope,
    // or 22 links. A rope authored as resizable is therefore not held to one link above its
    // authored 10.
    y.Run(12);
    EXPECT_NEAR(box.position().y, 2.6f, 0.15f);
    EXPECT_TRUE(winch.Slack());
    // The pay-out flag is still set here, so it is the slack that stops the rope. Otherwise links
    // would go on piling up on the container's roof.
    EXPECT_EQ(rope.speed, 0);
    const int links = rope.LinkCount();
    y.Run(3);
    EXPECT_EQ(rope.LinkCount(), links);
    for (int i = 0; i < links; ++i) EXPECT_GT(rope.LinkNode(i)->position().y, 2.0f) << "link " << i;
}

namespace {

// A container on a 6 m rope from a fixed tip, pushed sideways; returns the widest swing (m) seen in
// the last two seconds of `seconds`.
float SwingAfter(float seconds, bool damped) {
    Yard y;
    auto& tip = y.w.CreateNode("Tip");
    tip.SetPosition({0, 20, 0});
    y.Winch(tip, 12);
    RopeSim& rope = *tip.GetComponent<RopeSim>();
    auto& hook = y.w.CreateNode("Hook");
    hook.SetPosition(rope.LinkNode(0)->position() + Vec3{0, -0.5f, 0});
    auto& hb = hook.AddComponent<PhysicsBody>();
    hb.mass = 2000;
    hook.AddComponent<ContactVolume>().size = {2.4f, 1, 2.4f};
    rope.loadAnchor = {0, 0.5f, 0};
    rope.SetLoad(&hb);
    // The damper is added in both runs and only its switch differs, so the two results compare the
    // aid and nothing else about the rig.
    auto& aid = hook.AddComponent<SwayDamper>();
    aid.body = hb;
    aid.anchor = tip;
    aid.on = damped;
    y.Run(2);
    // The push comes after two seconds of settling, so the start of the rope doesn't mix with the
    // swing. On this length 3 m/s gives a swing of about 2.4 m. For `seconds` = 12 the widest
    // offset is then taken from 12 s to 14 s.
    hb.SetVelocity({3, 0, 0});
    y.Run(seconds - 2);
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        y.Step();
        widest = std::max(widest, std::fabs(hook.position().x));
    }
    return widest;
}

}  // namespace

TEST(SwayDamper, SettlesTheSwingThatGoesOnWithoutIt) {
    const float free = SwingAfter(12, false), damped = SwingAfter(12, true);
    EXPECT_GT(free, 1.0f);
    // The limit is a tenth of the free swing and not a fixed distance, so it still holds if the
    // rope's own damping changes.
    EXPECT_LT(damped, free * 0.1f);
    // The aid's button shows its state.
    World w;
    auto& label = w.CreateNode("Label").AddComponent<UiText>();
    auto& aid = w.CreateNode("Hook").AddComponent<SwayDamper>();
    aid.stateText = label;
    aid.Toggle();
    EXPECT_FALSE(aid.on);
    EXPECT_EQ(label.text, "SWAY OFF");
}

// The depth runs from the hook's origin at y = 7 to the ground's top at 0. The ray has to pass the
// hook's own volume and the load's, which belongs to the same body. The line is centred halfway,
// at 3.5, and scaled to 7.
TEST(HookDepthLine, MeasuresFromTheHookPastItsOwnLoadToTheGround) {
    Yard y;
    y.Ground();
    auto& hook = y.w.CreateNode("Hook");
    hook.SetPosition({0, 7, 0});
    hook.AddComponent<PhysicsBody>().isKinematic = true;
    hook.AddComponent<ContactVolume>().size = {0.5f, 0.5f, 0.5f};
    auto& load = y.w.CreateNode("Container", &hook);  // carried: part of the hook's body
    load.AddComponent<ContactVolume>().center = {0, -1.3f, 0};
    auto& line = y.w.CreateNode("Line");
    auto& readout = y.w.CreateNode("Readout").AddComponent<UiText>();
    auto& guide = y.w.CreateNode("Aids").AddComponent<HookDepthLine>();
    guide.hook = hook;
    guide.line = line;
    guide.readout = readout;
    y.Run(0.1f);
    EXPECT_NEAR(guide.depth(), 7, 1e-3f);
    EXPECT_EQ(readout.text, "Hook 7.0 m");
    EXPECT_NEAR(line.localScale().y, 7, 1e-3f);
    EXPECT_TRUE(NearlyEqual(line.position(), {0, 3.5f, 0}, 1e-3f));
    guide.Toggle();
    y.Run(0.1f);
    EXPECT_FALSE(line.activeSelf());
    EXPECT_FALSE(readout.node().activeSelf());
}

TEST(Hook, LogsEveryContactAndKeepsWhatIsPickAble) {
    Yard y;
    y.Ground();
    auto& hook = y.w.CreateNode("Hook");
    hook.SetPosition({0, 3, 0});
    hook.AddComponent<PhysicsBody>().isKinematic = true;
    hook.AddComponent<ContactVolume>().size = {0.6f, 0.6f, 0.6f};
    hook.AddComponent<Hook>();
    auto& wall = y.w.CreateNode("Wall");
    wall.SetPosition({3, 3, 0});
    auto& wb = wall.AddComponent<PhysicsBody>();  // a heavy loose panel, not scenery a kinematic hook ignores
    // Without gravity the panel stays at the hook's height with nothing under it, and its mass
    // keeps the touch from throwing it far.
    wb.useGravity = false;
    wb.mass = 1000;
    wall.AddComponent<ContactVolume>();
    auto& crate = y.w.CreateNode("Crate");
    crate.SetTag("PickAble");
    crate.SetPosition({0, 0.5f, 0});
    crate.AddComponent<PhysicsBody>().mass = 50;
    crate.AddComponent<ContactVolume>();
    y.Run(0.5f);
    EXPECT_EQ(y.log.Count("Collision with : "), 0);
    hook.SetPosition({2.7f, 3, 0});  // against the wall: logged, not picked
    y.Run(0.2f);
    EXPECT_EQ(y.log.Count("Collision with : Wall"), 1);
    // The text is spelt as the hook logs it. Both counts depend on that spelling: this one, which
    // expects none, would pass with any text the log doesn't contain.
    EXPECT_EQ(y.log.Count("Collisio with obj"), 0);
    EXPECT_EQ(wall.parent(), nullptr);
    // The hook's underside comes to 1.28 - 0.3 = 0.98, just into the crate's top at about 1.0.
    hook.SetPosition({0, 1.28f, 0});
    y.Run(0.2f);
    EXPECT_EQ(y.log.Count("Collision with : Crate"), 1);
    EXPECT_EQ(y.log.Count("Collisio with obj"), 1);
    ASSERT_EQ(crate.parent(), &hook);
    EXPECT_EQ(crate.GetComponent<PhysicsBody>(), nullptr);
    const Vec3 held = crate.localPosition();
    hook.SetPosition({0, 6, 0});
    y.Run(0.5f);
    EXPECT_TRUE(NearlyEqual(crate.localPosition(), held, 1e-4f));
    EXPECT_GT(crate.position().y, 4.5f);
}

// A release asked for with nothing tied is kept, not dropped, and acts on the next load. Releasing
// removes the load's joint and clears its tag, so the same contact can't tie it again, while
// `currentConnected` goes on naming the last load.
TEST(Connectable, TiesByTheLoadsJointAndAPendingReleaseWaitsForTheNextLoad) {
    Yard y;
    y.Ground();
    auto& hook = y.w.CreateNode("Hook");
    hook.SetPosition({0, 4, 0});
    auto& hb = hook.AddComponent<PhysicsBody>();
    hb.isKinematic = true;
    hook.AddComponent<ContactVolume>();
    auto& link = hook.AddComponent<Connectable>();
    link.connectedTag = "Hull";
    auto& hull = y.w.CreateNode("Hull");
    hull.SetTag("Hull");
    hull.SetPosition({0, 0.5f, 0});
    hull.AddComponent<PhysicsBody>().mass = 300;
    hull.AddComponent<ContactVolume>();
    hull.AddComponent<PhysicsJoint>();
    link.Detach();  // asked for with nothing tied
    y.Run(0.3f);
    EXPECT_FALSE(link.connected());
    hook.SetPosition({0, 1.5f, 0});
    y.Run(0.2f);
    // Tied and released at the frame after.
    EXPECT_EQ(link.currentConnected.get(), &hull);
    EXPECT_EQ(hull.GetComponent<PhysicsJoint>(), nullptr);
    EXPECT_EQ(hull.tag(), "Untagged");
    EXPECT_FALSE(link.connected());
}

TEST(Connectable, CarriesTheTiedLoadUntilDetach) {
    Yard y;
    auto& hook = y.w.CreateNode("Hook");
    hook.SetPosition({0, 4, 0});
    hook.AddComponent<PhysicsBody>().isKinematic = true;
    hook.AddComponent<ContactVolume>();
    auto& link = hook.AddComponent<Connectable>();
    link.connectedTag = "Hull";
    auto& hull = y.w.CreateNode("Hull");
    hull.SetTag("Hull");
    hull.SetPosition({0, 3.05f, 0});
    // Gravity stays off until the load is tied, so it can't fall away before the contact is
    // noticed. It goes on afterwards, so that the hold and the later fall mean something.
    hull.AddComponent<PhysicsBody>().useGravity = false;
    hull.AddComponent<ContactVolume>();
    auto& joint = hull.AddComponent<PhysicsJoint>();
    y.Run(0.2f);
    ASSERT_TRUE(link.connected());
    EXPECT_EQ(joint.connected(), hook.GetComponent<PhysicsBody>());
    hull.GetComponent<PhysicsBody>()->useGravity = true;
    hook.SetPosition({5, 8, 0});
    y.Run(1);
    EXPECT_NEAR(hull.position().x, 5, 0.2f);
    link.Detach();
    y.Run(1);
    // The load hangs about 1 m under the hook at 8, so near 7. One second of free fall takes it
    // some 4.9 m down, well below 4.
    EXPECT_LT(hull.position().y, 4);  // free, it falls
}

// The reach is exclusive: 9.99 m is pulled and 10 m is not. Out of reach the speed must be exactly
// 0, so not even a small force may be left over.
TEST(Magnet, PullsInProportionToTheDistanceWithinItsReachOnly) {
    struct Case { float gap; bool pulled; };
    for (Case c : {Case{4, true}, Case{9.99f, true}, Case{10, false}, Case{12, false}}) {
        Yard y;
        auto& point = y.w.CreateNode("MagnetPoint");
        point.SetPosition({0, 0, 0});
        auto& load = y.w.CreateNode("Plate");
        load.SetPosition({c.gap, 0, 0});
        auto& b = load.AddComponent<PhysicsBody>();
        b.useGravity = false;
        b.mass = 1;
        load.AddComponent<ContactVolume>().size = {0.2f, 0.2f, 0.2f};
        auto& m = load.AddComponent<Magnet>();
        m.magnet = point;
        m.forceFactor = 60;  // force = gap * 60 * (1/60 s): gap newtons on 1 kg
        y.w.RunFrames(6, 1.0f / 60);
        const float vx = b.velocity().x;
        // Six frames last 0.1 s. A gap of 4 m gives 4 N on 1 kg and so about -0.4 m/s, and the
        // check asks for half of that.
        if (c.pulled) EXPECT_LT(vx, -0.1f * c.gap * 0.5f) << c.gap;
        else EXPECT_EQ(vx, 0) << c.gap;
    }
}

TEST(Magnet, HoldsAHeavyPlateSteadyUnderItsBlockAndSwitchedOffLetsGo) {
    Yard y;
    auto& block = y.w.CreateNode("MagnetBlock");
    block.SetPosition({0, 5, 0});
    auto& plate = y.w.CreateNode("Plate");
    plate.SetPosition({0, 4.8f, 0});
    auto& pb = plate.AddComponent<PhysicsBody>();
    pb.mass = 400;
    pb.drag = 25;  // half its speed a second
    plate.AddComponent<ContactVolume>().size = {1.4f, 0.12f, 1.4f};
    auto& label = y.w.CreateNode("Label").AddComponent<UiText>();
    auto& m = plate.AddComponent<Magnet>();
    m.magnet = block;
    m.distance = 0.55f;
    // The pull is gap × factor / 60, which equals the weight of 400 × 9.81 N at a gap of 0.1 m.
    // The plate starts at a gap of 0.2, where the pull is twice its weight, so it rises until it
    // hangs at 4.9.
    m.forceFactor = 400 * 9.81f * 60 / 0.1f;  // the weight held 0.1 m under the block at 60 frames a second
    m.stateText = label;
    // Drawn frames at 60 a second over physics steps at 50: every step gets the same pull, so the
    // plate hangs where the author put it, and stays there.
    y.w.RunFrames(360, 1.0f / 60);
    // The starting values lie outside the heights the plate can take here, so the first frame
    // replaces both.
    float low = 10, high = -10;
    double sum = 0;
    for (int i = 0; i < 600; ++i) {
        y.w.RunFrames(1, 1.0f / 60);
        const float h = plate.position().y;
        ASSERT_TRUE(std::isfinite(h)) << "frame " << i;
        low = std::min(low, h);
        high = std::max(high, h);
        sum += h;
    }
    EXPECT_TRUE(m.holding());
    EXPECT_EQ(label.text, "MAGNET ON");
    EXPECT_NEAR(sum / 600, 4.9, 0.006) << "the weight held 0.1 m under the block";
    // The mean alone would also accept a plate bouncing evenly around 4.9, so the spread over the
    // ten seconds is limited as well.
    EXPECT_LT(high - low, 0.05f) << "a steady hold, not a bounce";

    // The state and the label must change within the call, before another frame runs. Half a
    // second of free fall would reach about 4.9 m/s, and the limit of 3 leaves room for drag.
    m.Toggle();
    EXPECT_FALSE(m.holding());
    EXPECT_EQ(label.text, "MAGNET OFF");
    y.w.RunFrames(30, 1.0f / 60);
    EXPECT_LT(pb.velocity().y, -3.0f) << "let go, it falls";
}
