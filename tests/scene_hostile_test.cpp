// Scene and prefab files are outside input (a mod, a download, a hand edit): numbers out of range,
// deep nesting, sizes meant to exhaust memory, links out of the content root, and huge values must
// each be refused with the usual file/pointer message, and never reach the components.
#include <gtest/gtest.h>

#include <fstream>

#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/physics/ParticleEmitter.h"
#include "platform/scene/AnimationDriver.h"
#include "platform/scene/SceneLoader.h"
#include "tests/TestUtil.h"

using namespace ws;

namespace {

// `item` `n` times, comma-separated.
std::string Repeat(const std::string& item, size_t n) {
    std::string out;
    // Two extra characters an item leave room for the ", " between them: 200000 times the nine
    // characters of "[0, 0, 0]" reserves 2200000 bytes once, so the long list is built without
    // regrowing.
    out.reserve((item.size() + 2) * n);
    // The separator goes before every item but the first, as JSON allows no trailing comma; an `n`
    // of 0 gives an empty string.
    for (size_t i = 0; i < n; ++i) out += (i ? ", " : "") + item;
    return out;
}

// Each test gets its own world and an empty content root on disk. Scene text goes in through
// Refusal, or by way of files that Write leaves for the loader to find, and the tests then match
// the message that comes back.
class HostileScene : public ::testing::Test {
protected:
    void SetUp() override {
        // This runs again for each test in the same process, so registering must bear being
        // repeated.
        RegisterGameTypes();
        world_.services().SetContentRoot(dir_.path());
        // An ofstream does not create missing directories, so without these two the files the
        // tests write would silently not exist.
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "prefabs");
    }
    // The stream is a temporary: it is closed, and its text flushed, when the statement ends, so a
    // loader called next reads the whole file.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
    // Fails the test, but goes on, if the text is accepted. Only the first 200 characters are
    // reported, since some of these texts run to megabytes. The name "t.json" is the one
    // HugeValuesGiveShortMessages looks for in the messages.
    std::string Refusal(const std::string& text) {
        std::string error;
        EXPECT_FALSE(SceneFiles::PrepareText(world_, text, "t.json", &error)) << text.substr(0, 200);
        return error;
    }
    // `fields` is pasted between the braces as raw JSON, so callers pass bare pairs such as
    // "linkMass": 3e38. Quoting and commas are the caller's job.
    static std::string Component(const std::string& type, const std::string& fields) {
        return R"({"nodes": [{"name": "A", "components": [{"type": ")" + type + R"(", "fields": {)" + fields + "}}]}]}";
    }

    // Declared before the world, so it is destroyed after it: the world never outlives the object
    // that holds its content root.
    wstest::TempDir dir_;
    World world_;
};

TEST_F(HostileScene, NumbersMustBeFiniteInTheirFieldsTypeAndIntegersNameTheirRealReason) {
    struct Case {
        std::string json, error;
    };
    const std::string anim = R"({"nodes": [{"name": "A", "components": [{"type": "AnimationDriver", "animation":
        {"states": [{"name": "S", "length": LEN, "tracks": [{"node": ".", "property": "position",
        "keys": [[0, [0, 0, 0]], [1, [1, 1, 1]]]}]}]}}]}]})";
    // Takes the template by value, so `anim` keeps its LEN mark for another use. A template
    // without the mark would make replace throw, as find would return npos.
    auto with = [&](std::string s, const std::string& len) { return s.replace(s.find("LEN"), 3, len); };
    // 1e39, 3.5e38 and 1e300 fit a double but pass the largest float, about 3.4e38, and twenty
    // nines pass even 64 bits. 2147483647 and 3e38 do fit an int and a float, so only the field's
    // own limit can refuse them, hence the different wording.
    const Case cases[] = {
        {with(anim, "1e39"), "/animation/states/0/length (node A): number out of range"},
        {Component("ParticleEmitter", R"("speed": 1, "rate": 3.5e38)"), "/fields/rate (node A): number out of range"},
        {R"({"nodes": [{"name": "A", "position": [0, 1e300, 0]}]})", "/nodes/0/position/1 (node A): number out of range"},
        {R"({"nodes": [{"name": "A", "layer": 99999999999999999999}]})", "/nodes/0/layer (node A): integer out of range"},
        {Component("ParticleEmitter", R"("maxParticles": 2147483647)"), "/fields/maxParticles (node A): 2147483647 is past the limit"},
        {Component("RopeSim", R"("minLinkCount": 2147483647)"), "/fields/minLinkCount (node A): 2147483647 is past the limit"},
        // Finite values a rope cannot be built from (its bodies' poses would be NaN, or parked far off).
        {Component("RopeSim", R"("linkMass": 3e38)"), "/fields/linkMass (node A): 3e+38 is past the limit of this field (0.001 to 10000)"},
        {Component("RopeSim", R"("linkLength": 3e38)"), "/fields/linkLength (node A): 3e+38 is past the limit of this field (0.01 to 10)"},
        {Component("RopeSim", R"("linkLength": 1e20)"), "/fields/linkLength (node A): 1e+20 is past the limit"},
        // Lists have a length; a vehicle a handful of wheels.
        {Component("DriveController", R"("wheelPositions": [)" + Repeat("[0, 0, 0]", 200000) + "]"),
         "/fields/wheelPositions (node A): a list of 200000 elements; DriveController.wheelPositions takes at most 16"},
        {Component("ObjectiveLine", R"("stageEnd": [)" + Repeat("1", 1001) + "]"), "a list of 1001 elements; ObjectiveLine.stageEnd takes at most 1000"},
        // A model is a content path, as sounds and images are.
        {Component("MeshRenderer", R"("model": "/etc/passwd")"), "/fields/model (node A): content path \"/etc/passwd\" is absolute"},
        {Component("MeshRenderer", R"("model": "../../dev/zero")"), "/fields/model (node A): content path \"../../dev/zero\" has a \"..\" part"},
    };
    for (const Case& c : cases) {
        const std::string error = Refusal(c.json);
        // A substring is enough, so a case may give just the end of the pointer or leave out the
        // allowed range.
        EXPECT_NE(error.find(c.error), std::string::npos) << "wanted: " << c.error << "\n   got: " << error;
    }
}

TEST_F(HostileScene, HugeValuesGiveShortMessages) {
    const std::string digits(100000, '9');
    const std::string key(100000, 'k');
    // The three texts put the bulk in different places: a number, a field name, and a malformed
    // number ended by a stray x.
    for (const std::string& json : {R"({"nodes": [{"name": "A", "layer": )" + digits + "}]}",
                                    R"({"nodes": [{"name": "A", ")" + key + R"(": 1}]})",
                                    R"({"nodes": [{"name": "A", "layer": 1)" + digits + "x}]}"}) {
        const std::string error = Refusal(json);
        // With 100000 characters of input, a message under 600 cannot be quoting the value whole.
        EXPECT_LT(error.size(), 600u) << error.substr(0, 600);
        EXPECT_NE(error.find("t.json"), std::string::npos) << error;
    }
    EXPECT_NE(Refusal(R"({"nodes": [{"name": "A", "layer": )" + digits + "}]}").find("a number too large to read"), std::string::npos);
}

TEST_F(HostileScene, DeepNestingIsRefusedWithoutOverflowingTheStack) {
    std::string deep;
    // Each level opens an object and an array, so the text nests about 20000 JSON levels; the
    // second loop closes them in the same order.
    for (int i = 0; i < 10000; ++i) deep += R"({"name": "N", "children": [)";
    deep += R"({"name": "Leaf"})";
    for (int i = 0; i < 10000; ++i) deep += "]}";
    EXPECT_NE(Refusal(R"({"nodes": [)" + deep + "]}").find("nested more than"), std::string::npos);
    // Below the JSON limit but past the node limit, through prefabs that nest (and one read before).
    auto chain = [](const std::string& leaf) {
        std::string nodes;
        // Sixty nodes around a leaf make 61 levels, under the limit of 100 for one file. With
        // Deep.json in place of Deeper.json's leaf, the levels add up to about 121.
        for (int i = 0; i < 60; ++i) nodes += R"({"name": "N", "children": [)";
        nodes += leaf;
        for (int i = 0; i < 60; ++i) nodes += "]}";
        return nodes;
    };
    Write("prefabs/Deep.json", chain(R"({"name": "Leaf"})"));
    Write("prefabs/Deeper.json", chain(R"({"prefab": "prefabs/Deep.json"})"));
    // Deep.json is first used near the top, where it fits, so its depth has to be counted again at
    // the place where Deeper.json uses it.
    const std::string error = Refusal(R"({"nodes": [{"prefab": "prefabs/Deep.json", "name": "First"},
        {"prefab": "prefabs/Deeper.json"}]})");
    EXPECT_NE(error.find("nodes nested more than 100 deep"), std::string::npos) << error;
}

TEST_F(HostileScene, PrefabsThatMultiplyAreRefusedAtTheNodeLimit) {
    // Nine small files asking for 10^8 nodes in all.
    Write("prefabs/P0.json", R"({"name": "Leaf"})");
    // Each level holds ten of the one below, so the totals run 1, 11, 111 and so on; P5 alone
    // already comes to 111111 nodes. The nesting is only nine deep, which keeps the depth limit
    // out of it.
    for (int level = 1; level <= 8; ++level) {
        std::string kids;
        for (int i = 0; i < 10; ++i)
            kids += std::string(i ? ", " : "") + R"({"prefab": "prefabs/P)" + std::to_string(level - 1) + R"(.json", "name": "C)" +
                    std::to_string(i) + "\"}";
        Write("prefabs/P" + std::to_string(level) + ".json", R"({"name": "P", "children": [)" + kids + "]}");
    }
    const std::string error = Refusal(R"({"nodes": [{"prefab": "prefabs/P8.json"}]})");
    EXPECT_NE(error.find("more than 100000 nodes"), std::string::npos) << error;
}

TEST_F(HostileScene, ASceneFileLinkedFromOutsideTheContentRootIsRefused) {
    wstest::TempDir outside;
    // The target is a plain scene with nothing else to object to, so only where it lies can get it
    // refused.
    std::ofstream(outside / "Evil.json") << R"({"nodes": [{"name": "A"}]})";
    std::filesystem::create_symlink(outside / "Evil.json", dir_ / "scenes" / "Evil.json");
    std::string error;
    EXPECT_FALSE(SceneFiles::Prepare(world_, "Evil", &error));
    EXPECT_NE(error.find("leads outside the content root"), std::string::npos) << error;
    // A file too large to be a scene is refused before it is read.
    std::ofstream(dir_ / "scenes" / "Big.json") << std::string(17u << 20, ' ');
    // 17u << 20 is 17825792 bytes of spaces. `error` is reused, but the text sought next differs
    // from the link's message, so a leftover could not pass for it.
    EXPECT_FALSE(SceneFiles::Prepare(world_, "Big", &error));
    EXPECT_NE(error.find("larger than a scene file may be"), std::string::npos) << error;
}

TEST_F(HostileScene, TheAnimationDriverAndTheEmitterTakeAnyValueThatReachesThem) {
    // The values are set on the components directly, without the loader and its range checks, so
    // the components have to cope by themselves.
    SceneNode& n = world_.CreateNode("A");
    auto data = std::make_shared<AnimationData>();
    AnimState s;
    s.name = "S";
    s.length = std::numeric_limits<float>::infinity();
    s.loop = true;
    AnimTrack t;
    t.property = AnimProperty::Position;
    t.keys = {{0, {0, 0, 0}}, {1, {1, 1, 1}}};
    s.tracks.push_back(t);
    data->states.push_back(s);
    auto& driver = n.AddComponent<AnimationDriver>();
    driver.SetData(data);
    // An infinite speed over an infinite looping length invites inf - inf or a remainder of inf,
    // both NaN, which would then spread into the node's position.
    driver.speed = std::numeric_limits<float>::infinity();
    auto& emitter = n.AddComponent<ParticleEmitter>();
    emitter.rate = std::numeric_limits<float>::infinity();
    emitter.emitting = true;
    world_.RunFrames(5, wstest::kFrame);
    const Vec3 p = n.localPosition();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LE(emitter.particleCount(), emitter.maxParticles);
    // Every ordered comparison with NaN is false, so a cap that holds for infinity may still let
    // NaN through; it is tried on the emitter that has already run.
    emitter.rate = std::nanf("");
    world_.RunFrames(2, wstest::kFrame);
    EXPECT_LE(emitter.particleCount(), emitter.maxParticles);
}

}  // namespace
