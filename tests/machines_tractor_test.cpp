// The tractor: its tool controllers on their keys and axes within their limits, the front loader, the
// tool switching and its panels, the cab doors, the look-around camera and the spinners.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "machines/tractor/AttachableMechanism.h"
#include "machines/tractor/Cabin.h"
#include "machines/tractor/CameraOrbitEx.h"
#include "machines/tractor/ControlsMechanism.h"
#include "machines/tractor/FrontArrow.h"
#include "machines/tractor/FrontBucket.h"
#include "machines/tractor/FrontLift.h"
#include "machines/tractor/RearArron.h"
#include "machines/tractor/RotatableObject.h"
#include "machines/tractor/Ticks.h"
#include "machines/tractor/WheelMover.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSlider.h"
#include "tests/TestUtil.h"

using namespace ws;
using wstest::kFrame;

namespace {

// Axis 0, 1 or 2 picks X, Y or Z. The signed form lets a turn to -20 be compared directly instead
// of as 340.
float Signed(const SceneNode& n, int axis) { return SignedAngle(n.localEulerAngles()[axis]); }

// A tractor with every tool controller on it, the rear implement carrying the shared hydraulic sound.
// Speeds are 30 degrees or 3 units per second; turning limits are [-20, 20] (the jaw's start is 5).
struct Tools {
    World w;
    InputSource& touch = w.input().Source("touch");
    SceneNode& root = w.CreateNode("tractor");
    SceneNode& Part(const char* name) { return w.CreateNode(name, &root); }

    // These references depend on w and root being initialized before them, so the order of
    // declaration matters here.
    SceneNode &bucket = Part("bucket"), &tines = Part("tines"), &forkL = Part("forkL"), &forkR = Part("forkR");
    SceneNode &hitchL = Part("hitchL"), &hitchR = Part("hitchR"), &shift = Part("shift"), &slide = Part("slide");
    SceneNode &upper = Part("upper"), &lower = Part("lower"), &hand = Part("hand"), &jaw = Part("jaw");
    SceneNode &tele = Part("tele"), &sliderNode = Part("slider");
    SceneNode& rearNode = Part("rear");
    SoundSource& sound = rearNode.AddComponent<SoundSource>();
    UiSlider& slider = sliderNode.AddComponent<UiSlider>();
    RearArron& rear = rearNode.AddComponent<RearArron>();
    FrontBucket& fb = Part("fb").AddComponent<FrontBucket>();
    Ticks& ticks = Part("ticks").AddComponent<Ticks>();
    FrontLift& lift = Part("lift").AddComponent<FrontLift>();

    Tools() {
        // The middle of the slider is its holding position. At 0 or 1 it would drive part 0 of the
        // rear implement from the first frame on.
        slider.SetValue(0.5f);
        // The jaw starts 5 degrees off the hand, so the cases can show that it still ends at the
        // hand's limits and not at an offset of 5 from them.
        jaw.SetLocalEulerAngles({5, 0, 0});
        fb.target = bucket; fb.KeyAB = Key::Alpha1; fb.KeyBAK = Key::Alpha2; fb.soundT = rear;
        ticks.target_Ticks = tines; ticks.KeyAB = Key::Alpha3; ticks.KeyBAK = Key::Alpha4; ticks.soundR = rear;
        // The tines turn about Z while the bucket is read on X, so the cases cover the axis choice
        // too.
        ticks.myRotAxis = RotationAxis::ZAxis;
        for (auto* t : {&fb.speed, &ticks.speed}) *t = 30;
        fb.minValue = ticks.minValue = -20;
        fb.maxValue = ticks.maxValue = 20;

        lift.targetA_L = forkL; lift.targetB_R = forkR; lift.speed = 3; lift.soundG = rear;
        lift.KeyAB_L = Key::Q; lift.KeyBAK_L = Key::A; lift.KeyAB_R = Key::W; lift.KeyBAK_R = Key::S;
        // The forks start at the origin, so the way to an end point is about 2.24 units, sideways
        // part included. At 3 units per second that takes about 0.75 s.
        lift.forwardPos_L = {-1, 0, 2}; lift.rearPos_L = {-1, 0, -2};
        lift.forwardPos_R = {1, 0, 2}; lift.rearPos_R = {1, 0, -2};

        rear.RearSlide = slider;
        rear.targetA_L = hitchL; rear.targetB_R = hitchR; rear.speed = 3;
        rear.KeyAB_L = Key::E; rear.KeyFOR_L = Key::D; rear.KeyAB_R = Key::R; rear.KeyFOR_R = Key::F;
        rear.forwardPos_L = {0, 1, 0}; rear.rearPos_L = {0, -1, 0};
        rear.forwardPos_R = {0, 1, 0}; rear.rearPos_R = {0, -1, 0};
        rear.arrow0 = shift; rear.speedRear_Arron = 3;
        rear.forwardPos_Arrow = {1, 0, 0}; rear.rearPos_Arrow = {-1, 0, 0};
        rear.Arrow1 = slide; rear.Arrow2 = upper; rear.Arrow3 = lower; rear.Arrow4 = hand; rear.Jaw = jaw;
        for (auto* s : {&rear.speedRear_Arrow1, &rear.speedRear_Arrow2, &rear.speedRear_Arrow3, &rear.speedRear_Arrow4})
            *s = 30;
        for (auto* m : {&rear.minValue_Arrow1, &rear.minValue_Arrow2, &rear.minValue_Arrow3, &rear.minValue_Arrow4})
            *m = -20;
        for (auto* m : {&rear.maxValue_Arrow1, &rear.maxValue_Arrow2, &rear.maxValue_Arrow3, &rear.maxValue_Arrow4})
            *m = 20;
        // Member 1 is the one set to turn about Y; members 2 to 4 and the jaw are read on X.
        rear.myRotAxis_Arrow1 = RotationAxis::YAxis;
        rear.arrow5 = tele; rear.KeyAB_Arrow5 = Key::T; rear.KeyFOR_Arrow5 = Key::G; rear.speedRear_Arron5 = 3;
        // The telescope's rear point is where it already stands, so its retract key has nothing to
        // do until it has been extended.
        rear.forwardPos_Arrow5 = {0, 0, 1.5f}; rear.rearPos_Arrow5 = {0, 0, 0};
        rear.KeyAB_Arrow2 = Key::Y; rear.KeyFOR_Arrow2 = Key::H;
        // Controls are first touched after this frame, so a test starts from a tractor whose
        // components have already run once.
        w.Frame(kFrame);  // first frames run
    }
    void Frames(int n) { for (int i = 0; i < n; ++i) w.Frame(kFrame); }
};

}  // namespace

TEST(TractorTools, EveryKeyAndAxisMovesItsPartWithinItsLimits) {
    // What the control does, which part it moves, how the part is read, and where it must end after
    // two seconds of holding (turns clamp at ±20, slides stop exactly on their point).
    using Read = std::function<float(Tools&)>;
    // The table is built before any tractor exists, so hold and read take the tractor as an
    // argument instead of pointing at its parts.
    struct Case {
        const char* control;
        std::function<void(Tools&)> hold;
        Read read;
        float expect;
    };
    // The helpers capture their arguments by value because the functions they return are called
    // long after the helper itself has returned.
    auto key = [](int code) { return [code](Tools& t) { t.touch.SetKey(code, true); }; };
    auto axis = [](const char* name, float v) { return [name, v](Tools& t) { t.touch.SetAxis(name, v); }; };
    auto slider = [](float v) { return [v](Tools& t) { t.slider.SetValue(v); }; };
    // The part is looked up by its node name, so a name in the table must match one given to
    // Part() in Tools.
    auto angle = [](const char* n, int ax) { return [n, ax](Tools& t) { return Signed(*t.root.FindChild(n), ax); }; };
    auto pos = [](const char* n, int ax) { return [n, ax](Tools& t) { return t.root.FindChild(n)->localPosition()[ax]; }; };
    // The directions differ by control: Slide raises its angle at -1, whereas upperArm, LowerArm
    // and Hand raise theirs at +1. The values 0.9 on the slider and -0.9 on an axis check that a
    // position short of the end moves nothing.
    const Case cases[] = {
        {"FrontBucket KeyAB tilts up to max", key(Key::Alpha1), angle("bucket", 0), 20},
        {"FrontBucket KeyBAK tilts down to min", key(Key::Alpha2), angle("bucket", 0), -20},
        {"Ticks KeyAB turns its Z up to max", key(Key::Alpha3), angle("tines", 2), 20},
        {"Ticks KeyBAK turns down to min", key(Key::Alpha4), angle("tines", 2), -20},
        {"FrontLift KeyAB_L slides left forward", key(Key::Q), pos("forkL", 2), 2},
        {"FrontLift KeyBAK_L slides left back", key(Key::A), pos("forkL", 2), -2},
        {"FrontLift KeyAB_R slides right forward", key(Key::W), pos("forkR", 2), 2},
        {"FrontLift KeyBAK_R slides right back", key(Key::S), pos("forkR", 2), -2},
        {"RearArron KeyAB_L raises left hitch", key(Key::E), pos("hitchL", 1), 1},
        {"RearArron KeyFOR_L lowers left hitch", key(Key::D), pos("hitchL", 1), -1},
        {"RearArron KeyAB_R raises right hitch", key(Key::R), pos("hitchR", 1), 1},
        {"RearArron KeyFOR_R lowers right hitch", key(Key::F), pos("hitchR", 1), -1},
        {"RearSlide at 0 shifts part 0 forward", slider(0), pos("shift", 0), 1},
        {"RearSlide at 1 shifts part 0 back", slider(1), pos("shift", 0), -1},
        {"RearSlide at 0.5 holds part 0", slider(0.5f), pos("shift", 0), 0},
        {"RearSlide at 0.9 holds part 0", slider(0.9f), pos("shift", 0), 0},
        {"Slide -1 turns member 1 up", axis("Slide", -1), angle("slide", 1), 20},
        {"Slide +1 turns member 1 down", axis("Slide", 1), angle("slide", 1), -20},
        {"upperArm +1 turns member 2 up", axis("upperArm", 1), angle("upper", 0), 20},
        {"upperArm -1 turns member 2 down", axis("upperArm", -1), angle("upper", 0), -20},
        {"LowerArm +1 turns member 3 up", axis("LowerArm", 1), angle("lower", 0), 20},
        {"LowerArm -0.9 moves nothing", axis("LowerArm", -0.9f), angle("lower", 0), 0},
        {"Hand +1 turns the hand up", axis("Hand", 1), angle("hand", 0), 20},
        {"Hand +1 turns the jaw with it, to the hand's max", axis("Hand", 1), angle("jaw", 0), 20},
        {"Hand -1 turns the jaw to the hand's min", axis("Hand", -1), angle("jaw", 0), -20},
        {"KeyAB_Arrow5 extends the telescope", key(Key::T), pos("tele", 2), 1.5f},
        {"KeyFOR_Arrow5 at its point stays", key(Key::G), pos("tele", 2), 0},
    };
    for (const Case& c : cases) {
        // A new tractor per case keeps a held key or a turned part from reaching the next one.
        Tools t;
        c.hold(t);
        // The longest turn is the jaw's, from 5 to -20. At 30 degrees per second it needs under a
        // second, so two seconds leave time to show that the part stays at its limit.
        t.Frames(120);
        EXPECT_NEAR(c.read(t), c.expect, 1e-3f) << c.control;
    }
}

TEST(TractorTools, HydraulicPitchRisesWhileMovingAndFallsOnRelease) {
    Tools t;
    t.touch.SetKey(Key::Alpha1, true);
    t.Frames(2);
    EXPECT_FLOAT_EQ(t.sound.pitch, 1.14f);
    // The bucket needs 40 frames for its 20 degrees, so by frame 62 it has been standing at its
    // limit for a while with the key still down.
    t.Frames(60);  // held at its maximum: still counts as moving
    EXPECT_FLOAT_EQ(t.sound.pitch, 1.14f);
    t.touch.SetKey(Key::Alpha1, false);
    t.Frames(1);
    EXPECT_FLOAT_EQ(t.sound.pitch, 1.0f);

    // A release in the same frame as a later member's move: the later move wins.
    t.touch.SetKey(Key::E, true);
    t.Frames(1);
    // The hitch's release drops the pitch to 1.0 and the hand's move, handled later in the same
    // frame, raises it again. Changing the order of the members in the frame would change this
    // result.
    t.touch.SetKey(Key::E, false);
    t.touch.SetAxis("Hand", 1);
    t.Frames(1);
    EXPECT_FLOAT_EQ(t.sound.pitch, 1.14f);

    t.rear.Reset();
    EXPECT_FLOAT_EQ(t.slider.value(), 0.5f);
}

// The rear implement handles its members in a fixed order, and a missing reference ends that pass
// where it is met. The hitch comes before member 2 and still moves; the telescope comes after it
// and does not.
TEST(TractorTools, AMissingPartEndsTheFrameAtThatMemberOnly) {
    Tools t;
    LogCapture log{t.w};
    t.rear.Arrow2 = nullptr;  // member 2 of the rear implement is gone
    t.touch.SetKey(Key::E, true);
    // Member 2 is asked to move as well, so its missing part is really needed in these frames.
    t.touch.SetAxis("upperArm", 1);
    t.touch.SetKey(Key::T, true);  // part 5 comes after member 2
    t.Frames(10);
    // Ten frames at 3 units per second would lift the hitch by about half a unit, so a plain sign
    // check is enough.
    EXPECT_GT(t.hitchL.localPosition().y, 0.0f);  // earlier members moved
    EXPECT_FLOAT_EQ(t.tele.localPosition().z, 0.0f);  // later ones did not
    EXPECT_FALSE(log.diagnostics().empty());
}

TEST(FrontArrow, FullDeflectionLiftsWithinRangeAndCounterRotatesTheCarrier) {
    World w;
    InputSource& touch = w.input().Source("touch");
    auto& root = w.CreateNode("loader");
    auto& sound = root.AddComponent<SoundSource>();
    auto& arm = w.CreateNode("arm", &root);
    // The plate hangs under the arm and the carrier under the plate, so a lift turns them too
    // unless their own angles are changed against it.
    auto& plate = w.CreateNode("plate", &arm);
    auto& det = w.CreateNode("det", &plate);
    arm.SetLocalEulerAngles({20, 0, 0});
    plate.SetLocalEulerAngles({10, 0, 0});
    det.SetLocalEulerAngles({10, 0, 0});
    auto& fa = root.AddComponent<FrontArrow>();
    fa.arm = arm; fa.plate = plate; fa.Det = det;
    fa.armSpeed = 6; fa.plateSpeed = 12;
    fa.minArmAngle = 40; fa.maxArmAngle = 5;  // given the wrong way round: swapped on the next frame
    fa.minPlateAngle = 5; fa.maxPlateAngle = 15;
    fa.KeyFOR1 = Key::Alpha5;
    // The barrel stays with the root while the rod rides on the arm, so lifting changes the line
    // between them and their aim has to be renewed.
    auto& barrel = w.CreateNode("barrel", &root);
    auto& rod = w.CreateNode("rod", &arm);
    barrel.SetLocalPosition({0, 0, -1});
    rod.SetLocalPosition({0, 1, 2});
    fa.Pis1C = barrel; fa.Pis2C = rod;
    w.Frame(kFrame);

    // Thirty frames would move the arm by 3 degrees if a partial deflection counted.
    touch.SetAxis("Lifter", -0.9f);
    w.RunFrames(30);
    EXPECT_NEAR(fa.storedArm().x, 20, 1e-4f);  // only exactly ±1 moves
    EXPECT_FLOAT_EQ(fa.minArmAngle, 5);

    // -1 increases the arm's angle; plate and carrier decrease by as much, past the plate's own limits.
    touch.SetAxis("Lifter", -1);
    // 600 frames allow 60 degrees of travel where 20 are left, so the arm surely reaches the end
    // of its range.
    w.RunFrames(600);
    EXPECT_LE(fa.storedArm().x, 40.0f);
    // A step that would cross the limit is not taken, so the arm can rest just short of 40. One
    // step is 6 degrees per second times the frame, about 0.1 degrees.
    EXPECT_GT(fa.storedArm().x, 40.0f - 6 * kFrame);  // stopped short by less than one step
    const float moved = fa.storedArm().x - 20;
    // The arm has moved by about 20 degrees, which puts the plate near -10. That is far below its
    // own minimum of 5, as the counter-rotation does not look at the plate's limits.
    EXPECT_NEAR(fa.storedPlate().x, 10 - moved, 1e-3f);
    EXPECT_NEAR(fa.storedCarrier().x, 10 - moved, 1e-3f);
    // The stored angle must agree with the one on the node, since the limits are checked against
    // the stored one.
    EXPECT_NEAR(Signed(arm, 0), fa.storedArm().x, 1e-2f);
    EXPECT_FLOAT_EQ(sound.pitch, 1.14f);

    // Tilt: -1 adds within the plate's range; from below its min nothing moves until it is inside.
    touch.SetAxis("Lifter", 0);
    touch.SetAxis("Bucket", -1);
    w.RunFrames(30);
    EXPECT_NEAR(fa.storedPlate().x, 10 - moved, 1e-3f);
    // Lowering the minimum to -30 brings the plate's -10 inside the range, so the same held axis
    // now works. Thirty frames at 12 degrees per second add 6 degrees, which stays clear of the
    // maximum of 15.
    fa.minPlateAngle = -30;
    w.RunFrames(30);
    EXPECT_NEAR(fa.storedPlate().x, 10 - moved + 12 * 30 * kFrame, 1e-2f);

    // The key goes down for one frame and up in the next, and it is the release that sets the
    // pitch back to 1.0. The axis is centred in the same frame so that no move raises it again.
    touch.SetKey(Key::Alpha5, true);
    w.Frame(kFrame);
    touch.SetKey(Key::Alpha5, false);
    touch.SetAxis("Bucket", 0);
    w.Frame(kFrame);
    EXPECT_FLOAT_EQ(sound.pitch, 1.0f);

    // The cylinder's barrel and rod face each other after the frame.
    EXPECT_NEAR(Dot(barrel.forward(), (rod.position() - barrel.position()).Normalized()), 1, 1e-4f);
    EXPECT_NEAR(Dot(rod.forward(), (barrel.position() - rod.position()).Normalized()), 1, 1e-4f);
}

namespace {

// The tool lists, control groups and panels of a tractor, tools 0 shown at start.
struct Attachments {
    World w;
    LogCapture log{w};
    SceneNode& Node(const std::string& name, bool active = true) {
        auto& n = w.CreateNode(name);
        n.SetActive(active);
        return n;
    }
    // The panels switch a single bool, so one idle state is enough to hold it. Each driver gets
    // its own data object from a separate call.
    std::shared_ptr<AnimationData> PanelData() {
        auto d = std::make_shared<AnimationData>();
        d->parameters = {{"Open", false}};
        d->states = {AnimState{"Idle", 1, false, {}}};
        return d;
    }
    // The front lift group is the one shown at the start, which matches front tool 0 being the
    // active tool.
    SceneNode &frontLift = Node("FrontLiftControls"), &bucket = Node("BucketControls", false),
              &lifter = Node("LifterControls", false), &rear = Node("RearControls", false);
    // The buttons start with close shown and open hidden. Closing a panel leaves them the other
    // way round, so the tests can see the change.
    SceneNode &frontOpen = Node("FrontOpen", false), &frontClose = Node("FronClose"),
              &rearOpen = Node("RearOpen", false), &rearClose = Node("RearClose");
    SceneNode& ui = Node("ToolUI");
    AnimationDriver& frontAnim = Node("FrontPanel").AddComponent<AnimationDriver>();
    AnimationDriver& rearAnim = Node("RearPanel").AddComponent<AnimationDriver>();
    ControlsMechanism& panels = ui.AddComponent<ControlsMechanism>();
    AttachableMechanism& am = Node("Tractor").AddComponent<AttachableMechanism>();
    std::vector<SceneNode*> front, back;

    Attachments() {
        frontAnim.SetData(PanelData());
        rearAnim.SetData(PanelData());
        panels.FrontPanelAnim = frontAnim; panels.RarePAnelAnim = rearAnim;
        panels.FrontOpen = frontOpen; panels.FronClose = frontClose;
        panels.RearOpen = rearOpen; panels.RearClose = rearClose;
        // Entry 0 of each list is the one active node, the same state that choosing tool 0 would
        // leave.
        for (int i = 0; i < 3; ++i) front.push_back(&Node("Front" + std::to_string(i), i == 0));
        for (int i = 0; i < 2; ++i) back.push_back(&Node("Rear" + std::to_string(i), i == 0));
        for (auto* n : front) am.FrontAttachments.emplace_back(n);
        for (auto* n : back) am.RearAttachments.emplace_back(n);
        am.Controls = ui; am.RearControls = rear; am.BucketControls = bucket; am.LifterControls = lifter;
        am.FrontLiftControls = frontLift;
        // All lists, groups and panels must be assigned before this frame, because the components
        // run in it.
        w.Frame(kFrame);
    }
    // One digit per tool in list order: "010" means that the second tool alone is shown.
    std::string Shown(const std::vector<SceneNode*>& list) const {
        std::string s;
        for (auto* n : list) s += n->activeSelf() ? '1' : '0';
        return s;
    }
    // The digits follow the order of the array below, so "0100" stands for the bucket group alone.
    std::string Groups() const {  // front lift, bucket, lifter, rear
        std::string s;
        for (auto* n : {&frontLift, &bucket, &lifter, &rear}) s += n->activeSelf() ? '1' : '0';
        return s;
    }
};

}  // namespace

TEST(AttachableMechanism, ChoosingAToolShowsItAndOnlyItsControls) {
    struct Case { const char* what; std::function<void(AttachableMechanism&)> choose; const char* front; const char* rear; const char* groups; };
    // The front and rear lists each keep their own tool, but the control groups are shared between
    // them. After rear 1 and then front 2 both tools are visible, while the lifter group has
    // replaced the rear one.
    const Case cases[] = {
        {"front 1: bucket", [](auto& a) { a.FrontAttachme(1); }, "010", "10", "0100"},
        {"front 2: lifter", [](auto& a) { a.FrontAttachme(2); }, "001", "10", "0010"},
        {"front 0 again: hides nothing", [](auto& a) { a.FrontAttachme(0); }, "100", "10", "1000"},
        {"front 2 then 1", [](auto& a) { a.FrontAttachme(2); a.FrontAttachme(1); }, "010", "10", "0100"},
        {"rear 1", [](auto& a) { a.RearAttachme(1); }, "100", "01", "0001"},
        {"rear 1 then front 2", [](auto& a) { a.RearAttachme(1); a.FrontAttachme(2); }, "001", "01", "0010"},
        {"front ids past the groups leave them", [](auto& a) { a.RearControllers(); a.FrontControllers(7); }, "100", "10", "0000"},
        {"an id outside the list hides nothing", [](auto& a) { a.FrontAttachme(3); }, "100", "10", "1000"},
    };
    for (const Case& c : cases) {
        Attachments t;
        // The choice is called directly and not from a frame, so a MissingReference would end the
        // test here. Catching it lets the state left behind be compared, as with id 3 on a list of
        // three.
        try {
            c.choose(t.am);
        } catch (const MissingReference&) {
        }
        EXPECT_EQ(t.Shown(t.front), c.front) << c.what;
        EXPECT_EQ(t.Shown(t.back), c.rear) << c.what;
        EXPECT_EQ(t.Groups(), c.groups) << c.what;
    }
}

TEST(AttachableMechanism, ChoosingAToolClosesItsPanelAndResetsItsButtons) {
    Attachments t;
    // Panel id 1 is the front panel and id 0 the rear one.
    t.panels.openPanel(1);
    t.panels.FronBtn(0);
    EXPECT_TRUE(t.frontAnim.GetBool("Open"));
    EXPECT_TRUE(t.frontClose.activeSelf());
    // Choosing the current tool again still has to close the panel and reset the buttons, although
    // no tool changes.
    t.am.FrontAttachme(0);  // the tool already shown
    EXPECT_FALSE(t.frontAnim.GetBool("Open"));
    EXPECT_TRUE(t.frontOpen.activeSelf());
    EXPECT_FALSE(t.frontClose.activeSelf());
    EXPECT_EQ(t.am.FrontPreviousID, 0);

    // The front half of the test has logged as well, so the log is emptied to leave just the rear
    // panel's lines for the exact comparison below.
    t.log.Clear();
    t.panels.openPanel(0);
    EXPECT_TRUE(t.rearAnim.GetBool("Open"));
    t.am.RearAttachme(1);
    EXPECT_FALSE(t.rearAnim.GetBool("Open"));
    EXPECT_TRUE(t.rearOpen.activeSelf());
    EXPECT_EQ(t.am.RearPreviousID, 1);
    const std::vector<std::string> expected{"functionopen", "conditionopen0", "function", "conditionclose0",
                                            "ToolsAnm off"};
    EXPECT_EQ(t.log.lines(), expected);

    // Other panel ids log the first line only and change nothing.
    t.log.Clear();
    // With ids 0 and 1 taken, 5 matches neither panel. Both calls together leave one line, so just
    // one of them logs for such an id.
    t.panels.closePanel(5);
    t.panels.RearBtn(5);
    EXPECT_EQ(t.log.lines(), std::vector<std::string>{"function"});
    EXPECT_TRUE(t.rearOpen.activeSelf());
}

TEST(CameraOrbitEx, OrbitsWithinItsPitchLimitsZoomsAndFreezesOnRightShift) {
    World w;
    InputSource& touch = w.input().Source("touch");
    auto& target = w.CreateNode("tractor");
    target.SetPosition({10, 0, 5});
    auto& camNode = w.CreateNode("orbit");
    // The camera starts far from its orbit to show that one frame puts it in place without easing.
    camNode.SetPosition({100, 100, 100});
    auto& cam = camNode.AddComponent<CameraOrbitEx>();
    cam.target_Car = target;
    w.Frame(kFrame);
    EXPECT_TRUE(NearlyEqual(camNode.position(), {10, 0, -1}));  // level, behind, at the default distance 6

    touch.SetAxis("Mouse Y", 1);
    // One frame of full deflection changes the pitch by 2.4 degrees. The limit of -30 is therefore
    // reached in 13 frames, and the way up to 85 takes about 48, both well within 100.
    w.Frame(kFrame);
    EXPECT_NEAR(cam.pitch(), -2.4f, 1e-4f);
    w.RunFrames(100);
    EXPECT_FLOAT_EQ(cam.pitch(), -30);
    touch.SetAxis("Mouse Y", -1);
    w.RunFrames(100);
    EXPECT_FLOAT_EQ(cam.pitch(), 85);
    touch.SetAxis("Mouse Y", 0);

    touch.SetAxis("Mouse X", 1);
    w.Frame(kFrame);
    EXPECT_NEAR(cam.yaw(), 5, 1e-4f);
    touch.SetKey(Key::RightShift, true);
    // The first of these five frames still adds 5 degrees, from 5 to 10, and the other four add
    // nothing.
    w.RunFrames(5);
    EXPECT_NEAR(cam.yaw(), 10, 1e-4f);  // the drag of the frame the key goes down still counts, then frozen
    touch.SetKey(Key::RightShift, false);
    // Two frames are needed: the first sees the release and adds nothing, the second turns by 5
    // again.
    w.Frame(kFrame);
    w.Frame(kFrame);
    EXPECT_NEAR(cam.yaw(), 15, 1e-4f);  // gains back at their defaults after the release frame
    touch.SetAxis("Mouse X", 0);

    touch.SetAxis("Mouse ScrollWheel", 1);
    // The wheel moves the distance by one unit per frame, from 6 to -1. No lower bound stops it at
    // zero.
    w.RunFrames(7);  // six steps in, one past the target
    touch.SetAxis("Mouse ScrollWheel", 0);
    w.Frame(kFrame);
    EXPECT_FLOAT_EQ(cam.distance, -1);
    EXPECT_NEAR(Distance(camNode.position(), target.position()), 1, 1e-4f);
    // With a negative distance the camera sits ahead of the target along its own view direction,
    // so the vector from the target to the camera points the same way as forward.
    EXPECT_GT(Dot(camNode.forward(), camNode.position() - target.position()), 0.99f);  // the other side

    // The angle is brought back by a full turn before the limits apply. Without that, -370 would
    // clamp to -30 and 400 to 85; the expected -10 and 40 both lie inside the range.
    EXPECT_FLOAT_EQ(CameraOrbitEx::ClampAngle(-370, -30, 85), -10);
    EXPECT_FLOAT_EQ(CameraOrbitEx::ClampAngle(400, -30, 85), 40);

    // Without a target the camera stays where it is, and still zooms.
    cam.target_Car = nullptr;
    const Vec3 before = camNode.position();
    touch.SetAxis("Mouse ScrollWheel", -1);
    // The drag is applied too, so a camera that still orbited would give itself away by a changed
    // position.
    touch.SetAxis("Mouse X", 1);
    w.Frame(kFrame);
    EXPECT_TRUE(NearlyEqual(camNode.position(), before));
    // The wheel is turned the other way for one frame, which takes the distance from -1 to 0.
    EXPECT_FLOAT_EQ(cam.distance, 0);
}

TEST(Spinners, WheelMoverStepsPerFrameAndRotatableObjectNeedsAPositiveRate) {
    struct Case { const char* what; std::function<void(SceneNode&)> add; float dt; Quat expect; };
    const float dt = 0.05f;
    // The rates of RotatableObject count in radians per second, while Quat::Euler takes degrees. A
    // rate of 2 over 0.05 s is 0.1 radians, about 5.7 degrees.
    const float r = kRad2Deg;
    // WheelMover turns 10 degrees per frame, the same for a frame of 0.3 s as for one of 0.05 s.
    // For RotatableObject one positive rate is enough to let the negative ones act as well: -1
    // alone does nothing, but next to 0.5 it turns. The products list the turns in the order they
    // are applied, each about the node's own axis as already turned.
    const Case cases[] = {
        {"WheelMover X and Z reversed", [](SceneNode& n) { auto& m = n.AddComponent<WheelMover>(); m.X = m.Z = true; m.direction = -1; },
         dt, Quat::Euler(-10, 0, 0) * Quat::Euler(0, 0, -10)},
        {"WheelMover ignores frame time", [](SceneNode& n) { n.AddComponent<WheelMover>().Y = true; }, 0.3f,
         Quat::Euler(0, 10, 0)},
        {"RotatableObject with no positive rate", [](SceneNode& n) { n.AddComponent<RotatableObject>().angleY = -1; },
         dt, Quat::Identity()},
        {"RotatableObject (0.5, -1, 0): up by -dt, forward by 0.5 dt",
         [](SceneNode& n) { auto& o = n.AddComponent<RotatableObject>(); o.angleX = 0.5f; o.angleY = -1; }, dt,
         Quat::Euler(0, -dt * r, 0) * Quat::Euler(0, 0, 0.5f * dt * r)},
        {"RotatableObject angleZ turns about right", [](SceneNode& n) { n.AddComponent<RotatableObject>().angleZ = 2; },
         dt, Quat::Euler(2 * dt * r, 0, 0)},
    };
    for (const Case& c : cases) {
        World w;
        auto& n = w.CreateNode("spinner");
        c.add(n);
        // A single frame from the identity pose makes the resulting rotation equal to one step.
        w.Frame(c.dt);
        EXPECT_TRUE(SameRotation(n.localRotation(), c.expect)) << c.what;
    }
}

TEST(Cabin, EachKeyTogglesItsMemberSmoothlyWithTheDoorSound) {
    World w;
    InputSource& kb = w.input().Source("keyboard");
    auto& cab = w.CreateNode("cab");
    auto& sound = cab.AddComponent<SoundSource>();
    SceneNode* members[4];
    const char* names[4] = {"DoorL", "DoorR", "WindowL", "WindowR"};
    for (int i = 0; i < 4; ++i) members[i] = &w.CreateNode(names[i], &cab);
    // With a closed angle of 10 the opening angle of 60 has to be added to it, so the door's goal
    // is 70 and closing must lead back to 10, not to 0.
    members[0]->SetLocalEulerAngles({0, 10, 0});  // a closed pose that is not the identity
    auto& c = cab.AddComponent<Cabin>();
    c.Door_Left = *members[0]; c.keyLeftDoor = Key::Alpha1; c.angelFB_LeftDoor = 60;
    c.Door_Right = *members[1]; c.keyRightDoor = Key::Alpha2; c.angelFB_RightDoor = -60;
    c.Window_Left = *members[2]; c.keyLeftWindow = Key::Alpha3; c.angelFB_LeftWindow = 40;
    c.Window_Right = *members[3]; c.keyRightWindow = Key::Alpha4; c.angelFB_RightWindow = -40;
    c.doorS = SoundClip{"sounds/door.wav"};
    w.Frame(kFrame);

    auto press = [&](int key) { kb.Tap(key); };
    press(Key::Alpha1);
    w.Frame(kFrame);
    // Taking the sounds also empties the list, so each later check counts just the presses since
    // the last one.
    EXPECT_EQ(sound.TakeOneShots().size(), 1u);
    // About 5 % of the turn in one frame at 60 per second (weight 0.3 x 10 x dt).
    EXPECT_NEAR(SignedAngle(members[0]->localEulerAngles().y), 10 + 60 * 0.05f, 0.3f);
    EXPECT_TRUE(SameRotation(members[1]->localRotation(), Quat::Identity()));  // only the pressed member
    press(Key::Alpha1);  // closes again before it has opened
    // The second press turns the goal round while the door is only about 3 degrees open, and it
    // plays the sound again.
    w.Frame(kFrame);
    EXPECT_EQ(sound.TakeOneShots().size(), 1u);
    // A frame leaves about 95 % of the remaining way, so the door nears its goal without a fixed
    // end time. After 200 frames what is left is far below the tolerance of 0.05.
    w.RunFrames(200);
    EXPECT_NEAR(SignedAngle(members[0]->localEulerAngles().y), 10, 0.05f);

    // A frame of a third of a second snaps a member to its goal.
    press(Key::Alpha4);
    // The weight is 0.3 x 10 x 1/3 = 1, which covers the whole way to the goal in one frame.
    w.Frame(1.0f / 3);
    EXPECT_TRUE(SameRotation(members[3]->localRotation(), Quat::Euler(0, -40, 0)));
    press(Key::Alpha4);
    w.Frame(1.0f / 3);
    EXPECT_TRUE(SameRotation(members[3]->localRotation(), Quat::Identity()));
    // Opening and closing the window gave one sound each since the last take.
    EXPECT_EQ(sound.TakeOneShots().size(), 2u);
}
