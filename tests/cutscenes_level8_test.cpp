// The farm level's set-up hands the tractor to the player.
#include <gtest/gtest.h>

#include "cutscenes/level8AI.h"
#include "machines/earthmoving/FollowCamera.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/DriveController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/wayfinding/MinimapView.h"
#include "tests/TestUtil.h"

using namespace ws;

// Wires a level8AI to three vehicles, a camera, a map and two panels, runs one frame and checks
// what its set-up changed. The camera, both panels and the three canControl flags start in the
// opposite state to the one expected, so a set-up that did nothing would fail. One frame has to be
// enough for the whole hand-over.
TEST(level8AI, DrivenTractorGetsCameraMapAndControlWithItsSoundOff) {
    World w;
    LogCapture log{w};
    auto physics = PhysicsWorld::Install(w);
    // The control argument is the vehicle's starting canControl. Gravity is off because there is
    // no ground here to hold the bodies up.
    auto vehicle = [&](const char* name, bool control) -> SceneNode& {
        auto& n = w.CreateNode(name);
        n.AddComponent<PhysicsBody>().useGravity = false;
        n.AddComponent<ContactVolume>();
        n.AddComponent<DriveController>().canControl = control;
        return n;
    };
    auto& tractor = vehicle("Tractor", false);
    auto& engine = tractor.AddComponent<SoundSource>();
    auto& amb = vehicle("Ambulance", true);
    auto& fire = vehicle("FireTruck", true);
    auto& camNode = w.CreateNode("PlayCamera");
    auto& follow = camNode.AddComponent<FollowCamera>();
    camNode.SetActive(false);
    auto& map = w.CreateNode("Map");
    auto& view = map.AddComponent<MinimapView>();
    auto& inst = w.CreateNode("Instruction");
    auto& drive = w.CreateNode("Driving");
    inst.SetActive(false);
    drive.SetActive(false);

    auto& setup = w.CreateNode("Setup").AddComponent<level8AI>();
    // AddComponent on an active node has already run create and enable, so these references are in
    // place only from the component's start onwards, which comes in the frame below.
    setup.FollowCam = camNode; setup.tractore = tractor; setup.TakeGarbageInst = inst;
    setup.VehicleControls = drive; setup.Map = map; setup.ambulance = amb; setup.firetuck = fire;
    w.Frame(wstest::kFrame);

    EXPECT_TRUE(camNode.activeSelf());
    EXPECT_EQ(follow.target.get(), &tractor);
    EXPECT_FLOAT_EQ(follow.distance, 7.5f);
    EXPECT_EQ(view.target.get(), &tractor);
    EXPECT_TRUE(tractor.GetComponent<DriveController>()->canControl);
    EXPECT_FALSE(engine.enabled());  // driven, yet silent
    EXPECT_TRUE(inst.activeSelf() && drive.activeSelf());
    // Both began with control on, so the set-up has to take it away.
    EXPECT_FALSE(amb.GetComponent<DriveController>()->canControl);
    EXPECT_FALSE(fire.GetComponent<DriveController>()->canControl);
    EXPECT_TRUE(log.diagnostics().empty());
}
