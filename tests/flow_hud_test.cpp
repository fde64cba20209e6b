// The fuel gauge and trip clock, the shine sweep, the play scene's start-up switch, the one-at-a-time
// instruction panels and the driving controls that go while a vehicle cannot be driven.
#include <gtest/gtest.h>

#include "flow/DrivableControls.h"
#include "flow/GameManager.h"
#include "flow/InstructionPanel.h"
#include "flow/MapOnOFF.h"
#include "flow/Petrol.h"
#include "flow/UIAnimation.h"
#include "tests/flow_fixture.h"

using namespace ws;
using wstest::kFrame;

namespace {

// A vehicle at a set speed (no physics world: the body reports the velocity it was given), a gauge
// whose needle starts at `start` degrees, and a play scene manager to fail the level.
struct FuelRig {
    World w;
    SceneNode& car = w.CreateNode("Car");
    PhysicsBody& body = car.AddComponent<PhysicsBody>();
    DriveController& drive = car.AddComponent<DriveController>();
    SceneNode& gauge = w.CreateNode("Gauge");
    SceneNode& needle = w.CreateNode("Needle", &gauge);
    SceneNode& clockNode = w.CreateNode("Clock");
    UiText& clock = clockNode.AddComponent<UiText>();
    SceneNode& panels = w.CreateNode("Panels");
    GameManager* gm = nullptr;
    Petrol* petrol = nullptr;
    int fuelEnds = 0;

    explicit FuelRig(float start = 10) {
        needle.SetEulerAngles({0, 0, start});
        auto& m = w.CreateNode("Managers");
        w.BeginLoadBatch();
        gm = &m.AddComponent<GameManager>();
        gm->pnGameOver = w.CreateNode("GameOver", &panels);
        gm->pnGamePlay = w.CreateNode("GamePlay", &panels);
        gm->hudGroup = w.CreateNode("HUD").AddComponent<UiGroup>();
        petrol = &w.CreateNode("Fuel").AddComponent<Petrol>();
        petrol->FuelNeedle = needle;
        petrol->time = clock;
        petrol->car = body;
        petrol->onFuelEnd.AddListener([this] { ++fuelEnds; });
        w.EndLoadBatch();
    }
    void Speed(float kmh) { body.SetVelocity({0, 0, kmh / 3.6f}); }
    float Angle() const { return SignedAngle(needle.eulerAngles().z); }
    void Seconds(float s) { w.RunSeconds(s, kFrame); }
};

}  // namespace

TEST(Petrol, AVehicleStandingStillNeverMovesTheNeedle) {
    FuelRig r;
    r.Speed(0.9f);  // truncates to 0
    r.Seconds(5);
    EXPECT_EQ(r.petrol->decrement, 0);
    EXPECT_NEAR(r.Angle(), 10, 1e-3f);
    EXPECT_EQ(r.petrol->driveController.get(), &r.drive);  // found on the car's node
}

TEST(Petrol, TheNeedleTurnsWithSpeedPulsesAtSixtyAndFailsTheLevelAtEighty) {
    FuelRig r(10);
    LogCapture log{r.w};
    r.Speed(10.5f);  // 10 km/h after truncation: 16 degrees per second with factor 0.1
    r.Seconds(1);
    EXPECT_NEAR(r.Angle(), 26, 0.05f);  // 16 degrees in the first second
    r.Seconds(2);  // ~57.7 degrees
    EXPECT_FALSE(r.petrol->blinking());
    r.Seconds(0.25f);
    EXPECT_TRUE(r.petrol->blinking());
    EXPECT_GT(r.w.tweens().Count(), 0);
    EXPECT_FALSE(r.gm->over());
    r.Seconds(1.3f);  // past 80
    EXPECT_TRUE(r.gm->over());
    r.Seconds(1);  // the needle keeps turning and the call repeats; GameOver takes the first only
    EXPECT_GT(r.Angle(), 90);
    EXPECT_EQ(log.Count("Game Over Fun"), 1);
    EXPECT_FALSE(r.petrol->empty());
    EXPECT_TRUE(r.drive.engineOn());
}

TEST(Petrol, ReachingTheDestinationFirstStopsTheEngineInsteadOfFailing) {
    FuelRig r(70);
    LogCapture log{r.w};
    r.Speed(10);
    r.petrol->Reached();
    r.Seconds(1);
    EXPECT_TRUE(r.petrol->empty());
    EXPECT_FALSE(r.drive.engineOn());
    EXPECT_EQ(r.fuelEnds, 1);
    const float stopped = r.Angle();
    r.Seconds(2);
    EXPECT_EQ(r.Angle(), stopped);  // the needle no longer moves
    EXPECT_EQ(r.fuelEnds, 1);
    EXPECT_FALSE(r.gm->over());
    EXPECT_EQ(log.Count("Game Over Fun"), 0);
    // The pulse had started on the way (at 70); the end stopped it and brought the scale back to 1.
    EXPECT_TRUE(NearlyEqual(r.gauge.localScale(), {1, 1, 1}, 1e-3f));
}

TEST(Petrol, AJumpPastEmptyAfterArrivalEndsFirstThenStartsThePulse) {
    FuelRig r(50);
    r.petrol->factor = 100;  // far more than 30 degrees in one frame
    r.Speed(10);
    r.petrol->Reached();
    r.Seconds(0.1f);
    EXPECT_TRUE(r.petrol->empty());
    EXPECT_TRUE(r.petrol->blinking());
    EXPECT_EQ(r.fuelEnds, 1);
    // The pulse, started after the end handling in the same frame, goes on with the engine off.
    r.Seconds(0.5f);
    EXPECT_GT(r.gauge.localScale().x, 1.01f);
}

TEST(Petrol, ReversingBurnsFuelLikeDrivingForward) {
    FuelRig r(10);
    r.Speed(-10.5f);
    r.Seconds(1);
    EXPECT_EQ(r.petrol->decrement, -10);  // the signed speed, as the driving controller reports it
    EXPECT_NEAR(r.Angle(), 26, 0.05f);     // but the needle moves toward empty, never back to full
}

TEST(Petrol, ANeedleBuiltJustBelowItsZeroDoesNotReadAsEmpty) {
    FuelRig r(-2);  // reads back as 358 degrees
    r.Speed(5.5f);
    r.Seconds(0.5f);
    EXPECT_NEAR(r.Angle(), 2, 0.05f);
    EXPECT_FALSE(r.gm->over());
    EXPECT_FALSE(r.petrol->blinking());
}

TEST(Petrol, TheTripClockShowsFourSecondsPerSecond) {
    FuelRig r;
    r.w.Frame(kFrame);
    EXPECT_EQ(r.clock.text, "00:00:01");
    r.Seconds(22.25f - kFrame / 2);  // the 90th call comes 89 x 0.25 s after the first
    EXPECT_EQ(r.petrol->clock(), 90);
    EXPECT_EQ(r.clock.text, "00:01:30");
    r.w.time().timeScale = 0;  // stands still with game time
    r.Seconds(3);
    EXPECT_EQ(r.clock.text, "00:01:30");
}

namespace {
struct ShineRig {
    World w;
    SceneNode& node = w.CreateNode("Play");
    UiButton& button = node.AddComponent<UiButton>();
    RenderMaterial& mat = node.AddComponent<RenderMaterial>();
    SceneNode& effect = w.CreateNode("Effect", &node);
    UIAnimation* anim = nullptr;
    std::vector<float> applied;
    ShineRig(bool interactable, float offsetMinus = -0.7f) {
        button.interactable = interactable;
        w.BeginLoadBatch();
        anim = &w.CreateNode("Shine").AddComponent<UIAnimation>();
        anim->EffectImage = effect;
        anim->material = mat;
        anim->button = button;
        anim->offsetMinus = offsetMinus;
        w.EndLoadBatch();
    }
    // Runs frame by frame, noting each new offset written to the material.
    void Run(float seconds) {
        int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            float before = mat.mainTextureOffset.x;
            w.Frame(kFrame);
            if (mat.mainTextureOffset.x != before) applied.push_back(mat.mainTextureOffset.x);
        }
    }
};
}  // namespace

TEST(UIAnimation, FourteenOffsetsThenThePause) {
    ShineRig r(true);
    r.Run(0.05f * 14 + 0.1f);
    ASSERT_EQ(r.applied.size(), 14u);
    EXPECT_NEAR(r.applied.front(), 0.6f, 1e-5f);
    EXPECT_NEAR(r.applied[12], -0.6f, 1e-4f);
    EXPECT_LT(r.applied.back(), -0.7f);  // fourteen float steps end just under -0.7
    EXPECT_TRUE(r.effect.activeSelf());
    r.Run(2.5f);
    EXPECT_EQ(r.applied.size(), 14u);  // the 3 s pause
    r.Run(1.0f);
    EXPECT_GT(r.applied.size(), 14u);  // the next sweep
}

TEST(UIAnimation, ANonInteractableButtonHidesTheEffectAndLeavesTheOffset) {
    ShineRig r(false);
    r.mat.mainTextureOffset = {0.25f, 0, 0};
    r.Run(2);
    EXPECT_TRUE(r.applied.empty());
    EXPECT_FALSE(r.effect.activeSelf());
    EXPECT_EQ(r.mat.mainTextureOffset.x, 0.25f);
}

TEST(UIAnimation, AnEndAboveTheStartMakesEveryCycleABarePause) {
    ShineRig r(true, 0.8f);
    r.Run(10);
    EXPECT_TRUE(r.applied.empty());
}

TEST(MapOnOFF, ParksTheThreeVehiclesAndHidesTheHudAndMap) {
    World w;
    w.BeginLoadBatch();
    auto& gm = w.CreateNode("Managers").AddComponent<GameManager>();
    auto& hud = w.CreateNode("HUD").AddComponent<UiGroup>();
    gm.hudGroup = hud;
    auto& map = w.CreateNode("Map");
    std::vector<DriveController*> drives;
    auto vehicle = [&](const char* name) -> SceneNode& {
        auto& n = w.CreateNode(name);
        n.AddComponent<PhysicsBody>();
        drives.push_back(&n.AddComponent<DriveController>());
        drives.back()->canControl = true;
        return n;
    };
    auto& sw = w.CreateNode("Switch").AddComponent<MapOnOFF>();
    sw.crane = vehicle("Crane");
    sw.ambulance = vehicle("Ambulance");
    sw.firtruck = vehicle("FireTruck");
    sw.Map = map;
    w.EndLoadBatch();
    w.Frame(kFrame);
    for (auto* d : drives) EXPECT_FALSE(d->canControl);
    EXPECT_EQ(hud.alpha, 0);
    EXPECT_FALSE(map.activeSelf());
}

TEST(InstructionPanel, ShowingOneHidesTheOtherInstructionsBesideItOnly) {
    World w;
    auto& panels = w.CreateNode("Panels");
    auto panel = [&](const char* name, bool instruction) -> SceneNode& {
        auto& n = w.CreateNode(name, &panels);
        if (instruction) n.AddComponent<InstructionPanel>();
        n.SetActive(false);
        return n;
    };
    SceneNode& first = panel("TakeAcidentInst", true);
    SceneNode& next = panel("TakeToHospInst", true);
    SceneNode& driving = panel("Driving", false);
    first.SetActive(true);
    driving.SetActive(true);
    EXPECT_TRUE(first.activeSelf());
    next.SetActive(true);
    EXPECT_FALSE(first.activeSelf()) << "the earlier step's instruction is replaced";
    EXPECT_TRUE(next.activeSelf());
    EXPECT_TRUE(driving.activeSelf()) << "other panels stay";
}

TEST(DrivableControls, TheControlsGoWhileTheVehicleCannotBeDrivenAndComeBackWithIt) {
    World w;
    auto& car = w.CreateNode("Car");
    car.AddComponent<PhysicsBody>();
    auto& drive = car.AddComponent<DriveController>();
    drive.canControl = true;
    auto& panel = w.CreateNode("Driving");
    SceneNode& pedal = w.CreateNode("Gas", &panel);
    SceneNode& gauge = w.CreateNode("FuelGauge", &panel);
    auto& gate = panel.AddComponent<DrivableControls>();
    gate.vehicle = drive;
    gate.controls = {pedal};
    w.Frame(kFrame);
    EXPECT_TRUE(pedal.activeSelf());
    drive.canControl = false;  // a scene takes the vehicle over
    w.Frame(kFrame);
    EXPECT_FALSE(pedal.activeSelf());
    EXPECT_TRUE(gauge.activeSelf()) << "what is not listed stays";
    drive.canControl = true;
    w.Frame(kFrame);
    EXPECT_TRUE(pedal.activeSelf());
    gate.vehicle = nullptr;  // no vehicle: the controls are left as they are
    pedal.SetActive(false);
    w.Frame(kFrame);
    EXPECT_FALSE(pedal.activeSelf());
}
