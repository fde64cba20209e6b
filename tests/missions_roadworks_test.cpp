// The road-works level's chain on real physics stepping: the mixer parked at the finish point, the
// patch filled by the first concrete hit, the hand-over to the roller at the switch point, the patch
// rolled flat and the level completed; the breaking tool taken by a hand; the intro's timing.
#include <gtest/gtest.h>

#include "cutscenes/Level3CutScene.h"
#include "cutscenes/Level3Cutscene2.h"
#include "flow/GameManager.h"
#include "machines/earthmoving/FollowCamera.h"
#include "missions/city/Cracker.h"
#include "missions/city/FinishPoint.h"
#include "missions/city/MixtureToRoller.h"
#include "missions/city/ParticleCollision.h"
#include "missions/city/RoadRollerDetector.h"
#include "platform/core/Engine.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/DriveController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/AnimationDriver.h"
#include "platform/ui/UiGroup.h"
#include "platform/wayfinding/MinimapMarker.h"
#include "platform/wayfinding/MinimapView.h"
#include "tests/TestUtil.h"

using namespace ws;

namespace {

// Shared world for the road-works tests, which move vehicles by hand and read the results after
// stepping. Members initialise in declaration order, and those after the world are built from it,
// so it has to stay first. The constructor sets the time scale to 1 and gives the GameManager its
// HUD group, so a test can read the HUD's alpha.
struct RoadWorks {
    World w;
    LogCapture log{w};
    std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(w);
    GameManager& gm = w.CreateNode("GameManager").AddComponent<GameManager>();
    UiGroup& hud = w.CreateNode("HUD").AddComponent<UiGroup>();
    RoadWorks() {
        w.time().timeScale = 1;
        gm.hudGroup = hud;
    }
    // The active flag is set before the caller adds components, so a node created inactive is
    // still inactive while its script's references are being filled in.
    SceneNode& Node(const char* name, bool active = true, SceneNode* parent = nullptr) {
        auto& n = w.CreateNode(name, parent);
        n.SetActive(active);
        return n;
    }
    // A static trigger zone with a visible first child and a minimap marker.
    SceneNode& Zone(const char* name, Vec3 at, bool active = true, const char* tag = nullptr) {
        // The marker is the first child on purpose: tests read it as child(0), and the road patch
        // uses the same child as its concrete fill. The volume reaches 1.5 m from the centre in x
        // and z, so a vehicle can enter well off centre.
        auto& n = Node(name, active);
        if (tag) n.SetTag(tag);
        n.SetPosition(at);
        auto& v = n.AddComponent<ContactVolume>();
        v.size = {3, 2, 3};
        v.isTrigger = true;
        n.AddComponent<MinimapMarker>();
        Node("Marker", true, &n);
        return n;
    }
    // A vehicle moved by hand (kinematic), with its driving controller and a trigger volume on a child.
    SceneNode& Vehicle(const char* name, Vec3 at, const char* volumeTag) {
        // The tag goes on the child volume, not on the vehicle root, and that child is child(0).
        // Control is left at the controller's default, so a test that needs a vehicle under
        // control from the start has to set it.
        auto& v = Node(name);
        v.SetPosition(at);
        v.AddComponent<PhysicsBody>().isKinematic = true;
        v.AddComponent<DriveController>();
        auto& probe = Node(volumeTag, true, &v);
        probe.SetTag(volumeTag);
        auto& vol = probe.AddComponent<ContactVolume>();
        vol.shape = VolumeShape::Sphere;
        vol.radius = 0.5f;
        vol.isTrigger = true;
        return v;
    }
    void Run(float s) { w.RunSeconds(s); }
    int Completions() const { return log.Count("Level Complete Fun"); }
    // Dereferences the controller without a check, so it is only for nodes built by Vehicle or
    // given a DriveController some other way.
    static bool Control(const SceneNode& v) { return v.GetComponent<DriveController>()->canControl; }
    static BodyConstraints Constraints(const SceneNode& v) { return v.GetComponent<PhysicsBody>()->constraints; }
};

}  // namespace

TEST(RoadWorks, MixerPoursTheRollerFlattensAndTheLevelCompletesOnce) {
    RoadWorks s;
    auto& cam = s.Node("PlayCamera");
    auto& follow = cam.AddComponent<FollowCamera>();
    auto& animCam = s.Node("PourCam", false);
    auto& unload = s.Node("UnloadBtn", false);
    auto& goInst = s.Node("GoToSwitch", false);
    auto& rollInst = s.Node("GoRoll", false);
    auto& map = s.Node("Map");
    auto& view = map.AddComponent<MinimapView>();
    auto& broken = s.Node("BrokenRoad");
    auto& repaired = s.Node("RepairedRoad", false);

    auto& mixer = s.Vehicle("Mixer", {0, 1, 0}, "Mixture");
    mixer.GetComponent<DriveController>()->canControl = true;
    auto& roller = s.Vehicle("Roller", {-20, 1, 0}, "Detector");
    // The detector sits on the child that carries the "Detector" volume, not on the roller's root.
    auto& detector = roller.child(0)->AddComponent<RoadRollerDetector>();
    detector.tootiRoad = broken; detector.SahiRoad = repaired;
    follow.target = mixer;
    // Camera and minimap both start on the mixer, so finding them on the roller later proves that
    // the switch point moved them.
    view.SetTarget(&mixer);

    // Inactive until the mixer arrives at the finish point. It lies 6 m to the side of that point,
    // and with both zones reaching 1.5 m in z, the parked mixer stays clear of it.
    auto& patch = s.Zone("Patch", {10, 0.5f, 6}, false, "RoadPatch");
    SceneNode& fill = *patch.child(0);
    // The height is what the test follows: 0.1 at the start, 0.48 once poured and 0.28 once
    // rolled.
    fill.SetLocalScale({1, 0.1f, 1});
    auto& finish = s.Zone("Finish", {10, 1, 0});
    finish.SetEulerAngles({0, 90, 0});
    auto& fp = finish.AddComponent<FinishPoint>();
    fp.UnloadBtn = unload; fp.patch = patch; fp.origCam = cam; fp.MixtureAnimCam = animCam;
    auto& sw = s.Zone("Switch", {30, 1, 0}, false);
    // Turned 180 degrees where the finish point is turned 90, so the rotation check at the switch
    // point cannot pass on the pose left over from the first parking.
    sw.SetEulerAngles({0, 180, 0});
    auto& mtr = sw.AddComponent<MixtureToRoller>();
    mtr.OrigCamera = cam; mtr.Roller = roller; mtr.gotoConstSiteInst = rollInst; mtr.Map = map;
    auto& stream = s.Node("Stream", true, &mixer);
    auto& pc = stream.AddComponent<ParticleCollision>();
    pc.MixtureAnimCam = animCam; pc.OrigCam = cam; pc.Mixture = mixer; pc.UnloadBtn = unload;
    pc.GoToGarageInst = goInst; pc.SwitchPoint = sw;
    s.Run(0.1f);

    // Arrival at the finish point: parked at its pose, frozen, out of control, the pouring view open.
    mixer.SetPosition({10.6f, 1, 0.4f});
    // The mixer was put 0.6 m and 0.4 m off the centre, inside the zone but far outside the 1e-4
    // tolerance, so the pose can only match if the finish point snapped it there.
    s.Run(0.1f);
    EXPECT_TRUE(NearlyEqual(mixer.position(), finish.position(), 1e-4f));
    EXPECT_TRUE(SameRotation(mixer.rotation(), finish.rotation()));
    EXPECT_FALSE(RoadWorks::Control(mixer));
    EXPECT_EQ(RoadWorks::Constraints(mixer), BodyConstraints::FreezeAll);
    EXPECT_FALSE(finish.child(0)->activeSelf());
    EXPECT_EQ(finish.GetComponent<MinimapMarker>(), nullptr);
    EXPECT_TRUE(unload.activeSelf() && patch.activeSelf() && animCam.activeSelf());
    EXPECT_FALSE(cam.activeSelf());
    EXPECT_EQ(s.Completions(), 0);

    // Hits elsewhere change nothing; many hits on the patch in one step start one fill.
    pc.OnParticleHit(finish);
    EXPECT_FALSE(pc.isCollide);
    // Counted just before the hits, so tweens already running don't matter: five hits have to add
    // exactly one.
    const int tweensBefore = s.w.tweens().Count();
    for (int i = 0; i < 5; ++i) pc.OnParticleHit(patch);
    EXPECT_TRUE(pc.isCollide);
    EXPECT_EQ(s.w.tweens().Count(), tweensBefore + 1);
    // The two runs bracket the end of the fill: at 1.9 s the mixer is still held and the button
    // still shown, at 2.05 s the fill is at full height and the mixer released.
    s.Run(1.9f);
    EXPECT_FALSE(RoadWorks::Control(mixer));  // released when the fill ends, not when it starts
    EXPECT_TRUE(unload.activeSelf());
    s.Run(0.15f);
    EXPECT_NEAR(fill.localScale().y, 0.48f, 1e-4f);
    EXPECT_TRUE(RoadWorks::Control(mixer));
    EXPECT_EQ(RoadWorks::Constraints(mixer), BodyConstraints::None);
    EXPECT_TRUE(cam.activeSelf() && goInst.activeSelf() && sw.activeSelf());
    EXPECT_FALSE(animCam.activeSelf() || unload.activeSelf());

    // The switch point: parked and frozen at once, the roller takes over a second later.
    mixer.SetPosition({29.5f, 1, 0.5f});
    s.Run(0.1f);
    EXPECT_TRUE(NearlyEqual(mixer.position(), sw.position(), 1e-4f));
    EXPECT_TRUE(SameRotation(mixer.rotation(), sw.rotation()));
    EXPECT_FALSE(RoadWorks::Control(mixer));
    EXPECT_EQ(RoadWorks::Constraints(mixer), BodyConstraints::FreezeAll);
    EXPECT_FALSE(sw.child(0)->activeSelf());
    EXPECT_EQ(sw.GetComponent<MinimapMarker>(), nullptr);
    EXPECT_FALSE(RoadWorks::Control(roller));
    EXPECT_EQ(follow.target.get(), &mixer);
    // Brings the time since the move to 1.05 s. At 0.1 s the camera was still on the mixer and the
    // roller out of control, so the hand-over falls between the two checks.
    s.Run(0.95f);
    EXPECT_EQ(follow.target.get(), &roller);
    EXPECT_EQ(view.followed(), &roller);
    EXPECT_TRUE(RoadWorks::Control(roller));
    EXPECT_TRUE(rollInst.activeSelf());
    EXPECT_FALSE(sw.activeSelf());
    // The mixer was released after the pour, so this shows that the second parking holds even
    // after the switch point has deactivated itself.
    EXPECT_FALSE(RoadWorks::Control(mixer));

    // Rolled: flattened in 2 s, the road swapped, the level complete 2 s after that.
    roller.SetPosition({10, 1, 6});
    // The flattening clock starts about here. The runs add up to 0.05 + 0.1 + 0.1 + 1.7 = 1.95 s
    // with the broken road still showing, then 2.05 s with the roads swapped. Completion is
    // checked at 3.95 s and 4.15 s. Changing one run shifts every later check.
    s.Run(0.05f);
    EXPECT_EQ(patch.GetComponent<MinimapMarker>(), nullptr);
    // Off the patch and onto it again while it flattens is allowed play: one flattening, and nothing
    // said on stderr.
    roller.SetPosition({-20, 1, 0});
    s.Run(0.1f);
    // Taken while the flattening is under way, so a second one started by re-entry would raise the
    // count.
    const int flattening = s.w.tweens().Count();
    roller.SetPosition({10, 1, 6});
    s.Run(0.1f);
    EXPECT_EQ(s.w.tweens().Count(), flattening);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(s.log.diagnostics().empty()) << s.log.diagnostics().front();  // none before the completion
    s.Run(1.7f);
    EXPECT_TRUE(broken.activeSelf());
    s.Run(0.1f);
    EXPECT_NEAR(fill.localScale().y, 0.28f, 1e-4f);
    EXPECT_FALSE(broken.activeSelf());
    EXPECT_TRUE(repaired.activeSelf());
    EXPECT_FALSE(patch.activeSelf());
    s.Run(1.9f);
    EXPECT_EQ(s.Completions(), 0);
    s.Run(0.2f);
    EXPECT_EQ(s.Completions(), 1);
    // Extra time for a second completion to show up, for instance one caused by the roller's
    // re-entry.
    s.Run(3);
    EXPECT_EQ(s.Completions(), 1);
}

TEST(RoadWorks, PatchWithoutFillIsAMissingReferenceAndStaysUnfilled) {
    RoadWorks s;
    auto& patch = s.Node("Patch");
    patch.SetTag("RoadPatch");
    auto& pc = s.Node("Stream").AddComponent<ParticleCollision>();
    // Called directly so that the exception reaches the test. The patch has no child to scale, and
    // the flag staying false shows that the failure comes before the hit is recorded.
    EXPECT_THROW(pc.OnParticleHit(patch), MissingReference);
    EXPECT_FALSE(pc.isCollide);
}

TEST(Cracker, AHandTakesTheToolAndItGlidesIntoPlace) {
    for (const char* tag : {"Hand", "Player"}) {
        RoadWorks s;
        auto& tool = s.Node("Tool");
        tool.SetPosition({2, 0.5f, 0});
        auto& v = tool.AddComponent<ContactVolume>();
        v.isTrigger = true;
        auto& c = tool.AddComponent<Cracker>();
        // Three different values, one of them negative, so mixed-up axes or a lost sign would show
        // in the final local position.
        c.px = 0.1f; c.py = -0.6f; c.pz = 0.2f;
        auto& hand = s.Vehicle("Worker", {-5, 1, 0}, tag);
        s.Run(0.1f);
        hand.SetPosition({2, 0.5f, 0});
        s.Run(0.05f);
        // Only the "Hand" tag takes the tool, and the new parent is the tagged child, not the
        // worker's root. The offset is about 0.64 m long, so being within 0.2 m of the start after
        // 0.05 s shows a glide that has just begun, not a jump. One second later it has to be
        // exact.
        const bool taken = std::string(tag) == "Hand";
        EXPECT_EQ(tool.parent(), taken ? hand.child(0) : nullptr) << tag;
        EXPECT_TRUE(NearlyEqual(tool.position(), {2, 0.5f, 0}, taken ? 0.2f : 1e-4f)) << tag;
        s.Run(1.0f);
        if (taken) EXPECT_TRUE(NearlyEqual(tool.localPosition(), {0.1f, -0.6f, 0.2f}, 1e-4f));
        else EXPECT_TRUE(NearlyEqual(tool.position(), {2, 0.5f, 0}, 1e-4f));
    }
}

namespace {

// Gives the node a driver with a single state and the named bool parameters, so tests can read the
// flags the cutscenes set without real animation clips. The node owns the returned component.
AnimationDriver& Driver(SceneNode& n, std::vector<std::pair<std::string, bool>> params) {
    auto data = std::make_shared<AnimationData>();
    data->parameters = std::move(params);
    data->states.push_back({"Idle", 0, false, {}});
    auto& d = n.AddComponent<AnimationDriver>();
    d.SetData(data);
    return d;
}

// The road-works intro with everything it touches.
struct Intro : RoadWorks {
    // The base struct is built first, so the world exists before these initialisers call Node.
    // Order matters here too: each component is declared after the node it is added to.
    SceneNode& cracker = Node("Cracker", false);
    SceneNode& breaking = Node("Breaking");
    SceneNode& dust = Node("Dust");
    SceneNode& fader = Node("Fader");
    AnimationDriver& fade = Driver(fader, {{"FadeIN", false}, {"FadeOut", false}});
    SceneNode& intact = Node("IntactRoad");
    SceneNode& finish = Node("Finish", false);
    SceneNode& cam = Node("PlayCamera", false);
    FollowCamera& follow = cam.AddComponent<FollowCamera>();
    SceneNode& inst = Node("Instruction", false);
    SceneNode& controls = Node("Controls", false);
    SceneNode& map = Node("Map");
    MinimapView& view = map.AddComponent<MinimapView>();
    SceneNode& mixer = Vehicle("Mixer", {0, 1, 0}, "Mixture");
    SceneNode& crane = Vehicle("Crane", {10, 1, 0}, "Untagged");
    SceneNode& ambulance = Vehicle("Ambulance", {20, 1, 0}, "Untagged");
    SceneNode& firetruck = Vehicle("FireTruck", {30, 1, 0}, "Untagged");
    SceneNode& stage2 = Node("Stage2", false);
    SceneNode& stage1 = Node("Stage1", false);
    std::vector<AnimationDriver*> workers;
    Intro() {
        auto& two = stage2.AddComponent<Level3Cutscene2>();
        two.fader = fader; two.finishpoint = finish; two.origCam = cam; two.Mixture = mixer;
        two.UnloadMixtureInstruction = inst; two.VehicleControls = controls; two.Map = map;
        two.crane = crane; two.ambulane = ambulance; two.firetruck = firetruck;
        // These three start under control so that losing it is visible. The mixer is left out
        // because it has to gain control.
        for (const char* v : {"Crane", "Ambulance", "FireTruck"}) w.Find(v)->GetComponent<DriveController>()->canControl = true;
        auto& one = stage1.AddComponent<Level3CutScene>();
        one.cracker = cracker; one.TootiJaga = breaking; one.paticle = dust; one.fader = fader;
        one.cutscene2 = stage2; one.sahiJaga = intact;
        // The workers are children of the first stage and are added before it is activated, so
        // they are in place when its script starts.
        for (int i = 0; i < 4; ++i)
            workers.push_back(&Driver(Node(("Worker" + std::to_string(i)).c_str(), true, &stage1), {{"isIdle", false}}));
        // Activated last, once both stages have their references. The second stage stays inactive
        // until the first one turns it on.
        stage1.SetActive(true);  // the level starts
    }
};

}  // namespace

// The checks sit 0.05 s either side of most steps. The first stage acts at about 2, 3 and 5 s,
// then activates the second, which acts about 5, 6 and 7 s after that, at 10, 11 and 12 s overall.
// The comments on the runs give the running total.
TEST(Level3Intro, WorkersFadeAndTheMixerIsHandedOverOnceThePictureIsBack) {
    Intro s;
    s.Run(0.05f);
    EXPECT_FALSE(s.intact.activeSelf());
    EXPECT_EQ(s.hud.alpha, 0);
    s.Run(2.0f);  // 2.05 s
    EXPECT_TRUE(s.cracker.activeSelf());
    EXPECT_FALSE(s.breaking.activeSelf() || s.dust.activeSelf());
    for (auto* wk : s.workers) EXPECT_TRUE(wk->GetBool("isIdle"));
    EXPECT_FALSE(s.fade.GetBool("FadeIN"));
    s.Run(1.0f);  // 3.05 s
    EXPECT_TRUE(s.fade.GetBool("FadeIN"));
    s.Run(2.0f);  // 5.05 s
    EXPECT_FALSE(s.fade.GetBool("FadeIN"));
    EXPECT_TRUE(s.fade.GetBool("FadeOut"));
    EXPECT_FALSE(s.stage1.activeSelf());
    EXPECT_TRUE(s.stage2.activeSelf());
    s.Run(4.9f);  // 9.95 s
    EXPECT_FALSE(s.fade.GetBool("FadeIN"));
    s.Run(0.1f);  // 10.05 s
    EXPECT_TRUE(s.fade.GetBool("FadeIN"));
    EXPECT_FALSE(s.fade.GetBool("FadeOut"));
    s.Run(0.9f);  // 10.95 s
    EXPECT_FALSE(RoadWorks::Control(s.mixer));
    EXPECT_FALSE(s.finish.activeSelf());
    s.Run(0.1f);  // 11.05 s: under the black the camera and the minimap turn to the mixer
    EXPECT_FALSE(RoadWorks::Control(s.mixer));
    EXPECT_FALSE(s.controls.activeSelf());
    EXPECT_TRUE(s.finish.activeSelf() && s.cam.activeSelf() && s.inst.activeSelf());
    EXPECT_EQ(s.follow.target.get(), &s.mixer);
    EXPECT_EQ(s.view.followed(), &s.mixer);
    EXPECT_EQ(s.hud.alpha, 0);
    // The crane still has control while the mixer has none: control changes hands only in the last
    // step, together with the HUD and the driving panel.
    EXPECT_TRUE(RoadWorks::Control(s.crane));
    // 12.05 s: faded back (this fader has no picture, so it is clear at once), the HUD shown, the
    // parked vehicles out of control, and the mixer and its driving panel the player's.
    s.Run(1.0f);
    EXPECT_EQ(s.hud.alpha, 1);
    EXPECT_TRUE(s.controls.activeSelf());
    EXPECT_TRUE(s.fade.GetBool("FadeOut"));
    EXPECT_FALSE(s.stage2.activeSelf());
    for (auto* v : {&s.crane, &s.ambulance, &s.firetruck}) EXPECT_FALSE(RoadWorks::Control(*v)) << v->name();
    EXPECT_TRUE(RoadWorks::Control(s.mixer));
}

TEST(Level3Intro, StandsStillWhileTheBriefingHoldsTheTimeScaleAtZero) {
    Intro s;
    // Set after the constructor has activated the first stage but before any frame has run. Four
    // seconds would normally be enough to show the cracker, so its absence proves that the waits
    // follow scaled time.
    s.w.time().timeScale = 0;
    s.Run(4);
    EXPECT_FALSE(s.cracker.activeSelf());
    s.w.time().timeScale = 1;
    // Counting starts afresh once time moves: no control at 11.95 s, control at 12.05 s, just as
    // without the pause, so none of the four halted seconds were counted.
    s.Run(11.95f);
    EXPECT_FALSE(RoadWorks::Control(s.mixer));
    s.Run(0.1f);
    EXPECT_TRUE(RoadWorks::Control(s.mixer));
}
