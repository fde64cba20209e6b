// Timed routines, delayed calls, tweens and the missing-reference boundary, all in game time.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "tests/TestUtil.h"

using namespace ws;
using wstest::kFrame;

namespace {

class Stepper : public Component {
public:
    std::vector<std::string> log;
    // No test in this file assigns it, so it is empty whenever a method dereferences it; that is
    // the missing reference the tests provoke.
    Ref<SceneNode> target;

    TimedRoutine Steps() {
        log.push_back("a@" + Now());
        co_await WaitSeconds(1);
        log.push_back("b@" + Now());
        co_await NextFrame();
        log.push_back("c");
        co_await WaitSeconds(2);
        log.push_back("d@" + Now());
    }
    TimedRoutine NeedsTarget() {
        log.push_back("before");
        co_await WaitSeconds(0.1f);
        target->SetActive(false);  // missing: the routine ends here
        log.push_back("after");
    }
    // A scene that plays by itself for 3 s (or for ever), and may be skipped.
    TimedRoutine Scene(float seconds) {
        SkippableScene skippable(world());
        log.push_back("scene@" + Now());
        co_await WaitSeconds(seconds);
        log.push_back("over@" + Now());
    }
    void Ping() { log.push_back("ping@" + Now()); }
    void UseTarget() {
        log.push_back("step1");
        target->SetActive(false);
        log.push_back("step2");
    }
    std::string Now() const { return std::to_string(static_cast<int>(time().time * 10 + 0.5)); }

    static void Describe(TypeBuilder<Stepper>& t) {
        t.Field("target", &Stepper::target);
        t.Method("Ping", &Stepper::Ping);
        t.Method("UseTarget", &Stepper::UseTarget);
    }
};

// Registration happens in the constructor of a namespace-scope object, so the type is in the
// registry before a test looks up its methods by name.
struct Registered {
    Registered() { TypeRegistry::Instance().Register<Stepper>("Stepper"); }
} registered;

}  // namespace

TEST(Routines, WaitGameTimeAndStopOnDeactivation) {
    World w;
    auto& n = w.CreateNode("n");
    auto& s = n.AddComponent<Stepper>();
    s.StartRoutine(s.Steps());
    EXPECT_EQ(s.log, (std::vector<std::string>{"a@0"}));  // runs to its first wait at once
    w.RunSeconds(1.0f);
    EXPECT_EQ(s.log.back(), "b@10");
    w.Frame(kFrame);
    EXPECT_EQ(s.log.back(), "c");
    n.SetActive(false);
    // Three seconds outlast the routine's remaining 2 s wait, here and again after reactivation,
    // so a routine that was merely suspended would have logged "d" by the end.
    w.RunSeconds(3.0f);
    n.SetActive(true);
    w.RunSeconds(3.0f);
    EXPECT_EQ(s.log.back(), "c");  // stopped for good by the deactivation
}

TEST(Routines, StandStillAtTimeScaleZero) {
    World w;
    auto& s = w.CreateNode("n").AddComponent<Stepper>();
    s.StartRoutine(s.Steps());
    w.time().timeScale = 0;
    // Unscaled, 5 s would cover both waits of the routine (1 s and 2 s); the log keeps its single
    // "a@0" entry because game time has not moved.
    w.RunSeconds(5.0f);
    EXPECT_EQ(s.log.size(), 1u);
    w.time().timeScale = 1;
    w.RunSeconds(1.0f);
    EXPECT_EQ(s.log.back(), "b@10");
}

TEST(Routines, EndWithOwnerDestruction) {
    World w;
    auto& n = w.CreateNode("n");
    auto& s = n.AddComponent<Stepper>();
    s.StartRoutine(s.Steps());
    n.Destroy();
    w.RunSeconds(4.0f);  // under the sanitizer build, a resumed dead routine would be a use after free
    EXPECT_EQ(w.Find("n"), nullptr);
}

// A skip plays the rest of the scene out at the end of the frame that asked, in whole frames of game
// time (so it ends where watching would have) while real time stands; with nothing to skip, behind a
// cover (time scale 0) or for a scene that never ends, it does nothing, or stops after a minute.
TEST(Routines, ASkipPlaysTheSceneOutInGameTimeAtOnce) {
    World w;
    auto& s = w.CreateNode("n").AddComponent<Stepper>();
    w.RequestSkip();
    EXPECT_FALSE(w.skippable());
    s.StartRoutine(s.Scene(3));
    ASSERT_TRUE(w.skippable());
    w.RunSeconds(0.5f);
    w.time().timeScale = 0;
    w.RequestSkip();
    w.Frame(kFrame);
    EXPECT_EQ(s.log.back(), "scene@0");  // the level stands still behind a cover
    w.time().timeScale = 1;
    const double real = w.time().unscaledTime;
    w.RequestSkip();
    w.Frame(kFrame);
    EXPECT_EQ(s.log.back(), "over@30");
    EXPECT_FALSE(w.skippable());
    EXPECT_NEAR(w.time().time, 3.0, 1.5 * kFrame);
    EXPECT_NEAR(w.time().unscaledTime - real, kFrame, 1e-6);

    s.StartRoutine(s.Scene(1e6f));
    w.RequestSkip();
    w.Frame(kFrame);
    EXPECT_NEAR(w.time().time, 3.0 + 60.0, 0.1);
    EXPECT_TRUE(w.skippable());
}

TEST(DelayedCalls, FollowGameTimeOnceAndRepeating) {
    World w;
    auto& s = w.CreateNode("n").AddComponent<Stepper>();
    s.Invoke("Ping", 0.5f);
    s.InvokeRepeating("Ping", 1.0f, 1.0f);
    EXPECT_TRUE(s.IsInvoking("Ping"));
    w.time().timeScale = 0;
    w.RunSeconds(2.0f);
    EXPECT_TRUE(s.log.empty());
    w.time().timeScale = 1;
    // The repeating call first fires after 1 s and then each second. The extra 0.01 s keeps the
    // call due at exactly 3.0 s inside the run, whatever rounding the summed frame times carry.
    w.RunSeconds(3.01f);
    EXPECT_EQ(s.log, (std::vector<std::string>{"ping@5", "ping@10", "ping@20", "ping@30"}));
    s.CancelInvoke("Ping");
    w.RunSeconds(2.0f);
    EXPECT_EQ(s.log.size(), 4u);
}

TEST(MissingReference, HandlerEndsAtTheStepWithOneDiagnostic) {
    World w;
    LogCapture cap{w};
    auto& s = w.CreateNode("holder").AddComponent<Stepper>();
    SceneEvent ev;
    ev.AddBinding({Ref<Component>(s), TypeRegistry::Instance().Find("Stepper")->FindMethod("UseTarget"), {}, "holder:Stepper.UseTarget"});
    bool second = false;
    ev.AddListener([&] { second = true; });
    ev.Invoke();
    // The second invoke stops at the same step, so "step1" is logged twice, but the diagnostic
    // count checked below stays at one.
    ev.Invoke();
    EXPECT_EQ(s.log, (std::vector<std::string>{"step1", "step1"}));
    EXPECT_TRUE(second);  // the next callback still ran
    ASSERT_EQ(cap.diagnostics().size(), 1u);
    EXPECT_NE(cap.diagnostics()[0].find("Stepper.target"), std::string::npos);
    EXPECT_NE(cap.diagnostics()[0].find("holder"), std::string::npos);

    s.StartRoutine(s.NeedsTarget());
    w.RunSeconds(0.5f);
    EXPECT_EQ(s.log.back(), "before");
}

TEST(Tweens, DefaultEasingMidpointYoyoAndCompletionOnInactiveNode) {
    World w;
    auto& n = w.CreateNode("n");
    w.tweens().LocalMove(n, {10, 0, 0}, 1.0f);
    w.RunSeconds(0.5f);
    // Out-quad at t = 0.5 is 0.75.
    EXPECT_NEAR(n.localPosition().x, 7.5f, 0.05f);
    // The run now totals 1.1 s for a 1 s tween, so the value must stop exactly at the target
    // instead of overshooting.
    w.RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(n.localPosition().x, 10.0f);

    // Endless yoyo: back at the start after two passes, at the end after three, still running.
    auto& y = w.CreateNode("y");
    w.tweens().ScaleY(y, 3.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    w.RunSeconds(2.0f);
    EXPECT_NEAR(y.localScale().y, 1.0f, 0.02f);
    w.RunSeconds(1.0f);
    EXPECT_NEAR(y.localScale().y, 3.0f, 0.02f);
    // The finished LocalMove tween has already left the list; the endless yoyo is the one still
    // counted, and Kill reports how many it removed.
    EXPECT_EQ(w.tweens().Count(), 1);
    EXPECT_EQ(w.tweens().Kill(y), 1);

    // Tweens run on inactive nodes; the completion action sees the final value.
    auto& hidden = w.CreateNode("hidden");
    hidden.SetActive(false);
    // A start value outside the range of reported angles, so an action that never ran cannot pass
    // for a result.
    float seen = -1;
    w.tweens().LocalRotate(hidden, {0, 270, 0}, 0.5f).OnComplete([&] { seen = hidden.localEulerAngles().y; });
    // Half the time at out-quad covers 0.75 of the way: 0 - 0.75 * 90 reads as 292.5, while the
    // long way round would be at 202.5 and fail the check below.
    w.RunSeconds(0.25f);
    // Shortest way from 0 to 270 goes through 315.
    EXPECT_GT(hidden.localEulerAngles().y, 270.0f);
    w.RunSeconds(0.5f);
    EXPECT_NEAR(seen, 270.0f, 0.05f);

    // A tween dies safely with its node.
    auto& doomed = w.CreateNode("doomed");
    w.tweens().Move(doomed, {0, 5, 0}, 1.0f);
    doomed.Destroy();
    w.RunSeconds(1.5f);
    EXPECT_EQ(w.tweens().Count(), 0);
}

TEST(Tweens, StandStillAtTimeScaleZero) {
    World w;
    auto& n = w.CreateNode("n");
    w.tweens().LocalMoveAxis(n, 1, 4.0f, 1.0f);
    w.time().timeScale = 0;
    w.RunSeconds(2.0f);
    EXPECT_FLOAT_EQ(n.localPosition().y, 0.0f);
}
