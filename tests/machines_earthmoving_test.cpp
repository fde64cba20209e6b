// Jointed machine parts driven by touch axes through the limited joint step.
#include <gtest/gtest.h>

#include "machines/earthmoving/BullDozerControls.h"
#include "machines/earthmoving/CompactExcavatorControl.h"
#include "machines/earthmoving/Driller.h"
#include "machines/earthmoving/ExcavatorControl.h"
#include "machines/earthmoving/ExcavatorCutterControl.h"
#include "machines/earthmoving/JointStep.h"

using namespace ws;

namespace {

// One machine in a world; Step() runs exactly one physics step.
struct Rig {
    World w;
    InputSource& touch = w.input().Source("touch");
    SceneNode& root = w.CreateNode("machine");
    SceneNode& Joint(const char* name, Vec3 euler = {}) {
        auto& n = w.CreateNode(name, &root);
        n.SetLocalEulerAngles(euler);
        return n;
    }
    void Step(int n = 1) { for (int i = 0; i < n; ++i) w.Frame(0.02f); }
    static float Signed(const SceneNode& n, int axis) { return SignedAngle(n.localEulerAngles()[axis]); }
};

}  // namespace

TEST(LimitedJointStep, StrictTestBeforeTheMove) {
    struct Case { const char* name; float start; int dir; float expectAfter; };
    // Limits [-30, 40], step 2 about Z.
    const Case cases[] = {
        {"below max moves", 10, +1, 12},
        {"at max holds on +1", 40, +1, 40},
        {"at max moves back on -1", 40, -1, 38},
        {"at min holds on -1", -30, -1, -30},
        {"0.5 below max overshoots by 1.5", 39.5f, +1, 41.5f},
        {"past max holds", 41.5f, +1, 41.5f},
    };
    World w;
    for (auto& c : cases) {
        auto& n = w.CreateNode(c.name);
        n.SetLocalEulerAngles({0, 0, c.start});
        LimitedJointStep(n, EulerAxis::Z, -30, 40, {0, 0, 2}, c.dir);
        EXPECT_NEAR(Rig::Signed(n, 2), c.expectAfter, 1e-3f) << c.name;
    }
    // Exactly 180 reads as +180 (not past a max of 180); 180.5 reads as -179.5 (inside the limits).
    auto& half = w.CreateNode("180");
    half.SetLocalEulerAngles({0, 0, 180});
    EXPECT_FALSE(LimitedJointStep(half, EulerAxis::Z, -180, 180, {0, 0, 1}, +1));
    auto& past = w.CreateNode("180.5");
    past.SetLocalEulerAngles({0, 0, 180.5f});
    EXPECT_TRUE(LimitedJointStep(past, EulerAxis::Z, -179, 170, {0, 0, 1}, +1));
}

TEST(ExcavatorControl, OnlyFullDeflectionMovesAndBoomOverflowsToStick) {
    Rig r;
    auto& ex = r.root.AddComponent<ExcavatorControl>();
    auto& body = r.Joint("body");
    auto& boom = r.Joint("boom", {0, 0, 20});
    auto& stick = r.Joint("stick");
    auto& bucket = r.Joint("bucket");
    auto& marker = r.Joint("marker");
    auto& tip = r.Joint("tip");
    tip.SetLocalPosition({3, 1, 7});
    ex.body = body; ex.lBow = boom; ex.arm = stick; ex.hand = bucket; ex.projector = marker; ex.pos = tip;
    ex.minBody = -90; ex.maxBody = 90; ex.minLBow = -10; ex.maxLBow = 20;
    ex.minArm = -40; ex.maxArm = 40; ex.minHand = -60; ex.maxHand = 60;
    ex.value = {0, 0, 1}; ex.bodyvalue = {0, 1, 0};

    r.touch.SetAxis("ExcvatorBody", 0.99f);
    r.touch.SetAxis("ExcvatorHand", 1);
    r.Step();
    EXPECT_NEAR(Rig::Signed(body, 1), 0, 1e-4f);   // 0.99 is no deflection
    EXPECT_NEAR(Rig::Signed(bucket, 2), 2, 1e-4f); // the bucket uses twice the step
    EXPECT_EQ(ex.StateHand, 1);
    EXPECT_TRUE(NearlyEqual(marker.position(), tip.position()));

    // The boom sits at its max: its step goes to the stick; with the stick axis held too, two steps.
    r.touch.SetAxis("ExcvatorHand", 0);
    r.touch.SetAxis("ExcvatorArm", 1);
    r.Step();
    EXPECT_NEAR(Rig::Signed(boom, 2), 20, 1e-4f);
    EXPECT_NEAR(Rig::Signed(stick, 2), 1, 1e-4f);
    r.touch.SetAxis("ExcvatorForeArm", 1);
    r.Step();
    EXPECT_NEAR(Rig::Signed(stick, 2), 3, 1e-4f);
    // The stick stops at its own limit.
    r.Step(40);
    EXPECT_NEAR(Rig::Signed(stick, 2), 40, 1e-3f);
}

TEST(ExcavatorControl, MissingJointStopsTheStepAfterEarlierJointsMoved) {
    Rig r;
    auto& ex = r.root.AddComponent<ExcavatorControl>();
    auto& body = r.Joint("body");
    ex.body = body;  // boom, stick and bucket left empty
    ex.minBody = -90; ex.maxBody = 90; ex.bodyvalue = {0, 1, 0}; ex.value = {0, 0, 1};
    ex.maxLBow = 10;
    r.touch.SetAxis("ExcvatorBody", 1);
    r.touch.SetAxis("ExcvatorArm", 1);
    LogCapture cap{r.w};
    r.Step(3);
    EXPECT_NEAR(Rig::Signed(body, 1), 3, 1e-4f);
    ASSERT_EQ(cap.diagnostics().size(), 1u);
    EXPECT_NE(cap.diagnostics()[0].find("lBow"), std::string::npos);
}

TEST(OtherMachines, CompactCutterAndBulldozerDirections) {
    {
        // Compact: tested on X; the stick follows its own axis and the boom's overflow.
        Rig r;
        auto& c = r.root.AddComponent<CompactExcavatorControl>();
        auto& boom = r.Joint("boom", {10, 0, 0});
        auto& stick = r.Joint("stick");
        auto& bucket = r.Joint("bucket");
        c.lBow = boom; c.arm = stick; c.hand = bucket;
        c.minLBow = -10; c.maxLBow = 10; c.minArm = -20; c.maxArm = 20; c.minHand = -20; c.maxHand = 20;
        c.value = {1, 0, 0};
        r.touch.SetAxis("ExcvatorArm", 1);
        r.touch.SetAxis("ExcvatorForeArm", 1);
        r.touch.SetAxis("ExcvatorHand", -1);
        r.Step();
        EXPECT_NEAR(Rig::Signed(boom, 0), 10, 1e-3f);
        EXPECT_NEAR(Rig::Signed(stick, 0), 2, 1e-3f);
        EXPECT_NEAR(Rig::Signed(bucket, 0), -1, 1e-3f);
    }
    {
        // Cutter: no overflow; the stick follows only its own axis.
        Rig r;
        auto& c = r.root.AddComponent<ExcavatorCutterControl>();
        auto& body = r.Joint("body");
        auto& boom = r.Joint("boom", {0, 0, 10});
        auto& stick = r.Joint("stick");
        c.body = body; c.lBow = boom; c.arm = stick;
        c.minBody = -5; c.maxBody = 5; c.minLBow = -10; c.maxLBow = 10; c.minArm = -20; c.maxArm = 20;
        c.value = {0, 0, 1}; c.bodyvalue = {0, 1, 0};
        r.touch.SetAxis("ExcvatorArm", 1);
        r.touch.SetAxis("ExcvatorBody", -1);
        r.Step();
        EXPECT_NEAR(Rig::Signed(boom, 2), 10, 1e-3f);
        EXPECT_NEAR(Rig::Signed(stick, 2), 0, 1e-3f);
        EXPECT_NEAR(Rig::Signed(body, 1), -1, 1e-3f);
    }
    {
        // Bulldozer: lift +1 lowers the arm's angle; tilt +1 raises the blade's.
        Rig r;
        auto& d = r.root.AddComponent<BullDozerControls>();
        auto& arm = r.Joint("arm");
        auto& blade = r.Joint("blade");
        d.arm = arm; d.hand = blade;
        d.minArm = -10; d.maxArm = 10; d.minHand = -10; d.maxHand = 10; d.value = {1, 0, 0};
        r.touch.SetAxis("BulldozerArm", 1);
        r.touch.SetAxis("BulldozerHand", 1);
        r.Step(3);
        EXPECT_NEAR(Rig::Signed(arm, 0), -3, 1e-3f);
        EXPECT_NEAR(Rig::Signed(blade, 0), 3, 1e-3f);
    }
}

TEST(Driller, StoredAnglesLimitsAndCanControll) {
    Rig r;
    auto& arm = r.Joint("arm");
    auto& drill = r.Joint("drill");
    auto& d = r.root.AddComponent<Driller>();
    d.arm = arm; d.drill = drill;
    d.arm_min_limit = -4; d.arm_max_limit = 30; d.drill_min_limit = -6; d.drill_max_limit = 6;
    d.arm_ver = "DrillArm"; d.drill_hor = "DrillTurn";
    d.canControll = false;
    r.touch.SetAxis("DrillArm", 1);
    r.Step(5);
    EXPECT_NEAR(Rig::Signed(arm, 0), 0, 1e-4f);
    d.canControll = true;
    // The arm pitches down in steps of 2 to -4 (a stored -4 reads -4, no wrap), then the drill follows.
    r.Step(2);
    EXPECT_FLOAT_EQ(d.armRotation().x, -4);
    r.Step(4);
    EXPECT_FLOAT_EQ(d.armRotation().x, -4);
    EXPECT_FLOAT_EQ(d.drillRotation().x, -6);
    r.touch.SetAxis("DrillArm", 0);
    r.touch.SetAxis("DrillTurn", 1);
    r.Step(10);
    EXPECT_FLOAT_EQ(d.drillRotation().y, 6);
    EXPECT_NEAR(Rig::Signed(drill, 1), 6, 1e-3f);
}

// The bulldozer's blade and the drill rig's mast and head at and around their limits, as a player
// holding a button meets them: a part stops at the first step that starts at or past its limit (so it
// may end up to one step beyond it) and only the opposite direction moves it from there.
TEST(JointLimits, BladeAndDrillStopAtTheirLimits) {
    enum Part { Lift, Tilt, Mast, HeadPitch, HeadTurn };
    struct Case {
        const char* what;
        Part part;
        float start;   // the part's angle before the presses
        float axis;    // the held axis value
        int steps;
        float expect;  // the part's angle after
    };
    // Bulldozer: arm -14..3, tilt -10..14, step 0.3 on X. Drill: mast -24..16, head -20..20, step 0.5.
    const Case cases[] = {
        {"lift at its top limit holds", Lift, -14, 1, 5, -14},
        {"lift just below the top overshoots one step, then holds", Lift, -13.9f, 1, 5, -14.2f},
        {"lift at its top limit lowers on -1", Lift, -14, -1, 2, -13.4f},
        {"pressing the blade down stops at its bottom limit", Lift, 2.5f, -1, 10, 3.1f},
        {"tilt forward stops past its limit", Tilt, 13.9f, 1, 4, 14.2f},
        {"tilt back at its limit holds", Tilt, -10, -1, 3, -10},
        {"a half-pressed axis moves nothing", Tilt, 0, 0.99f, 5, 0},
        {"the mast rises to its limit", Mast, -23.8f, 1, 4, -24.3f},
        {"the mast lowers to its limit", Mast, 15.8f, -1, 4, 16.3f},
        {"at the mast's limit the arm axis pitches the head", HeadPitch, 0, 1, 3, -1.5f},
        {"the head's pitch holds at its limit", HeadPitch, -20, 1, 3, -20},
        {"the head turns right to its limit", HeadTurn, 19.8f, 1, 4, 20.3f},
        {"the head turns left from its limit", HeadTurn, 20, -1, 2, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        if (c.part == Lift || c.part == Tilt) {
            auto& arm = r.Joint("arm", {c.part == Lift ? c.start : 0, 0, 0});
            auto& blade = r.Joint("blade", {c.part == Tilt ? c.start : 0, 0, 0});
            auto& d = r.root.AddComponent<BullDozerControls>();
            d.arm = arm; d.hand = blade;
            d.minArm = -14; d.maxArm = 3; d.minHand = -10; d.maxHand = 14; d.value = {0.3f, 0, 0};
            r.touch.SetAxis(c.part == Lift ? "BulldozerArm" : "BulldozerHand", c.axis);
            r.Step(c.steps);
            EXPECT_NEAR(Rig::Signed(c.part == Lift ? arm : blade, 0), c.expect, 1e-3f);
        } else {
            // The mast starts at its own limit when the head is the part under test.
            const float mast = c.part == Mast ? c.start : (c.part == HeadPitch ? -24 : 0);
            auto& arm = r.Joint("arm", {mast, 0, 0});
            auto& head = r.Joint("head", {c.part == HeadPitch ? c.start : 0, c.part == HeadTurn ? c.start : 0, 0});
            auto& d = r.root.AddComponent<Driller>();
            d.arm = arm; d.drill = head;
            d.arm_min_limit = -24; d.arm_max_limit = 16; d.drill_min_limit = -20; d.drill_max_limit = 20;
            d.movement_speed = 0.5f; d.arm_ver = "DrillArm"; d.drill_hor = "DrillTurn";
            r.touch.SetAxis(c.part == HeadTurn ? "DrillTurn" : "DrillArm", c.axis);
            r.Step(c.steps);
            const float got = c.part == Mast        ? SignedAngle(d.armRotation().x)
                              : c.part == HeadPitch ? SignedAngle(d.drillRotation().x)
                                                    : SignedAngle(d.drillRotation().y);
            EXPECT_NEAR(got, c.expect, 1e-3f);
        }
    }
}
