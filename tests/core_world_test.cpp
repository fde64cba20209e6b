#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "tests/TestUtil.h"

using namespace ws;
using wstest::kFrame;

namespace {

std::vector<std::string> g_calls;

// Records every lifecycle call it receives, prefixed with its node's name.
class Probe : public Component {
public:
    std::string Id() const { return node().name(); }
    void OnCreate() override { g_calls.push_back(Id() + ".create"); }
    void OnEnable() override { g_calls.push_back(Id() + ".enable"); }
    void OnDisable() override { g_calls.push_back(Id() + ".disable"); }
    void OnStart() override { g_calls.push_back(Id() + ".start"); }
    void OnFrame() override { g_calls.push_back(Id() + ".frame"); if (onFrame) onFrame(); }
    void OnLateFrame() override { g_calls.push_back(Id() + ".late"); }
    void OnPhysicsStep() override { g_calls.push_back(Id() + ".physics"); }
    void OnDestroy() override { g_calls.push_back(Id() + ".destroy"); }
    std::function<void()> onFrame;
};

class FrameOnly : public Component {
public:
    void OnFrame() override {}
};

std::vector<std::string> Take() { return std::exchange(g_calls, {}); }

}  // namespace

TEST(Lifecycle, OrderOverFramesWithActivationAndDestructionMidFrame) {
    World w;
    w.time().fixedDeltaTime = 1.0f / 60.0f;  // one physics step per frame keeps the record short
    auto& a = w.CreateNode("a");
    auto& b = w.CreateNode("b");
    b.SetActive(false);
    auto& pa = a.AddComponent<Probe>();
    b.AddComponent<Probe>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.create", "a.enable"}));  // b is inactive: nothing yet

    // Frame 1: a starts before any of its other per-frame calls; during its frame call it activates b
    // and marks itself for destruction.
    pa.onFrame = [&] {
        b.SetActive(true);
        a.Destroy();
        pa.onFrame = nullptr;
    };
    w.Frame(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.start", "a.physics", "a.frame", "b.create", "b.enable",
                                                "a.disable", "a.destroy"}));
    // a's late call did not run: destruction marked mid-frame stops its callbacks at once, and it is freed
    // at the end of the frame.
    EXPECT_EQ(w.Find("a"), nullptr);

    // Frame 2: b, activated mid-frame, starts now and then gets its calls.
    w.Frame(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.start", "b.physics", "b.frame", "b.late"}));

    // Deactivating and reactivating: disable/enable only; no second create or start.
    b.SetActive(false);
    b.SetActive(true);
    w.Frame(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.disable", "b.enable", "b.physics", "b.frame", "b.late"}));
}

TEST(Lifecycle, ParentDeactivationDisablesChildrenAndStartWaitsForEnable) {
    World w;
    auto& root = w.CreateNode("root");
    auto& kid = w.CreateNode("kid", &root);
    auto& p = kid.AddComponent<Probe>();
    p.SetEnabled(false);
    Take();
    w.Frame(kFrame);
    EXPECT_TRUE(Take().empty());  // disabled: never started
    p.SetEnabled(true);
    root.SetActive(false);
    EXPECT_FALSE(kid.activeInHierarchy());
    EXPECT_TRUE(kid.activeSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"kid.enable", "kid.disable"}));
    w.Frame(kFrame);
    EXPECT_TRUE(Take().empty());
    root.SetActive(true);
    w.Frame(kFrame);
    auto calls = Take();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "kid.enable");
    EXPECT_EQ(calls[1], "kid.start");
}

TEST(Lifecycle, AnInertWorldsComponentsComeOnAndGoOffWithoutAnyCallback) {
    World w;
    w.SetInert();
    w.BeginLoadBatch();  // as a scene is built into it
    auto& root = w.CreateNode("root");
    auto& kid = w.CreateNode("kid", &root);
    auto& p = kid.AddComponent<Probe>();
    auto& off = kid.AddComponent<Probe>();
    off.SetEnabled(false);
    w.EndLoadBatch();
    EXPECT_TRUE(p.IsActiveAndEnabled());  // on, as far as a renderer asks
    EXPECT_FALSE(off.IsActiveAndEnabled());
    root.SetActive(false);
    EXPECT_FALSE(p.IsActiveAndEnabled());
    root.SetActive(true);
    off.SetEnabled(true);
    EXPECT_TRUE(p.IsActiveAndEnabled());
    EXPECT_TRUE(off.IsActiveAndEnabled());
    EXPECT_TRUE(Take().empty());
}

TEST(Lifecycle, OnlyOverridersAreVisited) {
    EXPECT_EQ(CallbackMaskOf<FrameOnly>(), kOnFrame);
    EXPECT_EQ(CallbackMaskOf<Probe>() & (kOnFrame | kOnLateFrame | kOnPhysicsStep), kOnFrame | kOnLateFrame | kOnPhysicsStep);
    EXPECT_EQ(CallbackMaskOf<Probe>() & kOnGui, 0u);
}

TEST(Time, PhysicsStepsFollowScaledTimeAndStopAtScaleZero) {
    World w;
    int steps = 0;
    struct Counter : Component {
        int* n;
        void OnPhysicsStep() override { ++*n; }
    };
    w.CreateNode("c").AddComponent<Counter>().n = &steps;
    w.RunSeconds(1.0f);
    EXPECT_NEAR(steps, 50, 1);  // 0.02 s steps
    steps = 0;
    w.time().timeScale = 0;
    w.RunSeconds(1.0f);
    EXPECT_EQ(steps, 0);
    w.time().timeScale = 0.5f;
    w.RunSeconds(1.0f);
    EXPECT_NEAR(steps, 25, 1);
    // A long frame is capped at the maximum frame time.
    w.time().timeScale = 1;
    w.Frame(5.0f);
    EXPECT_NEAR(w.time().unscaledDeltaTime, 1.0f / 3.0f, 1e-6);
}

TEST(Find, ActiveOnlyByNameOrPathAndFirstOfType) {
    World w;
    auto& scene = w.CreateNode("Scene");
    auto& panel = w.CreateNode("Panel", &scene);
    auto& play = w.CreateNode("Play", &panel);
    play.AddComponent<FrameOnly>();
    EXPECT_EQ(w.Find("Play"), &play);
    EXPECT_EQ(w.Find("Scene/Panel/Play"), &play);
    EXPECT_EQ(w.Find("Scene/Nope"), nullptr);
    EXPECT_NE(w.FindFirst<FrameOnly>(), nullptr);
    panel.SetActive(false);
    EXPECT_EQ(w.Find("Play"), nullptr);
    EXPECT_EQ(w.FindIncludingInactive("Scene/Panel/Play"), &play);
    EXPECT_EQ(w.FindFirst<FrameOnly>(), nullptr);
}

namespace {
class Control : public Component {};
class Stick : public Control {};
class Pedal : public Control {};
}  // namespace

TEST(Find, AllOfABaseTypeInCreationOrderAcrossItsDerivedTypes) {
    World w;
    auto& a = w.CreateNode("a").AddComponent<Stick>();
    w.CreateNode("x").AddComponent<FrameOnly>();
    auto& b = w.CreateNode("b").AddComponent<Pedal>();
    auto& c = w.CreateNode("c").AddComponent<Stick>();
    auto& d = w.CreateNode("d").AddComponent<Control>();
    EXPECT_EQ(w.FindAll<Control>(), (std::vector<Control*>{&a, &b, &c, &d}));
    EXPECT_EQ(w.FindAll<Stick>(), (std::vector<Stick*>{&a, &c}));
    EXPECT_EQ(w.FindFirst<Pedal>(), &b);
    // Disabled, inactive and destroyed components are left out; a type whose last one went is
    // found again when one is added.
    a.SetEnabled(false);
    c.node().SetActive(false);
    w.Destroy(b.node());
    w.Frame(kFrame);
    EXPECT_EQ(w.FindAll<Control>(), (std::vector<Control*>{&d}));
    EXPECT_EQ(w.FindFirst<Pedal>(), nullptr);
    auto& e = w.CreateNode("e").AddComponent<Pedal>();
    EXPECT_EQ(w.FindFirst<Control>(), &d);
    EXPECT_EQ(w.FindAll<Control>(), (std::vector<Control*>{&d, &e}));
}

TEST(SceneNode, TagLayerAndTransforms) {
    World w;
    auto& parent = w.CreateNode("parent");
    auto& child = w.CreateNode("child", &parent);
    EXPECT_EQ(child.tag(), "Untagged");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // The child's local forward offset, scaled by 2 and turned right, lands at x = 12.
    EXPECT_TRUE(NearlyEqual(child.position(), {12, 0, 0}, 1e-4f));
    EXPECT_TRUE(NearlyEqual(child.forward(), Vec3::Right(), 1e-4f));
    EXPECT_TRUE(NearlyEqual(parent.InverseTransformPoint(child.position()), {0, 0, 1}, 1e-4f));

    // Re-parenting keeps or drops the world pose.
    child.SetParent(nullptr, true);
    EXPECT_TRUE(NearlyEqual(child.position(), {12, 0, 0}, 1e-4f));
    EXPECT_TRUE(NearlyEqual(child.lossyScale(), {2, 2, 2}, 1e-4f));
    child.SetParent(&parent, false);
    EXPECT_TRUE(NearlyEqual(child.localPosition(), {12, 0, 0}, 1e-4f));

    // Turning and moving along its own axes.
    auto& n = w.CreateNode("n");
    n.Rotate({0, 90, 0});
    n.Translate({0, 0, 5});
    EXPECT_TRUE(NearlyEqual(n.position(), {5, 0, 0}, 1e-4f));
    n.LookAt({5, 0, -10});
    EXPECT_TRUE(NearlyEqual(n.forward(), Vec3::Back(), 1e-4f));
    // A node cannot go under its own descendant.
    child.SetParent(&parent);
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
}

// World poses are cached: every change above a node (a local move, turn or scale of any ancestor, or
// a new parent) shows in it at the next read, and its pose version moves exactly when it may have.
TEST(SceneNode, CachedWorldPoseFollowsEveryChangeAboveIt) {
    World w;
    auto& a = w.CreateNode("a");
    auto& b = w.CreateNode("b", &a);
    auto& c = w.CreateNode("c", &b);
    c.SetLocalPosition({0, 0, 1});
    auto expect = [&](Vec3 at, const char* after) {
        EXPECT_TRUE(NearlyEqual(c.position(), at, 1e-4f)) << after << ": got (" << c.position().x << ", "
                                                         << c.position().y << ", " << c.position().z << ")";
    };
    expect({0, 0, 1}, "start");
    const auto still = c.poseVersion();
    (void)c.position();
    EXPECT_EQ(c.poseVersion(), still) << "reading does not move the version";

    a.SetLocalPosition({5, 0, 0});
    expect({5, 0, 1}, "the grandparent moved");
    EXPECT_NE(c.poseVersion(), still);
    b.SetLocalEulerAngles({0, 90, 0});
    expect({6, 0, 0}, "the parent turned");
    a.SetLocalScale({2, 2, 2});
    expect({7, 0, 0}, "the grandparent grew");
    // Two changes before a read show both.
    a.SetLocalPosition({0, 0, 0});
    b.SetLocalPosition({0, 1, 0});
    expect({2, 2, 0}, "two changes, one read");
    auto& d = w.CreateNode("d");
    d.SetLocalPosition({0, 0, 100});
    c.SetParent(&d, false);
    expect({0, 0, 101}, "a new parent");
    d.SetPosition({0, 0, -100});
    expect({0, 0, -99}, "the new parent moved");
    a.SetLocalPosition({50, 0, 0});
    expect({0, 0, -99}, "the old grandparent moved");
}

TEST(SceneNode, DestroyedNodeRefsReadEmptyAndKeptNodesSurviveSceneLoads) {
    World w;
    w.SetSceneLoader([](const std::string& name) -> World::SceneBuild {
        if (name != "Next") return {};
        return [](World& world) { world.BeginScene("Next"); world.CreateNode("fresh"); return true; };
    });
    auto& kept = w.CreateNode("music");
    kept.KeepAcrossScenes();
    auto& gone = w.CreateNode("old");
    Ref<SceneNode> ref(gone);
    w.RequestSceneLoad("Next");
    EXPECT_TRUE(ref);  // loading happens at the end of the frame
    w.Frame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_NE(w.Find("music"), nullptr);
    EXPECT_NE(w.Find("fresh"), nullptr);
    EXPECT_EQ(w.currentScene(), "Next");
    // An unknown scene leaves the current one in place.
    w.RequestSceneLoad("Nowhere");
    w.Frame(kFrame);
    EXPECT_NE(w.Find("fresh"), nullptr);
}
