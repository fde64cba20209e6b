/*
 * These tests load one JSON scene into a World and drive its AnimationDriver components as game
 * code would, with Play for a named state and SetBool for a parameter. After each command the
 * world is advanced in fixed frames, and the checks read the nodes or the UiGroup that the tracks
 * write to. State changes made by transitions show up only after a frame has run, so the order of
 * command, frames and check matters. Most expected values come from interpolating between the
 * scene's keys at the elapsed time.
 */
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/scene/AnimationDriver.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiGroup.h"
#include "tests/TestUtil.h"

using namespace ws;
using wstest::kFrame;

namespace {

// A truck whose body tips by a state played by name, a door opened by a bool parameter, and a fader.
constexpr const char* kScene = R"({"nodes": [
  {"name": "Truck", "components": [{"type": "AnimationDriver", "animation": {
     "states": [
       {"name": "Idle", "length": 0},
       {"name": "truckload 1", "length": 2,
        "tracks": [{"node": "Body", "property": "rotation", "keys": [[0, [0, 0, 0]], [2, [-40, 0, 0]]]},
                   {"node": "Body/Bin", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 2, 0]], [2, [0, 3, 0]]]}]},
       {"name": "truckloadback", "length": 1,
        "tracks": [{"node": "Body", "property": "rotation", "keys": [[0, [-40, 0, 0]], [1, [0, 0, 0]]]}]},
       {"name": "wheels", "length": 1, "loop": true,
        "tracks": [{"node": "Body", "property": "scale", "keys": [[0, [1, 1, 1]], [1, [3, 3, 3]]]}]}
     ]}}],
   "children": [{"name": "Body", "children": [{"name": "Bin"}]}]},
  {"name": "Door", "components": [{"type": "AnimationDriver", "animation": {
     "parameters": {"Open": false},
     "states": [
       {"name": "Closed", "length": 0},
       {"name": "Opening", "length": 1,
        "tracks": [{"node": "Leaf", "property": "position", "keys": [[0, [0, 0, 0]], [1, [2, 0, 0]]]},
                   {"node": "Leaf/Lamp", "property": "active", "keys": [[0, false], [0.5, true]]}]},
       {"name": "Open", "length": 0},
       {"name": "Closing", "length": 1,
        "tracks": [{"node": "Leaf", "property": "position", "keys": [[0, [2, 0, 0]], [1, [0, 0, 0]]]}]}
     ],
     "transitions": [
       {"from": "Closed", "to": "Opening", "when": {"Open": true}},
       {"from": "Opening", "to": "Open", "atEnd": true},
       {"from": "Open", "to": "Closing", "when": {"Open": false}},
       {"from": "Closing", "to": "Closed", "atEnd": true}
     ]}}],
   "children": [{"name": "Leaf", "children": [{"name": "Lamp", "active": false}]}]},
  {"name": "Fader", "components": [{"type": "UiGroup", "fields": {"alpha": 0}}, {"type": "AnimationDriver", "animation": {
     "parameters": ["FadeIN", "FadeOut"],
     "states": [
       {"name": "Clear", "length": 0},
       {"name": "In", "length": 1, "tracks": [{"property": "alpha", "keys": [[0, 0], [1, 1]]}]},
       {"name": "Out", "length": 1, "tracks": [{"node": ".", "property": "alpha", "keys": [[0, 1], [1, 0]]}]}
     ],
     "transitions": [{"to": "In", "when": {"FadeIN": true}}, {"to": "Out", "when": {"FadeOut": true}}]}}]}
]})";

// Every test gets a fresh World with the whole scene in it, so states and parameters set by one
// test do not reach the next.
class Animation : public ::testing::Test {
protected:
    void SetUp() override {
        // Component types in the scene are looked up by name, so they have to be registered before
        // the text is loaded.
        RegisterGameTypes();
        std::string error;
        // A fatal failure here keeps the test body from running, so Driver is not asked for nodes
        // that were not loaded.
        ASSERT_TRUE(SceneFiles::LoadText(w, kScene, "anim.json", &error)) << error;
    }
    // Dereferences both lookups unchecked, so the path must name a node of kScene that carries an
    // AnimationDriver.
    AnimationDriver& Driver(const char* node) { return *w.Find(node)->GetComponent<AnimationDriver>(); }
    World w;
};

TEST_F(Animation, AStatePlayedByNameMovesDescendantsAndHoldsItsLastFrame) {
    AnimationDriver& truck = Driver("Truck");
    SceneNode* body = w.Find("Truck/Body");
    SceneNode* bin = w.Find("Truck/Body/Bin");
    EXPECT_EQ(truck.currentState(), "Idle");  // the first state is the default
    truck.Play("truckload 1");
    // A quarter of the 2 s state: the body has turned a quarter of the way to -40, which is -10,
    // and the bin is halfway to its key at 1 s, y 1.
    w.RunSeconds(0.5f, kFrame);
    // Compared as a signed angle because the same turn can also be written as 350 degrees.
    EXPECT_NEAR(SignedAngle(body->localEulerAngles().x), -10, 0.5);
    EXPECT_TRUE(NearlyEqual(bin->localPosition(), {0, 1, 0}, 0.05f));
    w.RunSeconds(1.0f, kFrame);  // 1.5 s in: the second segment of the bin's track
    // Halfway between y 2 at 1 s and y 3 at 2 s. Going straight from the first key to the last
    // would give 2.25, outside the tolerance.
    EXPECT_TRUE(NearlyEqual(bin->localPosition(), {0, 2.5f, 0}, 0.05f));
    // 2.5 s in all, past the state's length. The values now come from the last keys and not from
    // interpolation, so the checks can be tighter.
    w.RunSeconds(1.0f, kFrame);
    EXPECT_TRUE(truck.stateFinished());
    EXPECT_NEAR(SignedAngle(body->localEulerAngles().x), -40, 0.01);
    EXPECT_TRUE(NearlyEqual(bin->localPosition(), {0, 3, 0}));

    truck.Play("truckloadback");
    // Play clears the finished flag at once, before another frame runs.
    EXPECT_FALSE(truck.stateFinished());
    w.RunSeconds(1.1f, kFrame);
    EXPECT_NEAR(SignedAngle(body->localEulerAngles().x), 0, 0.01);
    EXPECT_TRUE(NearlyEqual(bin->localPosition(), {0, 3, 0}));  // not animated by this state: left alone

    // A looping state wraps; an unknown state is a diagnostic and changes nothing.
    truck.Play("wheels");
    // 1.25 s wraps to 0.25 s in the 1 s loop, giving 1 + 2 * 0.25 = 1.5. Without wrapping the
    // scale would hold at 3.
    w.RunSeconds(1.25f, kFrame);
    EXPECT_NEAR(body->localScale().x, 1.5f, 0.05f);
    LogCapture log{w};
    truck.Play("garbagedrop");
    EXPECT_EQ(truck.currentState(), "wheels");
    ASSERT_EQ(log.diagnostics().size(), 1u);
    EXPECT_NE(log.diagnostics()[0].find("no state \"garbagedrop\""), std::string::npos);
}

TEST_F(Animation, TransitionsFollowBoolParametersAndStandStillAtTimeScaleZero) {
    AnimationDriver& door = Driver("Door");
    SceneNode* leaf = w.Find("Door/Leaf");
    // The lamp starts inactive in the scene, hence the lookup that includes inactive nodes.
    SceneNode* lamp = w.FindIncludingInactive("Door/Leaf/Lamp");
    w.RunFrames(3, kFrame);
    EXPECT_EQ(door.currentState(), "Closed");
    door.SetBool("Open", true);
    EXPECT_TRUE(door.GetBool("Open"));
    w.Frame(kFrame);
    EXPECT_EQ(door.currentState(), "Opening");
    // Still short of the lamp's key at 0.5 s. An active track has no values in between, so the
    // lamp must be off until then.
    w.RunSeconds(0.4f, kFrame);
    EXPECT_FALSE(lamp->activeSelf());
    w.time().timeScale = 0;
    Vec3 held = leaf->localPosition();
    // A full second of frames would carry Opening past its end if the driver ignored the time
    // scale.
    w.RunSeconds(1.0f, kFrame);
    EXPECT_EQ(leaf->localPosition(), held);
    w.time().timeScale = 1;
    w.RunSeconds(0.2f, kFrame);
    EXPECT_TRUE(lamp->activeSelf());  // stepped on at 0.5 s
    w.RunSeconds(0.6f, kFrame);
    EXPECT_EQ(door.currentState(), "Open");  // taken once Opening played to its end
    EXPECT_TRUE(NearlyEqual(leaf->localPosition(), {2, 0, 0}));

    door.SetBool("Open", false);
    // Long enough for both steps: Open to Closing on the parameter, then Closing to Closed when
    // its 1 s has played.
    w.RunSeconds(1.2f, kFrame);
    EXPECT_EQ(door.currentState(), "Closed");
    EXPECT_TRUE(NearlyEqual(leaf->localPosition(), {0, 0, 0}));

    LogCapture log{w};
    door.SetBool("Opened", true);  // not a parameter: a diagnostic, nothing else
    EXPECT_EQ(log.diagnostics().size(), 1u);
    EXPECT_EQ(door.currentState(), "Closed");
}

TEST_F(Animation, FaderParametersSetTogetherPickTheStateThatHoldsAtTheEndOfTheFrame) {
    AnimationDriver& fader = Driver("Fader");
    UiGroup* group = w.Find("Fader")->GetComponent<UiGroup>();
    fader.SetBool("FadeIN", true);
    fader.SetBool("FadeOut", false);
    // FadeIN stays true throughout and its transition has no "from" state. Reaching alpha 1 shows
    // that In is not restarted on each frame.
    w.RunSeconds(1.1f, kFrame);
    EXPECT_EQ(fader.currentState(), "In");
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // Both set in one step, in the order the cutscenes use: fade back to the picture.
    fader.SetBool("FadeOut", true);
    fader.SetBool("FadeIN", false);
    // Both parameters are true for a moment between the two calls, but no frame runs then. Half of
    // the 1 s Out state brings alpha from 1 to 0.5.
    w.RunSeconds(0.5f, kFrame);
    EXPECT_EQ(fader.currentState(), "Out");
    EXPECT_NEAR(group->alpha, 0.5f, 0.03f);
    w.RunSeconds(0.6f, kFrame);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

}  // namespace
