// The parking brake holding a vehicle on a slope, and the siren's light timing.
#include <gtest/gtest.h>

#include "machines/earthmoving/Brake.h"
#include "machines/earthmoving/SirenEffect.h"
#include "platform/core/Engine.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LightSource.h"
#include "tests/TestUtil.h"

using namespace ws;
using wstest::kFrame;

namespace {

// A box on a frictionless 10 degree slope: it slides unless the brake has frozen it.
struct Slope {
    World w;
    std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(w);
    SceneNode& car = w.CreateNode("Car");
    PhysicsBody* body = nullptr;
    Brake* brake = nullptr;
    Slope() {
        w.time().timeScale = 1;
        auto& ramp = w.CreateNode("Ramp");
        ramp.SetEulerAngles({10, 0, 0});
        auto& rv = ramp.AddComponent<ContactVolume>();
        rv.size = {20, 1, 200};
        rv.friction = 0;
        car.SetPosition(ramp.TransformPoint({0, 1.01f, 0}));
        car.SetRotation(ramp.rotation());
        body = &car.AddComponent<PhysicsBody>();
        body->mass = 1500;
        auto& cv = car.AddComponent<ContactVolume>();
        cv.size = {2, 1, 4};
        cv.friction = 0;
        brake = &car.AddComponent<Brake>();
        w.Frame(kFrame);
    }
    void Run(float s) { w.RunSeconds(s, kFrame); }
    // How far the car moves in the next second.
    float Drift() {
        const Vec3 p = car.position();
        Run(1);
        return (car.position() - p).Magnitude();
    }
};

}  // namespace

TEST(Brake, FreezesTwoSecondsAfterApplyingUnlessReleasedFirst) {
    struct Case { const char* name; int applies; float releaseAt; bool frozenAt3s; };
    const Case cases[] = {
        {"applied and left on", 1, -1, true},
        {"released after 1.9 s", 1, 1.9f, false},
        {"applied twice, one release cancels both", 2, 1.0f, false},
    };
    for (const Case& c : cases) {
        Slope s;
        for (int i = 0; i < c.applies; ++i) s.brake->Braking(true);
        if (c.releaseAt >= 0) {
            s.Run(c.releaseAt);
            s.brake->Braking(false);
            s.Run(3 - c.releaseAt);
        } else {
            s.Run(1.9f);
            EXPECT_FALSE(s.body->isKinematic) << c.name;
            s.Run(1.1f);
        }
        EXPECT_EQ(s.body->isKinematic, c.frozenAt3s) << c.name;
        if (c.frozenAt3s) EXPECT_LT(s.Drift(), 1e-3f) << c.name << ": held on the slope";
        else EXPECT_GT(s.Drift(), 1.0f) << c.name << ": slides down the slope";
    }
}

TEST(Brake, ReleaseFreesAFrozenVehicleAtOnceAndAlwaysLeavesItDynamic) {
    Slope s;
    s.brake->Braking(true);
    s.Run(2.2f);
    ASSERT_TRUE(s.body->isKinematic);
    EXPECT_LT(s.Drift(), 1e-3f);
    s.brake->Braking(false);
    EXPECT_FALSE(s.body->isKinematic);
    EXPECT_GT(s.Drift(), 0.5f);  // rolls away again once free

    s.body->isKinematic = true;  // kinematic for another reason, nothing pending
    s.brake->Braking(false);
    EXPECT_FALSE(s.body->isKinematic);
}

TEST(Brake, ANodeWithoutABodyIgnoresTheBrake) {
    World w;
    LogCapture log{w};
    w.time().timeScale = 1;
    auto& b = w.CreateNode("Cart").AddComponent<Brake>();
    w.Frame(kFrame);
    b.Braking(true);
    w.RunSeconds(2.5f, kFrame);
    EXPECT_EQ(log.diagnostics().size(), 1u);  // the pending freeze ends there; the game goes on
    EXPECT_THROW(b.Braking(false), MissingReference);  // the UI's handler boundary reports it
}

namespace {
struct Bar {
    World w;
    SceneNode& bar = w.CreateNode("LightBar");
    LightSource* red = nullptr;
    LightSource* blue = nullptr;
    explicit Bar(bool withBlue = true) {
        w.time().timeScale = 1;
        red = &w.CreateNode("_redLight", &bar).AddComponent<LightSource>();
        if (withBlue) blue = &w.CreateNode("_blueLight", &bar).AddComponent<LightSource>();
        red->intensity = 0;
        if (blue) blue->intensity = 0;
        bar.AddComponent<SirenEffect>();
    }
};
}  // namespace

TEST(SirenEffect, RedFirstThenEachColourForAFifthOfASecond) {
    Bar b;
    b.w.Frame(kFrame);
    struct Sample { float at; float red, blue; };
    // Times from the first frame; toggles fall at 0, 0.2, 0.4, ... of game time.
    const Sample samples[] = {{0.0f, 8, 0}, {0.15f, 8, 0}, {0.25f, 0, 8}, {0.35f, 0, 8}, {0.45f, 8, 0}, {2.05f, 8, 0},
                              {2.25f, 0, 8}};
    float now = 0;
    for (const Sample& s : samples) {
        b.w.RunSeconds(s.at - now, kFrame);
        now = s.at;
        EXPECT_EQ(b.red->intensity, s.red) << "at " << s.at;
        EXPECT_EQ(b.blue->intensity, s.blue) << "at " << s.at;
    }
    b.w.time().timeScale = 0;  // stands still with game time
    b.w.RunSeconds(1, kFrame);
    EXPECT_EQ(b.blue->intensity, 8);
}

TEST(SirenEffect, AMissingLightKeepsTryingTheSameColour) {
    Bar b(false);
    LogCapture log{b.w};
    b.w.RunSeconds(0.5f, kFrame);
    EXPECT_EQ(b.red->intensity, 8);  // lit before the missing blue light ended the toggle
    EXPECT_TRUE(b.bar.GetComponent<SirenEffect>()->nextIsRed());
    EXPECT_FALSE(log.diagnostics().empty());
}
