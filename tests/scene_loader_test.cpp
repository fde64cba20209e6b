/*
 * These tests write small scene and prefab files into a temporary content root, load them, and
 * compare the resulting nodes, fields, references and event bindings with the JSON. Refused input
 * goes through SceneFiles::PrepareText or Prepare, and the checks look for the place and reason in
 * the message. Probe components registered in SetUp supply fields of many kinds and record the
 * calls made on them, so a test can see both what the loader stored and when. Later tests cover
 * prefab instances, scene changes and the rules for content paths.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Content.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "tests/TestUtil.h"

using namespace ws;
using wstest::kFrame;

namespace {

enum class Mood { Calm, Angry };

// A component with one field of every kind, and bindable methods that record their calls.
class LoadProbe : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec3 offset{};
    Color tint{};
    Mood mood = Mood::Calm;
    KeyCode key;
    LayerMask mask;
    Ref<SceneNode> target;
    Ref<UiButton> button;
    Ref<Component> anything;
    std::vector<Ref<SceneNode>> targets;
    std::vector<int> numbers;
    SceneEvent onFire;
    SoundClip clip;
    ImageRef icon;

    std::vector<std::string> calls;
    // Starts at -1 to tell three cases apart: -1 if OnCreate did not run, 0 if it ran before the
    // fields were set, and the value from the file if it ran after.
    int createdWithCount = -1;
    void OnCreate() override { createdWithCount = count; }
    void Ping() { calls.push_back("Ping"); }
    // The parameter types of Add and Say decide which "arg" a binding may carry: an integer for
    // Add, a string for Say, and none for Ping.
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    void Say(std::string s) { calls.push_back("Say " + s); }

    // Lists what scene files may name. The order counts, because error messages list the fields
    // and methods in it and the tests expect "flag, count" and "Ping, Add, Say".
    static void Describe(TypeBuilder<LoadProbe>& t) {
        t.Field("flag", &LoadProbe::flag);
        t.Field("count", &LoadProbe::count);
        t.Field("speed", &LoadProbe::speed);
        t.Field("label", &LoadProbe::label);
        t.Field("offset", &LoadProbe::offset);
        t.Field("tint", &LoadProbe::tint);
        // Scene files give an enum by name, so each name is paired with its number here. The
        // numbers must match the order of the enumerators in Mood.
        t.Field("mood", &LoadProbe::mood, {{"Calm", 0}, {"Angry", 1}});
        t.Field("key", &LoadProbe::key);
        t.Field("mask", &LoadProbe::mask);
        t.Field("target", &LoadProbe::target);
        t.Field("button", &LoadProbe::button);
        t.Field("anything", &LoadProbe::anything);
        t.Field("targets", &LoadProbe::targets);
        t.Field("numbers", &LoadProbe::numbers);
        t.Field("onFire", &LoadProbe::onFire);
        t.Field("clip", &LoadProbe::clip);
        t.Field("icon", &LoadProbe::icon);
        t.Method("Ping", &LoadProbe::Ping);
        t.Method("Add", &LoadProbe::Add);
        t.Method("Say", &LoadProbe::Say);
    }
};

// Empty on purpose: only the inheritance between this type and DerivedProbe matters to the
// reference tests.
class BaseProbe : public Component {};
class DerivedProbe : public BaseProbe {};
// One reference to the base type and one to the derived type, to show that a derived component
// suits both while a plain BaseProbe suits only the first.
class RefsProbe : public Component {
public:
    Ref<BaseProbe> base;
    Ref<DerivedProbe> derived;
    static void Describe(TypeBuilder<RefsProbe>& t) {
        t.Field("base", &RefsProbe::base);
        t.Field("derived", &RefsProbe::derived);
    }
};

// Combines a temporary content root with a world set up for loading scenes by name, which the
// tests need for LoadSceneNow and RequestSceneLoad.
class SceneFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        // The strings are the names used for "type" in the JSON and quoted in the error messages.
        // SetUp runs before each test and the registry is shared, so registering the same name
        // again has to be accepted.
        TypeRegistry::Instance().Register<LoadProbe>("LoadProbe");
        TypeRegistry::Instance().Register<BaseProbe>("BaseProbe");
        TypeRegistry::Instance().Register<DerivedProbe>("DerivedProbe");
        TypeRegistry::Instance().Register<RefsProbe>("RefsProbe");
        world_.services().SetContentRoot(dir_.path());
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "prefabs");
        SceneFiles::Install(world_);
    }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a loader opens the file.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(dir_ / rel) << text;
    }
    // Expects the text to be refused and returns the message. The whole text is printed if it is
    // accepted, which is fine for the short inputs used here.
    std::string LoadError(const std::string& text) {
        std::string error;
        EXPECT_FALSE(SceneFiles::PrepareText(world_, text, "t.json", &error)) << text;
        return error;
    }

    // The world is destroyed before this directory object, because members are destroyed in
    // reverse order of declaration.
    wstest::TempDir dir_;
    World world_;
};

TEST_F(SceneFilesTest, MalformedFilesGiveErrorsNamingFilePlaceAndExpectation) {
    struct Case {
        const char* json;
        const char* error;  // a part of the message
    };
    // Each case pairs an input with a part of its message, often leaving out the file name at the
    // front. Values that are wrong in themselves are reported with "(node A)" after the pointer,
    // while references that lead to no node, or to a node without the wanted component, have no
    // such part. In the case with nodes A and B, the short position on A comes first, yet the
    // message must still include the bad scale on B.
    const Case cases[] = {
        {R"({"nodes": [ {"name": "A",} ]})", "t.json: invalid JSON at line 1"},
        {R"({"nodes": [], "nodes": []})", "t.json: /: the key \"nodes\" appears twice"},
        {R"({"nodes": [{"name": "A", "tag": "x", "tag": "y"}]})", "/nodes/0: the key \"tag\" appears twice"},
        {R"({"roots": []})", "t.json: /roots: unknown key \"roots\""},
        {R"({"nodes": {}})", "/nodes: expected a list of nodes, found an object"},
        {R"({"nodes": [{"tag": "Player"}]})", "/nodes/0: a node needs a \"name\""},
        {R"({"nodes": [{"name": "A/B"}]})", "/nodes/0/name: a node name is not empty and has no '/'"},
        {R"({"nodes": [{"name": "A", "colour": 1}]})", "/nodes/0/colour (node A): unknown key \"colour\""},
        {R"({"nodes": [{"name": "A"}, {"name": "A"}]})", "/nodes/1: a second node named \"A\" among the roots"},
        {R"({"nodes": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]}]})",
         "/nodes/0/children/1 (node A): a second node named \"B\" under the same parent"},
        {R"({"nodes": [{"name": "A", "layer": 40}]})", "/nodes/0/layer (node A): a layer is 0 to 31"},
        {R"({"nodes": [{"name": "A", "position": [1, 2]}, {"name": "B", "scale": [1, "x", 3]}]})",
         "/nodes/1/scale/1 (node B): expected a number, found a string"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "/nodes/0/components/0/type (node A): unknown component type \"Nope\""},
        {R"({"nodes": [{"name": "A", "components": [{"type": "LoadProbe", "fields": {"cnt": 1}}]}]})",
         "/nodes/0/components/0/fields/cnt (node A): LoadProbe has no field \"cnt\" (its fields: flag, count"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "LoadProbe", "fields": {"count": 1.5}}]}]})",
         "/fields/count (node A): expected an integer, found a number with a fraction"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "LoadProbe", "fields": {"flag": 1}}]}]})",
         "/fields/flag (node A): expected true or false, found an integer"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "LoadProbe", "fields": {"mood": "Happy"}}]}]})",
         "/fields/mood (node A): \"Happy\" is not one of Calm, Angry"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "LoadProbe", "fields": {"key": "Hyper"}}]}]})",
         "/fields/key (node A): \"Hyper\" is not a key name"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "LoadProbe", "fields": {"numbers": 3}}]}]})",
         "/fields/numbers (node A): expected a list of int, found an integer"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "LoadProbe", "fields": {"target": "A/Missing"}}]}]})",
         "/nodes/0/components/0/fields/target: no node at path \"A/Missing\""},
        {R"({"nodes": [{"name": "A", "components": [{"type": "LoadProbe", "fields": {"button": "A"}}]}]})",
         "/fields/button: node \"A\" has no UiButton"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "LoadProbe", "fields":
             {"button": {"node": "A", "type": "UiImage"}}}, {"type": "UiImage"}]}]})",
         "/fields/button/type (node A): this field wants a UiButton, and UiImage is not one"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "LoadProbe", "fields":
             {"onFire": [{"node": "A", "type": "LoadProbe", "method": "Pong"}]}}]}]})",
         "/fields/onFire/0/method (node A): LoadProbe has no bindable method \"Pong\" (it has: Ping, Add, Say)"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "LoadProbe", "fields":
             {"onFire": [{"node": "A", "type": "LoadProbe", "method": "Add", "arg": "two"}]}}]}]})",
         "/fields/onFire/0/arg (node A): expected an integer, found a string"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "LoadProbe", "fields":
             {"onFire": [{"node": "A", "type": "LoadProbe", "method": "Ping", "arg": 1}]}}]}]})",
         "/fields/onFire/0/arg (node A): Ping takes no argument"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "LoadProbe", "fields":
             {"onFire": [{"node": "B", "type": "LoadProbe", "method": "Ping"}]}}]}]})",
         "/fields/onFire/0/node: no node at path \"B\""},
        {R"({"nodes": [{"name": "A", "components": [{"type": "LoadProbe", "fields": {"clip": "/etc/passwd"}}]}]})",
         "/fields/clip (node A): content path \"/etc/passwd\" is absolute"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "LoadProbe", "fields": {"icon": "images/../../x.png"}}]}]})",
         "/fields/icon (node A): content path \"images/../../x.png\" has a \"..\" part"},
        {R"({"nodes": [{"prefab": "prefabs/none.json"}]})", "/nodes/0/prefab: prefab \"prefabs/none.json\" cannot be read"},
        {R"({"nodes": [{"prefab": "../outside.json"}]})", "/nodes/0/prefab: content path \"../outside.json\" has a \"..\" part"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "AnimationDriver", "animation":
             {"states": [{"name": "S", "length": 1, "tracks": [{"node": "Nope", "property": "position",
             "keys": [[0, [0, 0, 0]]]}]}]}}]}]})",
         "/animation/states/0/tracks/0/node: no node \"Nope\" below the animated node"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "AnimationDriver", "animation":
             {"parameters": ["Open"], "states": [{"name": "S"}], "transitions": [{"to": "S", "when": {"Opn": true}}]}}]}]})",
         "/animation (node A): transition to \"S\" tests \"Opn\", which is not a parameter"},
    };
    // The expectations are not fatal, so one wrong message does not hide the results of the
    // remaining cases.
    for (const Case& c : cases) {
        std::string error = LoadError(c.json);
        EXPECT_NE(error.find(c.error), std::string::npos) << "wanted: " << c.error << "\n   got: " << error;
    }
}

TEST_F(SceneFilesTest, FieldsOfEveryKindAreFilledBeforeCreationAndReferencesResolve) {
    // Root's fields refer to Root/Child, which appears only later in the file, so references can
    // be resolved only once all the nodes are known. The scene also uses both forms of component
    // reference: a plain path, and an object that names the node and the type.
    Write("scenes/Kinds.json", R"({"nodes": [
      {"name": "Root", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "LoadProbe", "fields": {
          "flag": true, "count": 7, "speed": 2.5, "label": "hi", "offset": [1, 0, -1], "tint": "#ff000080",
          "mood": "Angry", "key": "RightShift", "mask": [0, 4], "target": "Root/Child",
          "button": "Root/Child", "anything": {"node": "Root/Child", "type": "UiButton"},
          "targets": ["Root", "Root/Child", null], "numbers": [1, 2, 3],
          "onFire": [{"node": "Root", "type": "LoadProbe", "method": "Add", "arg": 2},
                     {"node": "Root", "type": "LoadProbe", "method": "Say", "arg": "go"},
                     {"node": "Root", "type": "LoadProbe", "method": "Ping"}],
          "clip": "sounds/none.wav", "icon": ""}}],
       "children": [{"name": "Child", "active": false, "components": [{"type": "UiButton", "enabled": false}]}]}
    ]})");
    // The scene is given by its bare name; the folder and the extension are added by the loader,
    // giving scenes/Kinds.json.
    ASSERT_TRUE(world_.LoadSceneNow("Kinds")) << SceneFiles::LastError(world_);
    SceneNode* root = world_.Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), 3);
    EXPECT_TRUE(NearlyEqual(root->localPosition(), {1, 2, 3}));
    EXPECT_TRUE(NearlyEqual(root->localEulerAngles(), {0, 90, 0}));
    auto* p = root->GetComponent<LoadProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->createdWithCount, 7);  // fields were set before the component heard of its creation
    EXPECT_TRUE(p->flag);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "hi");
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->mood, Mood::Angry);
    EXPECT_EQ(p->key, 303);
    // The list [0, 4] names layers, and each sets its own bit: 1 << 0 plus 1 << 4 is 0x11.
    EXPECT_EQ(p->mask.bits, 0x11u);
    // Child is written with "active": false, so it needs the lookup that includes inactive nodes.
    SceneNode* child = world_.FindIncludingInactive("Root/Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(p->target.get(), child);
    // The file gives only a path here. The component is chosen by the field's type, UiButton.
    EXPECT_EQ(p->button.get(), child->GetComponent<UiButton>());
    EXPECT_FALSE(p->button->enabled());
    // This field is a reference to any Component, so its type tells nothing about which one is
    // meant; the file names UiButton explicitly.
    EXPECT_EQ(p->anything.get(), child->GetComponent<UiButton>());
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[0].get(), root);
    // A null in the list keeps its place as an empty reference, which is why the size is 3 and not
    // 2.
    EXPECT_EQ(p->targets[2].get(), nullptr);
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    // The test writes no such sound file and the scene still loads, so loading the field does not
    // depend on the file being there.
    EXPECT_EQ(p->clip.path, "sounds/none.wav");
    // The bindings invoke in order, with their arguments.
    p->onFire.Invoke();
    EXPECT_EQ(p->calls, (std::vector<std::string>{"Add 2", "Say go", "Ping"}));
    ASSERT_EQ(p->onFire.bindings().size(), 3u);
    // The description names the target's path, its type and the method, without the argument.
    EXPECT_EQ(p->onFire.bindings()[0].description, "Root:LoadProbe.Add");
}

// Covers both ways to write a component reference, since a plain path fails because nothing
// suitable is on the node, and an explicit type fails because the type itself does not fit.
TEST_F(SceneFilesTest, ComponentReferencesAcceptDerivedTypesOnly) {
    std::string error;
    // D also carries a LoadProbe, placed before the DerivedProbe. The plain path "D" must pass
    // over it and find the component that is a BaseProbe.
    ASSERT_TRUE(SceneFiles::LoadText(world_, R"({"nodes": [
      {"name": "D", "components": [{"type": "LoadProbe"}, {"type": "DerivedProbe"}]},
      {"name": "R", "components": [{"type": "RefsProbe", "fields": {"base": "D", "derived": {"node": "D", "type": "DerivedProbe"}}}]}
    ]})", "refs.json", &error)) << error;
    auto* r = world_.Find("R")->GetComponent<RefsProbe>();
    EXPECT_EQ(r->base.get(), world_.Find("D")->GetComponent<DerivedProbe>());
    // Both fields lead to the same object; the derived pointer converts to the base type for the
    // comparison.
    EXPECT_EQ(r->derived.get(), r->base.get());
    // B has a BaseProbe only. A base object does not satisfy a field for the derived type, so the
    // node is reported as having none.
    error = LoadError(R"({"nodes": [{"name": "B", "components": [{"type": "BaseProbe"},
        {"type": "RefsProbe", "fields": {"derived": "B"}}]}]})");
    EXPECT_NE(error.find("/fields/derived: node \"B\" has no DerivedProbe"), std::string::npos) << error;
    // The named component does exist on B, but the type is checked against the field, so the
    // message is about the type and not about the node.
    error = LoadError(R"({"nodes": [{"name": "B", "components": [{"type": "BaseProbe"},
        {"type": "RefsProbe", "fields": {"derived": {"node": "B", "type": "BaseProbe"}}}]}]})");
    EXPECT_NE(error.find("this field wants a DerivedProbe, and BaseProbe is not one"), std::string::npos) << error;
}

TEST_F(SceneFilesTest, PrefabInstancesTakeOverridesAndKeepTheirOwnReferencesInside) {
    // References inside the prefab start with the prefab's own root name, Crate, although the
    // instances will be called CrateA and CrateB. Loading has to map that name to the root of each
    // instance.
    Write("prefabs/Crate.json", R"({"name": "Crate", "position": [0, 1, 0],
      "components": [{"type": "LoadProbe", "fields": {"count": 1, "target": "Crate/Lid",
         "onFire": [{"node": "Crate/Lid", "type": "LoadProbe", "method": "Ping"}]}}],
      "children": [{"name": "Lid", "components": [{"type": "LoadProbe", "fields": {"label": "lid"}}]}]})");
    // Override keys are paths below the instance's root, with "." for the root itself. CrateB
    // changes only count on its root, so target and onFire must still come from the prefab. User,
    // outside the instances, refers to the lid by the instance's name in the scene.
    Write("scenes/Yard.json", R"({"nodes": [
      {"prefab": "prefabs/Crate.json", "name": "CrateA"},
      {"prefab": "prefabs/Crate.json", "name": "CrateB", "position": [5, 0, 0],
       "overrides": {".": {"components": [{"type": "LoadProbe", "fields": {"count": 9}}]},
                     "Lid": {"active": false, "components": [{"type": "LoadProbe", "fields": {"label": "open"}}]}},
       "children": [{"name": "Extra"}]},
      {"name": "User", "components": [{"type": "LoadProbe", "fields": {"target": "CrateB/Lid"}}]}
    ]})");
    ASSERT_TRUE(world_.LoadSceneNow("Yard")) << SceneFiles::LastError(world_);
    SceneNode* a = world_.Find("CrateA");
    SceneNode* b = world_.Find("CrateB");
    ASSERT_TRUE(a && b);
    auto* pa = a->GetComponent<LoadProbe>();
    auto* pb = b->GetComponent<LoadProbe>();
    EXPECT_EQ(pa->count, 1);
    EXPECT_EQ(pb->count, 9);
    // CrateA gives no position and keeps the prefab's; CrateB's own value replaces it.
    EXPECT_TRUE(NearlyEqual(a->localPosition(), {0, 1, 0}));
    EXPECT_TRUE(NearlyEqual(b->localPosition(), {5, 0, 0}));
    SceneNode* lidA = world_.Find("CrateA/Lid");
    // CrateB's lid was switched off by its override, so an ordinary lookup would not serve here.
    SceneNode* lidB = world_.FindIncludingInactive("CrateB/Lid");
    ASSERT_TRUE(lidA && lidB);
    EXPECT_FALSE(lidB->activeSelf());
    EXPECT_EQ(lidA->GetComponent<LoadProbe>()->label, "lid");
    EXPECT_EQ(lidB->GetComponent<LoadProbe>()->label, "open");
    // References written in the prefab point inside each instance.
    EXPECT_EQ(pa->target.get(), lidA);
    EXPECT_EQ(pb->target.get(), lidB);
    // The binding was written once in the prefab. It must call the lid of CrateB only, and it does
    // so although that lid is inactive.
    pb->onFire.Invoke();
    EXPECT_EQ(lidB->GetComponent<LoadProbe>()->calls, (std::vector<std::string>{"Ping"}));
    EXPECT_TRUE(lidA->GetComponent<LoadProbe>()->calls.empty());
    // Children listed on the instance are added next to those of the prefab.
    EXPECT_NE(world_.Find("CrateB/Extra"), nullptr);
    EXPECT_EQ(world_.Find("User")->GetComponent<LoadProbe>()->target.get(), lidB);

    // Code can place an instance at run time, under a parent of its choosing.
    std::string why;
    // No name is given, so the new node takes the name Crate from the prefab. It can share that
    // name with other instances' source because its parent here is User.
    SceneNode* c = SceneFiles::Instantiate(world_, "prefabs/Crate.json", world_.Find("User"), &why);
    ASSERT_NE(c, nullptr) << why;
    EXPECT_EQ(c->Path(), "User/Crate");
    // The prefab's reference is resolved under the new parent too, so it leads to the lid of this
    // instance and not to that of CrateA or CrateB.
    EXPECT_EQ(c->GetComponent<LoadProbe>()->target.get(), world_.Find("User/Crate/Lid"));
    // A refused path gives a null result and a reason in why; callers must check the pointer
    // before using it.
    EXPECT_EQ(SceneFiles::Instantiate(world_, "prefabs/../x.json", nullptr, &why), nullptr);
    EXPECT_NE(why.find("has a \"..\" part"), std::string::npos) << why;

    // Errors inside an instance name the prefab file; a prefab that contains itself is refused.
    std::string error = LoadError(R"({"nodes": [{"prefab": "prefabs/Crate.json", "overrides": {"Lud": {}}}]})");
    // The instance has no name of its own, so the message uses Crate, the name from the prefab.
    // The override is refused rather than ignored, which brings a misspelt key to light.
    EXPECT_NE(error.find("/nodes/0/overrides/Lud (node Crate): the prefab has no node \"Lud\""), std::string::npos) << error;
    Write("prefabs/Loop.json", R"({"name": "L", "children": [{"prefab": "prefabs/Loop.json"}]})");
    error = LoadError(R"({"nodes": [{"prefab": "prefabs/Loop.json"}]})");
    // The message points into the prefab file, where the repeated reference stands, and not to the
    // scene's /nodes/0.
    EXPECT_NE(error.find("prefabs/Loop.json: /children/0/prefab: prefab \"prefabs/Loop.json\" contains itself"),
              std::string::npos) << error;
    Write("prefabs/Bad.json", R"({"name": "B", "components": [{"type": "LoadProbe", "fields": {"target": "B/X"}}]})");
    error = LoadError(R"({"nodes": [{"prefab": "prefabs/Bad.json"}]})");
    // The pointer begins at /components because a prefab file holds one node directly, without a
    // "nodes" list around it.
    EXPECT_NE(error.find("prefabs/Bad.json: /components/0/fields/target: no node at path \"B/X\""), std::string::npos) << error;
}

TEST_F(SceneFilesTest, AFailedLoadLeavesTheCurrentSceneAndNamesAreCheckedBeforeAnyFile) {
    Write("scenes/Good.json", R"({"nodes": [{"name": "Keep", "components": [{"type": "LoadProbe"}]}]})");
    // Valid JSON with a known component type; only the reference fails. That is found late in the
    // checks, so this tests that the old scene is still in place by then.
    Write("scenes/Broken.json", R"({"nodes": [{"name": "X", "components": [{"type": "LoadProbe",
        "fields": {"target": "Nowhere"}}]}]})");
    ASSERT_TRUE(world_.LoadSceneNow("Good"));
    // Taken before the failed load, so that components left behind by a half-built scene would
    // show in the later comparison.
    long long before = world_.componentCount();
    EXPECT_FALSE(world_.LoadSceneNow("Broken"));
    EXPECT_NE(SceneFiles::LastError(world_).find("no node at path \"Nowhere\""), std::string::npos);
    EXPECT_NE(world_.Find("Keep"), nullptr);
    EXPECT_EQ(world_.Find("X"), nullptr);
    EXPECT_EQ(world_.componentCount(), before);
    // The name of the current scene must not change either, or it would disagree with the nodes
    // still loaded.
    EXPECT_EQ(world_.currentScene(), "Good");

    // Good.json exists, so "Good.json" and "scenes/Good" are refused for their form and not
    // because nothing is there. A scene name is a plain name, without folders, an extension or
    // spaces.
    for (std::string bad : {"../Good", "Good.json", "", "scenes/Good", "Go od", "/tmp/x"}) {
        std::string error;
        EXPECT_FALSE(SceneFiles::Prepare(world_, bad, &error)) << bad;
        EXPECT_NE(error.find("is not a plain name"), std::string::npos) << bad << ": " << error;
    }
    std::string error;
    // This name has a valid form, so it gets past that check and is reported as an unknown scene
    // instead.
    EXPECT_FALSE(SceneFiles::Prepare(world_, "Missing", &error));
    EXPECT_NE(error.find("unknown scene \"Missing\""), std::string::npos) << error;

    // Requested loads happen at the end of the frame; a node kept across scenes survives and can be
    // referred to by the next scene.
    world_.Find("Keep")->KeepAcrossScenes();
    // Next.json does not define Keep. The path and the binding can resolve only against the node
    // carried over from the scene before.
    Write("scenes/Next.json", R"({"nodes": [{"name": "N", "components": [{"type": "LoadProbe",
        "fields": {"target": "Keep", "onFire": [{"node": "Keep", "type": "LoadProbe", "method": "Ping"}]}}]}]})");
    world_.RequestSceneLoad("Next");
    // The request alone changes nothing; the new node appears only after the next frame has run.
    EXPECT_EQ(world_.Find("N"), nullptr);
    world_.Frame(kFrame);
    ASSERT_NE(world_.Find("N"), nullptr);
    EXPECT_EQ(world_.Find("N")->GetComponent<LoadProbe>()->target.get(), world_.Find("Keep"));
    world_.Find("N")->GetComponent<LoadProbe>()->onFire.Invoke();
    // The kept probe is the original one with its record of calls still empty until now, so
    // exactly one entry proves that the new scene's binding reached it.
    EXPECT_EQ(world_.Find("Keep")->GetComponent<LoadProbe>()->calls.size(), 1u);
}

// Needs no world or registered types, since Content::Resolve works from a root directory and a
// relative path.
TEST(ContentPaths, StayUnderTheRootThroughSymbolicLinks) {
    wstest::TempDir root, outside;
    std::filesystem::create_directories(root / "sounds");
    std::ofstream(outside / "secret.wav") << "x";
    // The link is inside the root but its target is not. The path used below has no ".." and is
    // not absolute, so its text alone gives no reason to refuse it.
    std::filesystem::create_directory_symlink(outside.path(), root / "sounds" / "link");
    std::string why;
    // The file a.wav is not created, so resolving a path does not require that the file exists.
    EXPECT_TRUE(Content::Resolve(root.path(), "sounds/a.wav", &why).has_value()) << why;
    EXPECT_FALSE(Content::Resolve(root.path(), "sounds/link/secret.wav", &why).has_value());
    EXPECT_NE(why.find("leads outside the content root"), std::string::npos) << why;
    // The C++ literal holds a single backslash. Paths use forward slashes only, so this form is
    // refused and not treated as a folder and a file.
    EXPECT_FALSE(Content::Resolve(root.path(), "sounds\\a.wav", &why).has_value());
    EXPECT_FALSE(Content::Resolve(root.path(), "", &why).has_value());
}

}  // namespace
