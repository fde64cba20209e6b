// The road-works machines: the mixer's chute, drum and pour, the roller's drum heading and the
// tipping body, stepped one physics step per frame.
#include <gtest/gtest.h>

#include "machines/earthmoving/Loader.h"
#include "machines/earthmoving/Mixture.h"
#include "machines/earthmoving/RoadRoller.h"
#include "platform/core/Engine.h"
#include "platform/physics/ParticleEmitter.h"
#include "platform/ui/UiButton.h"

using namespace ws;

namespace {

// Parts hang under one root that keeps its default pose, so their local and world rotations agree
// unless a test nests them.
struct Rig {
    World w;
    InputSource& touch = w.input().Source("touch");
    SceneNode& root = w.CreateNode("machine");
    Rig() { w.time().timeScale = 1; }
    SceneNode& Part(const char* name, Vec3 euler = {}, SceneNode* parent = nullptr) {
        auto& n = w.CreateNode(name, parent ? parent : &root);
        n.SetLocalEulerAngles(euler);
        return n;
    }
    UiButton& Button(const char* name, bool shown) {
        auto& n = Part(name);
        n.SetActive(shown);
        return n.AddComponent<UiButton>();
    }
    void Step(int n = 1) { for (int i = 0; i < n; ++i) w.Frame(0.02f); }
    // The signed form keeps a lean of -4 degrees from reading as 356, so it can be compared with
    // negative limits.
    static float Z(const SceneNode& n) { return SignedAngle(n.localEulerAngles().z); }
};

// The members initialize in the order written, and later ones use earlier ones: the chute must
// exist before the trough that hangs under it, and the trough before the stream.
struct Mixer : Rig {
    SceneNode& chute = Part("Chute", {0, 90, 90});
    SceneNode& trough = Part("Trough", {}, &chute);
    SceneNode& drum = Part("Drum");
    UiButton& onBtn = Button("On", true);
    UiButton& offBtn = Button("Off", false);
    UiButton& unloadBtn = Button("Unload", false);
    ParticleEmitter& stream = Part("Stream", {}, &trough).AddComponent<ParticleEmitter>();
    Mixture& m = root.AddComponent<Mixture>();
    // The cap of 50 is set before the first step so that a test can see the start bring it down to
    // 0. All references must be assigned by then, because that step already runs the machine.
    Mixer() {
        m.body = trough; m.body2 = drum; m.body3 = chute;
        m.onbtn = onBtn; m.offbtn = offBtn; m.unloadbtn = unloadBtn; m.particle = stream;
        m.minBody = -20; m.maxBody = 0;
        stream.maxParticles = 50;
        Step();
    }
    bool Shown(const UiButton& b) const { return b.node().activeSelf(); }
};

}  // namespace

TEST(Mixture, ChuteSwingsOutThenTheDrumTurnsUntilOff) {
    Mixer r;
    EXPECT_EQ(r.stream.maxParticles, 0);  // the stream starts dry
    r.m.On();
    EXPECT_TRUE(r.Shown(r.offBtn));
    EXPECT_FALSE(r.Shown(r.onBtn));
    // The swing-out takes about a second. At 0.9 s it is still under way, so the drum stands still
    // and the unload button is hidden; at 1.1 s both have changed.
    r.w.RunSeconds(0.9f);
    EXPECT_FALSE(r.m.on);
    EXPECT_FALSE(r.Shown(r.unloadBtn));
    EXPECT_TRUE(NearlyEqual(r.drum.localEulerAngles(), {0, 0, 0}, 1e-4f));
    r.w.RunSeconds(0.2f);
    ASSERT_TRUE(r.m.on);
    EXPECT_TRUE(r.Shown(r.unloadBtn));
    EXPECT_TRUE(NearlyEqual(r.chute.localPosition(), {0.05f, 1.52f, -0.37f}, 1e-4f));
    EXPECT_TRUE(SameRotation(r.chute.localRotation(), Quat::Euler(0, 90, 7)));
    // The drum turns speed x frame time about its own X every frame.
    const Quat before = r.drum.localRotation();
    // One long frame shows that the turn scales with frame time: 10 degrees per second over 0.25 s
    // is 2.5 degrees.
    r.w.Frame(0.25f);
    EXPECT_NEAR(Angle(before, r.drum.localRotation()), 10 * 0.25f, 1e-2f);
    r.m.off();
    const Quat stopped = r.drum.localRotation();
    r.w.Frame(0.25f);
    EXPECT_TRUE(SameRotation(stopped, r.drum.localRotation(), 1e-4f));
    EXPECT_FALSE(r.Shown(r.unloadBtn));
    EXPECT_TRUE(r.Shown(r.onBtn));
    r.w.RunSeconds(1.1f);
    // The chute returns to a fixed resting position, not to where the rig created it, since the
    // rig sets its angles and no position.
    EXPECT_TRUE(NearlyEqual(r.chute.localPosition(), {0.05f, 0.8f, -1.2f}, 1e-4f));
    EXPECT_TRUE(SameRotation(r.chute.localRotation(), Quat::Euler(0, 90, 90)));
}

TEST(Mixture, OffDuringTheSwingOutStillEndsWithTheDrumOn) {
    Mixer r;
    r.m.On();
    r.w.RunSeconds(0.5f);
    r.m.off();
    EXPECT_FALSE(r.Shown(r.unloadBtn));
    r.w.RunSeconds(0.6f);
    EXPECT_TRUE(r.m.on);  // the swing-out's completion step still ran
    EXPECT_TRUE(r.Shown(r.unloadBtn));
}

TEST(Mixture, PourLeansToTheLimitCapsTheStreamAndSwingsBackWhenReleased) {
    Mixer r;
    r.touch.SetAxis("Mixture", 0.99f);  // short of a full deflection: nothing
    r.Step(5);
    EXPECT_NEAR(Rig::Z(r.trough), 0, 1e-4f);
    EXPECT_EQ(r.m.StateBody, 0);
    r.touch.SetAxis("Mixture", 1);
    // The trough leans 0.4 degrees per step and the stream's cap grows by one, so ten steps give
    // -4 degrees and 10 particles.
    r.Step(10);
    EXPECT_EQ(r.m.StateBody, 1);
    EXPECT_NEAR(Rig::Z(r.trough), -4, 1e-3f);
    EXPECT_TRUE(r.stream.emitting);
    EXPECT_EQ(r.stream.maxParticles, 10);
    // The limit of -20 is 50 steps from level, so most of these steps run with the trough already
    // held there.
    r.Step(200);
    EXPECT_NEAR(Rig::Z(r.trough), -20, 0.41f);  // held at the limit (one step past at most)
    EXPECT_EQ(r.stream.maxParticles, 50);       // one per step while it leaned
    const float atLimit = Rig::Z(r.trough);
    r.Step(5);
    EXPECT_NEAR(Rig::Z(r.trough), atLimit, 1e-4f);
    EXPECT_EQ(r.stream.maxParticles, 50);  // no step past the limit feeds the stream
    r.touch.SetAxis("Mixture", 0);
    r.Step(1);
    EXPECT_FALSE(r.stream.emitting);
    EXPECT_NEAR(Rig::Z(r.trough), atLimit + 0.4f, 1e-3f);
    EXPECT_EQ(r.stream.maxParticles, 49);
    // The way back is as long as the way out, about 50 steps, and takes one particle off the cap
    // per step until it reaches 0.
    r.Step(100);
    EXPECT_NEAR(Rig::Z(r.trough), 0, 0.41f);
    EXPECT_EQ(r.stream.maxParticles, 0);
    r.touch.SetAxis("Mixture", -1);  // the other way does nothing
    const float rest = Rig::Z(r.trough);
    r.Step(5);
    EXPECT_NEAR(Rig::Z(r.trough), rest, 1e-4f);
}

TEST(Mixture, StreamCapTopsOutAt101) {
    Mixer r;
    // The limit is moved far out so that the lean cannot end the count: 150 steps reach only -60
    // degrees, and one particle per step would give 150 without the ceiling.
    r.m.minBody = -170;
    r.touch.SetAxis("Mixture", 1);
    r.Step(150);
    EXPECT_EQ(r.stream.maxParticles, 101);
}

// Unload() toggles, so the pour goes on without the axis being held. Ten steps lean to -4, and
// after the second tap two steps back give -3.2. off() clears the latch as well.
TEST(Mixture, UnloadLatchesThePourUntilTappedAgainOrOff) {
    Mixer r;
    r.m.Unload();
    r.Step(10);
    EXPECT_EQ(r.m.StateBody, 1);
    EXPECT_NEAR(Rig::Z(r.trough), -4, 1e-3f);
    r.m.Unload();
    r.Step(2);
    EXPECT_EQ(r.m.StateBody, 0);
    EXPECT_NEAR(Rig::Z(r.trough), -3.2f, 1e-3f);
    r.m.Unload();
    r.m.off();
    r.Step(2);
    EXPECT_EQ(r.m.StateBody, 0);
    EXPECT_FALSE(r.m.unloading());
}

TEST(RoadRoller, DrumAssemblySettlesOnTheWheelHeadingWithALag) {
    Rig r;
    auto& wheel = r.Part("Wheel", {0, 30, 0});
    auto& roller = r.Part("Roller");
    auto& other = r.Part("Other");
    auto& rr = r.root.AddComponent<RoadRoller>();
    rr.wheel = wheel; rr.roller = roller; rr.other = other;
    // Ten steps bring the other part within 0.1 degrees of the heading, while the roller still has
    // more than 20 of its 30 degrees to go.
    r.Step(10);
    EXPECT_TRUE(SameRotation(other.rotation(), Quat::Euler(0, 30, 0), 0.1f));
    const float early = Angle(roller.rotation(), Quat::Euler(0, 30, 0));
    EXPECT_GT(early, 20);  // still well behind after 10 steps
    r.Step(200);
    const float later = Angle(roller.rotation(), Quat::Euler(0, 30, 0));
    EXPECT_LT(later, early);
    EXPECT_LT(later, 1);
    // A wheel pitched over the axle still gives a pure turn about the vertical.
    wheel.SetLocalEulerAngles({40, -50, 0});
    r.Step(300);
    // If the pitch of 40 degrees came through, up().y would be about 0.77 instead of 1.
    EXPECT_NEAR(other.up().y, 1, 1e-4f);
    EXPECT_NEAR(roller.up().y, 1, 1e-3f);
}

TEST(Loader, BodyRestsAtMaxTipsToMinAndTheSandFollowsTheTilt) {
    // A cap of -1 means the step must leave maxParticles at the 7 set below. State 1 tips towards
    // minBody and state 0 returns towards maxBody, by 0.4 degrees per step.
    struct Case { const char* name; float start; int state; float expectAfterOneStep; int cap; bool sandShown; };
    // Limits [-40, 0], 1000 particles at full tilt.
    const Case cases[] = {
        {"at rest at max: nothing", 0, 0, 0, -1, false},
        {"above max: nothing", 5, 0, 5, -1, false},
        {"half tilt returning: half the sand", -20, 0, -19.6f, 500, true},
        {"slight tilt returning: too little to show", -2, 0, -1.6f, 50, false},
        {"tipping from rest: no sand yet", 0, 1, -0.4f, -1, false},
        {"tipping at min: nothing", -40, 1, -40, -1, false},
        {"tipping at half tilt", -20, 1, -20.4f, 500, true},
    };
    for (const Case& c : cases) {
        Rig r;
        auto& body = r.Part("Body", {0, 0, c.start});
        auto& door = r.Part("Door", {0, 0, 2 * c.start});
        auto& sandNode = r.Part("Sand");
        sandNode.SetActive(false);
        auto& sand = sandNode.AddComponent<ParticleEmitter>();
        // An odd starting value separates a cap that was left alone from one that was computed.
        sand.maxParticles = 7;
        auto& l = r.root.AddComponent<Loader>();
        l.body = body; l.door = door; l.sandParticles = sand;
        l.minBody = -40; l.maxBody = 0;
        r.w.Frame(0);  // start, no step
        l.StateBody = c.state;
        r.Step();
        EXPECT_NEAR(Rig::Z(body), c.expectAfterOneStep, 1e-3f) << c.name;
        // The door turns twice as far as the body: from -40 it goes to -39.2 while the body goes
        // from -20 to -19.6.
        EXPECT_NEAR(Rig::Z(door), 2 * c.start + 2 * (c.expectAfterOneStep - c.start), 1e-3f) << c.name;
        // The stored angle is the one measured before the move, and the sand follows it: -20 of
        // -40 gives 500 of 1000, although the body ends the step at -19.6.
        EXPECT_NEAR(l.angle, c.start, 1e-3f) << c.name;
        EXPECT_EQ(sand.maxParticles, c.cap < 0 ? 7 : c.cap) << c.name;
        EXPECT_EQ(sandNode.activeSelf(), c.sandShown) << c.name;
    }
}

TEST(Loader, UnloadButtonTipsTheBodyAndATapLowersItAgain) {
    Rig r;
    auto& body = r.Part("Body");
    auto& door = r.Part("Door");
    auto& sand = r.Part("Sand").AddComponent<ParticleEmitter>();
    auto& l = r.root.AddComponent<Loader>();
    l.body = body; l.door = door; l.sandParticles = sand;
    l.minBody = -40; l.maxBody = 0;
    r.Step();
    l.UnloadLoader();
    // Tipping 40 degrees takes about 100 steps. The last move starts near -39.6, which is 990 of
    // 1000 particles, hence the bound below.
    r.Step(200);
    EXPECT_NEAR(Rig::Z(body), -40, 0.41f);
    EXPECT_GE(sand.maxParticles, 990);  // measured one step before the limit
    EXPECT_TRUE(sand.node().activeSelf());
    l.UnloadLoader();
    r.Step(200);
    EXPECT_NEAR(Rig::Z(body), 0, 0.41f);
    EXPECT_FALSE(sand.node().activeSelf());
}
