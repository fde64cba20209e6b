// The window's parts that need no display: meshes, model files, input maps, on-screen controls,
// cameras and sound sources in a headless world.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sys/stat.h>

#include "platform/Registration.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveModels.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/OnScreenHoldButton.h"
#include "platform/ui/OnScreenKeyButton.h"
#include "platform/ui/OnScreenPedal.h"
#include "platform/ui/OnScreenSteering.h"
#include "platform/ui/UiButton.h"
#include "platform/window/InputMaps.h"
#include "tests/TestUtil.h"

using namespace ws;
using wstest::kFrame;

// ---------------------------------------------------------------- meshes

TEST(PrimitiveMeshes, SizesMatchTheDocumentedUnitShapes) {
    // One row gives a shape and the bounds its mesh must have. They are those of a unit cube about
    // the origin, save for the capsule, which is 2 tall (y from -1 to 1), and the plane, which has
    // no height and lies at y = 0.
    struct Case { PrimitiveMesh kind; Vec3 min, max; };
    const Case cases[] = {
        {PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveMesh::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveMesh::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        {PrimitiveMesh::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveMesh::Wedge, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        MeshData m = MakePrimitive(c.kind);
        EXPECT_TRUE(NearlyEqual(m.boundsMin, c.min, 1e-3f));
        EXPECT_TRUE(NearlyEqual(m.boundsMax, c.max, 1e-3f));
        // These are ASSERTs because the triangle loop below reads indices t, t + 1 and t + 2 and
        // uses them to index the vertices. A count that is no multiple of 3, or an index past the
        // vertices, would make that loop read out of range.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (auto i : m.indices) ASSERT_LT(i, m.vertices.size());
        for (auto& v : m.vertices) ASSERT_NEAR(v.normal.Magnitude(), 1.0f, 1e-3f);
        // The plane has no thickness, so it must be drawn from both sides; the closed shapes show
        // one side and rely on back faces being dropped.
        EXPECT_EQ(m.twoSided, c.kind == PrimitiveMesh::Plane);
        // Normals point outward: from the shape's centre toward the surface (the plane faces up).
        // Every triangle winds the same way round its normal, since back faces are not drawn: a
        // cap or a face wound the other way would vanish from view.
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const MeshVertex& a = m.vertices[m.indices[t]];
            // The cross product of two edges is perpendicular to the triangle, and its sign
            // depends on the order of the corners. Swapping two indices turns it round, which is
            // how a backward winding shows up against the stored normal.
            const Vec3 face = Cross(m.vertices[m.indices[t + 1]].position - a.position, m.vertices[m.indices[t + 2]].position - a.position);
            // A triangle with next to no area gives a cross product near zero, whose direction
            // means nothing, so its winding is not judged.
            if (face.Magnitude() > 1e-6f) {
                ASSERT_GT(Dot(face, a.normal), 0.0f) << "triangle " << t / 3 << " winds backwards";
            }
            // The plane's centroids lie at y = 0, so their dot product with an upward normal is 0
            // and would pass either way up. The normal is therefore tested directly and the
            // outward test below is skipped.
            if (c.kind == PrimitiveMesh::Plane) { EXPECT_GT(a.normal.y, 0.99f); continue; }
            // The shapes are centred on the origin, so the centroid itself points outward. On the
            // box's +x side it has x = 0.5 and the normal is (1, 0, 0), a dot product of 0.5; a
            // normal turned inward would give -0.5. A centroid close to the centre has no useful
            // direction and is left out.
            Vec3 centroid = (a.position + m.vertices[m.indices[t + 1]].position + m.vertices[m.indices[t + 2]].position) / 3;
            if (centroid.Magnitude() > 0.05f) {
                ASSERT_GE(Dot(a.normal, centroid), -1e-3f);
            }
        }
    }
}

namespace {
// Turns 3 bytes at a time into 4 characters of 6 bits, so the buffer can sit inside the JSON as a
// data URI. The triangle's 42 bytes make 14 full groups, which is 56 characters without padding;
// empty input gives an empty string.
std::string Base64(const std::vector<unsigned char>& d) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < d.size(); i += 3) {
        // Packs up to three bytes into 24 bits, first byte highest. The size tests keep a short
        // last group from reading past the end and put zeros in its place. A lone 'M' (0x4D) gives
        // 0x4D0000, whose upper two groups of six are 19 and 16, so the result is "TQ==".
        unsigned v = d[i] << 16 | (i + 1 < d.size() ? d[i + 1] << 8 : 0) | (i + 2 < d.size() ? d[i + 2] : 0);
        out += k[(v >> 18) & 63];
        out += k[(v >> 12) & 63];
        out += i + 1 < d.size() ? k[(v >> 6) & 63] : '=';
        out += i + 2 < d.size() ? k[v & 63] : '=';
    }
    return out;
}
// One triangle (0,0,1) (1,0,1) (0,1,1), moved by a node translation of (0, 0, 2) and coloured red.
std::string TriangleGltf(int badIndex = -1, const std::string& uri = "") {
    // The order and sizes here must agree with the JSON below: nine floats of position take bytes
    // 0 to 35, three 16-bit indices take bytes 36 to 41, and byteLength is 42. A change to either
    // has to be made in both bufferViews and both accessors.
    std::vector<unsigned char> buf;
    auto f32 = [&](float f) { unsigned char b[4]; std::memcpy(b, &f, 4); buf.insert(buf.end(), b, b + 4); };
    for (float f : {0.f, 0.f, 1.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1.f}) f32(f);
    // With the default of -1 the last index is 2 and the triangle is valid. A value of 0 or more
    // replaces it, so 7 points past the three vertices while the rest of the file stays right.
    std::uint16_t idx[3] = {0, 1, static_cast<std::uint16_t>(badIndex >= 0 ? badIndex : 2)};
    // Glues on the two bytes of an index low byte first, the order glTF prescribes.
    for (auto i : idx) { buf.push_back(static_cast<unsigned char>(i & 0xff)); buf.push_back(static_cast<unsigned char>(i >> 8)); }
    // Without a uri the buffer travels inside the file. With one, the bytes built above are left
    // out and the loader has to resolve the given path. The text goes into the JSON unescaped, so
    // it must hold no quote or backslash.
    std::string u = uri.empty() ? "data:application/octet-stream;base64," + Base64(buf) : uri;
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
      "nodes":[{"mesh":0,"translation":[0,0,2]}],
      "meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1,"material":0}]}],
      "materials":[{"pbrMetallicRoughness":{"baseColorFactor":[1,0,0,1]}}],
      "buffers":[{"byteLength":42,"uri":")" + u + R"("}],
      "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],
      "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},
                   {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})";
}
// Binary mode keeps the bytes as given. The stream is a temporary that closes at the end of the
// statement, so the file is complete when the next line loads it, and an earlier file of that name
// is replaced.
void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
}  // namespace

TEST(GltfModels, LoadsPlacedMirroredAndColouredTrianglesAndRejectsBadFiles) {
    wstest::TempDir dir;
    Write(dir / "tri.gltf", TriangleGltf());
    MeshData m;
    std::string error;
    ASSERT_TRUE(LoadGltf((dir / "tri.gltf").string(), m, &error)) << error;
    ASSERT_EQ(m.vertices.size(), 3u);
    ASSERT_EQ(m.indices.size(), 3u);
    // The first vertex has z = 1: the translation makes it 3 and the mirror -3. Mirroring before
    // translating would give -1 + 2 = 1, so the check also fixes the order of the two steps.
    EXPECT_TRUE(NearlyEqual(m.vertices[0].position, {0, 0, -3})) << "translated by 2 along glTF z, then z mirrored";
    // The file has no vertex colour attribute, so this red can come only from the material's
    // baseColorFactor.
    EXPECT_EQ(m.vertices[1].color, (Color{1, 0, 0, 1}));

    struct Bad { const char* name; std::string text; const char* says; };
    const Bad bad[] = {
        {"notjson.gltf", "{ nope", "malformed"},
        {"index.gltf", TriangleGltf(7), "index points past"},
        {"escape.gltf", TriangleGltf(-1, "../secret.bin"), "outside the model's directory"},
        {"nobuffer.gltf", TriangleGltf(-1, "missing.bin"), "cannot open buffer"},
    };
    // The same error string serves each row. A message left over from the row before would not
    // pass, since it names a different file.
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        Write(dir / b.name, b.text);
        EXPECT_FALSE(LoadGltf((dir / b.name).string(), m, &error));
        EXPECT_NE(error.find(b.name), std::string::npos) << error;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
    EXPECT_FALSE(LoadGltf((dir / "absent.gltf").string(), m, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

// A model file is outside input: every number that indexes, counts, places or colours is checked
// before it is used, and each hostile file is refused by name without reading past a buffer,
// converting a float that does not fit, recursing without end or allocating without limit.
TEST(GltfModels, HostileFilesAreRefusedNamingWhatIsWrong) {
    // Replaces the first match, so a pattern must be long enough to hit the right place: "count":3
    // with "VEC3" picks the position accessor and not the index one. A pattern that is not found
    // fails the test, as the unchanged text would be a valid model and the row would test nothing.
    auto edit = [](std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::string tri = TriangleGltf();
    // The bufferView of the positions, spelled exactly as TriangleGltf writes it, because edit
    // searches for it as text.
    const std::string view0 = R"({"buffer":0,"byteOffset":0,"byteLength":36})";
    struct Bad { const char* name; std::string text; const char* says; };
    // Several values sit just past a limit. 1e39 is a valid double but beyond the largest float,
    // about 3.4e38. A count of 4 needs 4 x 12 = 48 bytes where the buffer has 42. 4294967295 would
    // become -1 if squeezed into a signed 32-bit integer, and with a single mesh the largest index
    // is 0.
    const Bad bad[] = {
        {"short-translation", edit(tri, "\"translation\":[0,0,2]", "\"translation\":[0]"), "node 0 \"translation\" must be a list of 3 numbers"},
        {"short-matrix", edit(tri, "\"translation\":[0,0,2]", "\"matrix\":[1,0,0]"), "node 0 \"matrix\" must be a list of 16 numbers"},
        {"huge-scale", edit(tri, "\"translation\":[0,0,2]", "\"scale\":[1e39,1,1]"), "\"scale\" must be a list of 3 finite numbers"},
        {"short-colour", edit(tri, "[1,0,0,1]", "[1]"), "\"baseColorFactor\" must be a list of 4 numbers"},
        {"negative-offset", edit(tri, view0, R"({"buffer":0,"byteOffset":-12,"byteLength":36})"), "\"byteOffset\" must be a whole number of 0 or more"},
        {"negative-stride", edit(tri, view0, R"({"buffer":0,"byteLength":36,"byteStride":-12})"), "\"byteStride\" must be a whole number of 0 or more"},
        {"zero-stride", edit(tri, view0, R"({"buffer":0,"byteLength":36,"byteStride":0})"), "has a stride shorter than accessor 0's elements"},
        {"huge-count", edit(edit(tri, view0, R"({"buffer":0,"byteLength":36,"byteStride":12})"), "\"count\":3,\"type\":\"VEC3\"", "\"count\":200000000,\"type\":\"VEC3\""),
         "accessor 0 \"count\" is 200000000, past the largest allowed"},
        {"long-count", edit(tri, "\"count\":3,\"type\":\"VEC3\"", "\"count\":4,\"type\":\"VEC3\""), "accessor 0 reads past the end of its buffer"},
        {"float-index", edit(tri, "\"indices\":1", "\"indices\":-1.0"), "an accessor index must be a whole number of 0 or more"},
        {"big-index", edit(tri, "\"mesh\":0", "\"mesh\":4.29e9"), "node 0 \"mesh\" must be a whole number"},
        {"far-index", edit(tri, "\"mesh\":0", "\"mesh\":4294967295"), "node 0 \"mesh\" is 4294967295, past the largest allowed, 0"},
        // A node that is its own child was walked 100,000 times (all its accessors read again each time)
        // before the walk gave up, some seconds of load; found by the glTF reader's fuzz target.
        {"own-child", edit(tri, "\"translation\":[0,0,2]", "\"translation\":[0,0,2],\"children\":[0]"),
         "node 0 is reached twice: the node hierarchy must be a tree"},
        {"deep", "{\"nodes\":" + std::string(100000, '[') + std::string(100000, ']') + "}", "nested more than 100 deep"},
    };
    wstest::TempDir dir;
    MeshData m;
    std::string error;
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        Write(dir / (std::string(b.name) + ".gltf"), b.text);
        EXPECT_FALSE(LoadGltf((dir / (std::string(b.name) + ".gltf")).string(), m, &error));
        EXPECT_NE(error.find(b.name), std::string::npos) << error;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
    // What is no file is never read: a device, a FIFO.
    ASSERT_EQ(::mkfifo((dir / "fifo.gltf").c_str(), 0644), 0);
    // Reading /dev/zero has no end, and opening a FIFO that has no writer blocks by default. A
    // loader that did not look at the kind of file before reading would hang the test here instead
    // of failing it.
    for (const std::string& path : {std::string("/dev/zero"), (dir / "fifo.gltf").string()}) {
        EXPECT_FALSE(LoadGltf(path, m, &error));
        EXPECT_NE(error.find("not a readable file"), std::string::npos) << error;
    }
}

// A model named in a scene is a content path: outside the content root nothing is opened.
TEST(GltfModels, AModelIsAContentPath) {
    // The root holds one good model, and loading it first shows that the root and the lookup work,
    // so the refusals that follow are due to the paths.
    wstest::TempDir root;
    std::filesystem::create_directories(root / "models");
    Write(root / "models" / "tri.gltf", TriangleGltf());
    MeshData m;
    std::string error;
    EXPECT_TRUE(LoadModel(root.path(), "models/tri.gltf", m, &error)) << error;
    // Three ways out of the root: an absolute path, one that climbs at once, and one that enters
    // models and then climbs two levels, ending one above the root. The message must quote the
    // path as the scene gave it.
    for (const char* path : {"/etc/passwd", "../../dev/zero", "models/../../x.gltf"}) {
        EXPECT_FALSE(LoadModel(root.path(), path, m, &error)) << path;
        EXPECT_NE(error.find("content path \"" + std::string(path) + "\""), std::string::npos) << error;
    }
}

// ---------------------------------------------------------------- input maps

TEST(InputMaps, TheShippedKeyboardMapDefinesDrivingAndEveryMachineAxis) {
    KeyboardMap k;
    std::string error;
    ASSERT_TRUE(k.Load(std::string(WORKSITE_SOURCE_CONTENT) + "/input/keyboard.json", &error)) << error;
    // The names are looked up as text, so they have to match the map file letter for letter,
    // unusual spellings included.
    for (const char* axis : {"Vertical", "Horizontal", "ExcvatorBody", "ExcvatorArm", "ExcvatorForeArm", "ExcvatorHand",
                             "BulldozerArm", "BulldozerHand", "Mixture", "bodycontroll", "LBowRotation", "ArmEx", "PalletHand",
                             "Lifter", "Bucket", "Slide", "upperArm", "LowerArm", "Hand"}) {
        SCOPED_TRACE(axis);
        // Checked before the entry is read, because indexing a map with a name it lacks would add
        // an empty entry.
        ASSERT_TRUE(k.axes.count(axis));
        EXPECT_FALSE(k.axes[axis].positive.empty());
        EXPECT_FALSE(k.axes[axis].negative.empty());
    }
    // Value takes the set of keys held, so no keyboard is needed. A direction may have several
    // keys, such as W and the arrows, and an axis the map does not define reads 0 instead of
    // failing.
    EXPECT_EQ(k.Value("Vertical", {Key::W}), 1.0f);
    EXPECT_EQ(k.Value("Vertical", {Key::DownArrow}), -1.0f);
    EXPECT_EQ(k.Value("Vertical", {Key::W, Key::S}), 0.0f) << "both directions held cancel";
    EXPECT_EQ(k.Value("Horizontal", {Key::LeftArrow}), -1.0f);
    EXPECT_EQ(k.Value("Horizontal", {Key::D}), 1.0f);
    EXPECT_EQ(k.Value("Nothing", {Key::W}), 0.0f);

    GamepadMap g;
    ASSERT_TRUE(g.Load(std::string(WORKSITE_SOURCE_CONTENT) + "/input/gamepad.json", &error)) << error;
    // GamepadMap asks for its input through two functions, one giving the position of a named
    // stick or trigger and one telling whether a named button is held. These stand in for a
    // controller: none holds no button, and stick(v) puts v on the right stick's y and leaves the
    // rest at 0.
    auto none = [](const std::string&) { return false; };
    auto stick = [](float v) { return [v](const std::string& a) { return a == "righty" ? v : 0.0f; }; };
    // A machine axis is switched, not proportional: 0.9 gives 1, -0.6 gives -1 and 0.3 gives 0, so
    // the switching point lies between 0.3 and 0.6. Steering on the left stick passes its value
    // through, 0.6 staying 0.6, once it is outside the dead zone.
    EXPECT_EQ(g.Value("ExcvatorArm", stick(0.9f), none), 1.0f) << "machine axes get exactly full deflection";
    EXPECT_EQ(g.Value("ExcvatorArm", stick(-0.6f), none), -1.0f);
    EXPECT_EQ(g.Value("ExcvatorArm", stick(0.3f), none), 0.0f);
    EXPECT_EQ(g.Value("Horizontal", [](const std::string& a) { return a == "leftx" ? 0.1f : 0.0f; }, none), 0.0f) << "dead zone";
    EXPECT_NEAR(g.Value("Horizontal", [](const std::string& a) { return a == "leftx" ? 0.6f : 0.0f; }, none), 0.6f, 1e-6f);
    // A button can drive an axis as well as a stick can, and it gives full deflection too.
    EXPECT_EQ(g.Value("ExcvatorHand", stick(0), [](const std::string& b) { return b == "rightshoulder"; }), 1.0f);
    EXPECT_EQ(g.HeldKeys([](const std::string& b) { return b == "a"; }), std::set<int>{Key::Space});

    // The tractor's layers: the right stick lifts the loader, and with the left shoulder held moves
    // the backhoe's boom instead; a button's keys follow the layer too.
    auto shifted = [](const std::string& b) { return b == "leftshoulder"; };
    // The same stick reading is put through both layers. In each, one of the two axes must read 1
    // and the other 0; if both answered, a single push would move the loader and the boom
    // together.
    EXPECT_EQ(g.Value("Lifter", stick(0.9f), none), 1.0f);
    EXPECT_EQ(g.Value("upperArm", stick(0.9f), none), 0.0f);
    EXPECT_EQ(g.Value("Lifter", stick(0.9f), shifted), 0.0f);
    EXPECT_EQ(g.Value("upperArm", stick(0.9f), shifted), 1.0f);
    EXPECT_EQ(g.Value("Vertical", [](const std::string& a) { return a == "righttrigger" ? 1.0f : 0.0f; }, shifted), 1.0f)
        << "driving works in both layers";
    EXPECT_EQ(g.HeldKeys([](const std::string& b) { return b == "x"; }), std::set<int>{Key::C});
    EXPECT_EQ(g.HeldKeys([](const std::string& b) { return b == "x" || b == "leftshoulder"; }), std::set<int>{})
        << "in the backhoe's layer X moves the hand";
    EXPECT_EQ(g.Value("Hand", stick(0), [](const std::string& b) { return b == "x" || b == "leftshoulder"; }), -1.0f);
    EXPECT_EQ(g.HeldKeys([](const std::string& b) { return b == "y" || b == "rightshoulder"; }), std::set<int>{Key::Z});
    EXPECT_EQ(g.HeldKeys([](const std::string& b) { return b == "dpup" || b == "leftshoulder"; }),
              (std::set<int>{Key::Alpha5, '-'}))
        << "one button raises both hitch links";
    // The right stick turns the camera unless a machine reads an axis on it.
    auto rightX = [](const std::string& a) { return a == "rightx" ? 0.6f : 0.0f; };
    // The fourth argument tells which axes a machine is reading now. ExcvatorBody shares the
    // stick's x direction with the camera, so the camera yields and reads 0. ExcvatorArm is on the
    // y direction, and the camera keeps its 0.6.
    EXPECT_NEAR(g.Value("Camera X", rightX, none, [](const std::string&) { return false; }), 0.6f, 1e-6f);
    EXPECT_EQ(g.Value("Camera X", rightX, none, [](const std::string& a) { return a == "ExcvatorBody"; }), 0.0f);
    EXPECT_NEAR(g.Value("Camera X", rightX, none, [](const std::string& a) { return a == "ExcvatorArm"; }), 0.6f, 1e-6f)
        << "an axis on the other direction of the stick leaves this one free";
}

// The texts are handed to Parse directly, with the file name passed along just for the messages. A
// refusal must name that file and the faulty entry, and must leave the map as it was before the
// call.
TEST(InputMaps, BadMapFilesAreRefusedNamingFileAndEntry) {
    struct Case { std::string text; const char* says; bool gamepad; };
    // The large numbers fail at different stages. 1e300 fits a double, so it gets through the JSON
    // reader and must be caught by the range check of "scale" or "deadZone". 1e400 is past the
    // largest double, about 1.8e308, so the JSON itself is refused, even under a key that means
    // nothing.
    const Case cases[] = {
        {"{ \"axes\": ", "not valid JSON", false},
        {"[]", "expected an object", false},
        {R"({"axes": {"Vertical": {"positive": ["w", "NoSuchKey"]}}})", "unknown key \"NoSuchKey\"", false},
        {R"({"axes": {"Vertical": {"positive": "w"}}})", "Vertical\".positive: expected a list", false},
        {R"({"axes": {"Vertical": {"up": ["w"]}}})", "unknown entry \"up\"", false},
        {R"({"axes": {"Horizontal": [{"axis": "leftz"}]}})", "unknown controller axis", true},
        {R"({"axes": {"Horizontal": [{"positive": "turbo"}]}})", "unknown controller button", true},
        {R"({"deadZone": 2})", "deadZone", true},
        {R"({"keys": {"a": "NoSuchKey"}})", "keys.\"a\"", true},
        {R"({"layers": ["turbo"]})", "\"layers\": unknown controller button", true},
        {R"({"axes": {"Slide": [{"axis": "rightx", "when": "leftshoulder"}]}})", "neither \"plain\" nor in \"layers\"", true},
        {R"({"layers": ["leftshoulder"], "keys": {"x": {"plain": "c", "b": "z"}}})", "keys.\"x\": layer \"b\"", true},
        {R"({"layers": ["leftshoulder"], "keys": {"x": {"leftshoulder": ["z", "NoSuchKey"]}}})",
         "keys.\"x\".leftshoulder: unknown key", true},
        {R"({"axes": {"Horizontal": [{"axis": "leftx", "scale": 1e300}]}})", "\"scale\" must be a number from -10 to 10", true},
        {R"({"deadZone": 1e300})", "\"deadZone\": expected a value in [0, 1)", true},
        {R"({"axes": {}, "x": 1e400})", "not valid JSON", false},  // a number too large to read, found by fuzzing
        // Nesting that would overflow the stack where a value is copied or shown (the start of every
        // run reads the maps, headless too).
        {R"({"keys": {"a": {"plain": )" + std::string(100000, '[') + std::string(100000, ']') + "}}}", "nested more than 100 deep", true},
        {R"({"layers": )" + std::string(100000, '[') + std::string(100000, ']') + "}", "nested more than 100 deep", true},
        {R"({"axes": {"Vertical": {"positive": )" + std::string(100000, '[') + std::string(100000, ']') + "}}}", "nested more than 100 deep", false},
        {R"({"layers": ["leftshoulder"], "keys": {"x": {"plain": [[["z"]]]}}})", "keys.\"x\".plain: unknown key a list", true},
    };
    for (const Case& c : cases) {
        // Cut short because some of the texts are 200,000 brackets long and would flood the output
        // of a failing run.
        SCOPED_TRACE(c.text.substr(0, 120));
        std::string error;
        bool ok;
        if (c.gamepad) {
            GamepadMap g;
            // A marker set before parsing. If Parse cleared or filled the map as it went and then
            // met the error, this entry would be gone afterwards.
            g.axes["Kept"] = {};
            ok = g.Parse(c.text, "input/gamepad.json", &error);
            EXPECT_TRUE(g.axes.count("Kept")) << "a refused file changes nothing";
        } else {
            KeyboardMap k;
            k.axes["Kept"] = {};
            ok = k.Parse(c.text, "input/keyboard.json", &error);
            EXPECT_TRUE(k.axes.count("Kept")) << "a refused file changes nothing";
        }
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.gamepad ? "input/gamepad.json" : "input/keyboard.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// ---------------------------------------------------------------- on-screen controls

namespace {
// GoogleTest builds a new fixture for each test, so no held button or axis value passes from one
// test to the next. Control puts its component on a node of its own; the reference it returns
// belongs to the world and must not be used once the node is destroyed.
struct ControlsFixture : ::testing::Test {
    World w;
    InputAxes& in() { return w.input(); }
    template <class T>
    T& Control(const std::string& name) { return w.CreateNode(name).AddComponent<T>(); }
};
}  // namespace

// Each check comes a frame or more after the press or release it depends on, which gives the
// controls time to write to their axis. The first argument of PointerDown and PointerUp identifies
// the finger, so a release has to use the number of its press.
TEST_F(ControlsFixture, HoldButtonsGiveExactlyFullDeflectionAddUpAndLetGo) {
    auto& up = Control<OnScreenHoldButton>("Up");
    up.axis = "ExcvatorArm";
    auto& down = Control<OnScreenHoldButton>("Down");
    down.axis = "ExcvatorArm";
    down.value = -1;
    auto& up2 = Control<OnScreenHoldButton>("Up2");
    up2.axis = "ExcvatorArm";
    w.RunFrames(1);
    up.PointerDown(1, 0, 0);
    w.RunFrames(1);
    EXPECT_EQ(in().GetAxis("ExcvatorArm"), 1.0f);
    EXPECT_EQ(AxisState(in().GetAxis("ExcvatorArm")), 1);
    // Two buttons at 1 make 2, which is held to 1. With up2 released and down pressed, 1 and -1
    // give 0, and once up lets go the -1 remains. This works only if each button's share is kept
    // apart: a shared value would be cleared by the first release.
    up2.PointerDown(2, 0, 0);
    w.RunFrames(1);
    EXPECT_EQ(in().GetAxis("ExcvatorArm"), 1.0f) << "two buttons one way never exceed full deflection";
    up2.PointerUp(2);
    down.PointerDown(3, 0, 0);
    w.RunFrames(1);
    EXPECT_EQ(in().GetAxis("ExcvatorArm"), 0.0f) << "opposite buttons cancel";
    up.PointerUp(1);
    w.RunFrames(1);
    EXPECT_EQ(in().GetAxis("ExcvatorArm"), -1.0f) << "releasing one leaves the other held";
    // Hiding a held button's panel lets it go.
    down.node().SetActive(false);
    w.RunFrames(1);
    EXPECT_EQ(in().GetAxis("ExcvatorArm"), 0.0f);
    EXPECT_FALSE(down.pressed());
    // The keyboard pushes the same axis: a touch button does not override it.
    in().Source("keyboard").SetAxis("ExcvatorArm", -1);
    up.PointerDown(1, 0, 0);
    w.RunFrames(1);
    // The keyboard's -1 and the button's 1 meet at 0. Each source adds its part, so the result
    // does not depend on which wrote last.
    EXPECT_EQ(in().GetAxis("ExcvatorArm"), 0.0f);
    // The button is still pressed when its node goes, and no PointerUp follows. Its 1 must be
    // withdrawn all the same, leaving the keyboard's -1.
    up.node().Destroy();
    w.RunFrames(2);
    EXPECT_EQ(in().GetAxis("ExcvatorArm"), -1.0f) << "a destroyed button lets go";
}

TEST_F(ControlsFixture, ControlsFollowTheirButtonsPointerEventsFromAnySource) {
    // The button and the hold control share a node, and that is their link: the test sends pointer
    // events to the button alone, and the control has to pick them up from there.
    SceneNode& n = w.CreateNode("Lift");
    auto& button = n.AddComponent<UiButton>();
    auto& hold = n.AddComponent<OnScreenHoldButton>();
    hold.axis = "PalletHand";
    hold.value = -1;
    // A control may hold a key along with its axis. Both start and end with the same press.
    hold.key = Key::E;
    w.RunFrames(1);
    button.PointerDown();  // as the window or scripted input does
    w.RunFrames(1);
    EXPECT_EQ(in().GetAxis("PalletHand"), -1.0f);
    EXPECT_TRUE(in().GetKeyDown(Key::E));
    button.PointerUp(false);  // released off the button: no click, but it lets go
    w.RunFrames(1);
    EXPECT_EQ(in().GetAxis("PalletHand"), 0.0f);
    EXPECT_TRUE(in().GetKeyUp(Key::E));
    // A button that cannot interact does not press its control.
    button.interactable = false;
    button.PointerDown();
    w.RunFrames(1);
    EXPECT_EQ(in().GetAxis("PalletHand"), 0.0f);
}

TEST_F(ControlsFixture, KeyButtonsHoldKeysAndATapInsideOneFrameStillCounts) {
    SceneNode& n = w.CreateNode("Door");
    auto& button = n.AddComponent<UiButton>();
    auto& key = n.AddComponent<OnScreenKeyButton>();
    key.key = KeyCode(Key::Alpha1);
    w.RunFrames(1);
    button.PointerDown();
    w.RunFrames(1);
    // Down is true in the frame that first sees the press and false in the next, while GetKey
    // stays true as long as the button is held. The release mirrors this with GetKeyUp.
    EXPECT_TRUE(in().GetKeyDown(Key::Alpha1));
    w.RunFrames(1);
    EXPECT_TRUE(in().GetKey(Key::Alpha1));
    EXPECT_FALSE(in().GetKeyDown(Key::Alpha1));
    button.PointerUp(true);
    w.RunFrames(1);
    EXPECT_TRUE(in().GetKeyUp(Key::Alpha1));
    EXPECT_FALSE(in().GetKey(Key::Alpha1));
    button.Press();  // down and up between two frames
    w.RunFrames(1);
    // Both edges must show in the one frame that follows the tap. A control that looked only at
    // whether it is pressed when the frame runs would find it released and miss the tap. The frame
    // after must be clear again, or a tap would count twice.
    EXPECT_TRUE(in().GetKeyDown(Key::Alpha1));
    EXPECT_TRUE(in().GetKeyUp(Key::Alpha1));
    w.RunFrames(1);
    EXPECT_FALSE(in().GetKeyDown(Key::Alpha1));
}

TEST_F(ControlsFixture, SteeringFollowsTheDragAndSpringsBack) {
    auto& wheel = Control<OnScreenSteering>("Wheel");
    w.RunFrames(1);
    // Steering is measured from where the finger landed, not from the wheel's centre. A drag from
    // 600 to 675 is 75 units and gives 0.5, so full lock takes 150; a drag to 400 is -200 units,
    // which would be -1.33 and is held to -1. The change in y plays no part.
    wheel.PointerDown(4, 600, 100);
    wheel.PointerMove(4, 675, 100);
    w.RunFrames(1);
    EXPECT_NEAR(in().GetAxis("Horizontal"), 0.5f, 1e-5f);
    wheel.PointerMove(4, 400, 120);
    w.RunFrames(1);
    EXPECT_EQ(in().GetAxis("Horizontal"), -1.0f) << "full lock, not beyond";
    wheel.PointerMove(9, 900, 100);  // another finger that is not on the wheel
    w.RunFrames(1);
    EXPECT_EQ(in().GetAxis("Horizontal"), -1.0f);
    wheel.PointerUp(4);
    // It springs back at 4 per second; a frame reads what the wheel wrote in the frame before.
    w.RunFrames(6);
    // Six frames show five steps of the return. With a frame of 1/60 s that is -1 + 5 x 4 / 60, or
    // about -0.67.
    EXPECT_NEAR(in().GetAxis("Horizontal"), -1.0f + 5 * 4 * kFrame, 1e-4f);
    w.RunFrames(30);
    // Exactly 0, not merely near it: the last step has to stop at the centre. One that overshot
    // would leave the wheel swinging or slightly turned.
    EXPECT_EQ(in().GetAxis("Horizontal"), 0.0f);
    // The method call puts the wheel at full lock at once, with no pointer held. Disabling it in
    // the next step must clear the axis within one frame, where the spring would still show most
    // of the lock.
    wheel.SteerRight();
    w.RunFrames(1);
    EXPECT_EQ(in().GetAxis("Horizontal"), 1.0f);
    wheel.SetEnabled(false);
    w.RunFrames(1);
    EXPECT_EQ(in().GetAxis("Horizontal"), 0.0f) << "a disabled wheel is straight";
}

TEST_F(ControlsFixture, PedalsRampToTheirValueAndTheBrakeHoldsSpace) {
    // The gas pedal keeps its default axis, which the checks below read as "Vertical". The brake
    // names its own and also holds a key.
    auto& gas = Control<OnScreenPedal>("Gas");
    gas.pressTime = 0.5f;
    auto& brake = Control<OnScreenPedal>("Brake");
    brake.axis = "Brake";
    // A press time of 0 means the full value at once, so the ramp must not divide by it.
    brake.pressTime = 0;
    brake.key = KeyCode(Key::Space);
    w.RunFrames(1);
    gas.PointerDown(1, 0, 0);
    w.RunFrames(16);  // about a quarter of a second
    // With a press time of 0.5 s the pedal rises by 2 per second. Sixteen frames of 1/60 s give
    // about 0.53, and one frame less gives 0.5; the tolerance allows for a frame of delay between
    // the pedal's write and the read.
    EXPECT_NEAR(in().GetAxis("Vertical"), 0.5f, 0.05f);
    w.RunFrames(30);
    EXPECT_EQ(in().GetAxis("Vertical"), 1.0f);
    gas.PointerUp(1);
    w.RunFrames(2);
    // Release does not ramp down. At the rate of the press, two frames would have taken the value
    // only to about 0.93.
    EXPECT_EQ(in().GetAxis("Vertical"), 0.0f);
    brake.PointerDown(2, 0, 0);
    w.RunFrames(1);
    EXPECT_EQ(in().GetAxis("Brake"), 1.0f);
    EXPECT_TRUE(in().GetKey(Key::Space));
    brake.PointerUp(2);
    w.RunFrames(2);
    EXPECT_EQ(in().GetAxis("Brake"), 0.0f);
    EXPECT_FALSE(in().GetKey(Key::Space));
}

// ---------------------------------------------------------------- cameras

TEST(Cameras, TheActiveEnabledCameraWithHighestDepthDrawsFirstCreatedWinsATie) {
    World w;
    // A world without a camera is a normal state, so callers have to allow for a null result.
    EXPECT_EQ(Camera::Drawing(w), nullptr);
    auto& a = w.CreateNode("A").AddComponent<Camera>();
    auto& b = w.CreateNode("B").AddComponent<Camera>();
    // Both cameras have the default depth here, so the order of creation decides. Once b has depth
    // 2 it wins although it came later.
    EXPECT_EQ(Camera::Drawing(w), &a);
    b.depth = 2;
    EXPECT_EQ(Camera::Drawing(w), &b);
    // A camera can be switched off through its node or through the component. The node is made
    // active again before the component is disabled, so the last check depends on the second way
    // alone.
    b.node().SetActive(false);
    EXPECT_EQ(Camera::Drawing(w), &a);
    b.node().SetActive(true);
    b.SetEnabled(false);
    EXPECT_EQ(Camera::Drawing(w), &a);
}

// ---------------------------------------------------------------- sound

namespace {
// A mono 16-bit WAV of `seconds` of a quiet tone.
void WriteWav(const std::filesystem::path& p, double seconds, int rate = 8000, int bits = 16, int channels = 1, int format = 1) {
    // A frame is one sample for each channel, so 0.5 s at 8000 is 4000 frames whatever the number
    // of channels.
    int frames = static_cast<int>(seconds * rate);
    int bytes = bits / 8;
    std::string data;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            // The value depends on the frame number alone and is the same in each channel. A
            // reader test can therefore work out what any frame should hold.
            float v = 0.5f * std::sin(static_cast<float>(i) * 0.1f);
            // Format 3 is the WAV code for floating point samples and 1 for integers. This branch
            // writes four bytes per sample, so it has to be used with bits = 32. Of the integer
            // sizes, 8-bit samples are unsigned with silence at 128, and the larger ones are
            // signed.
            if (format == 3) { char b[4]; std::memcpy(b, &v, 4); data.append(b, 4); }
            else if (bits == 8) data += static_cast<char>(static_cast<unsigned char>(128 + v * 127));
            else {
                // Scales to the largest signed value of the width, 32767 for 16 bits, so a peak of
                // 0.5 is stored as 16383. The loop then writes just the bytes that width needs,
                // lowest first: three of the four for 24 bits.
                auto s = static_cast<std::int32_t>(v * static_cast<float>((1u << (bits - 1)) - 1));
                for (int k = 0; k < bytes; ++k) data += static_cast<char>((s >> (8 * k)) & 0xff);
            }
        }
    // WAV numbers are little-endian, and shifting the bytes out one by one gives that order on any
    // host.
    auto u32 = [](std::uint32_t v) { std::string s; for (int k = 0; k < 4; ++k) s += static_cast<char>((v >> (8 * k)) & 0xff); return s; };
    auto u16 = [](std::uint16_t v) { std::string s; s += static_cast<char>(v & 0xff); s += static_cast<char>(v >> 8); return s; };
    // The first size counts what follows it: 36 bytes of header plus the samples. For half a
    // second of 16-bit mono the data is 8000 bytes, this size is 8036, the byte rate 16000 and the
    // bytes per frame 2. The format fields must come in this order, as the format is read by
    // position.
    std::string f = "RIFF" + u32(static_cast<std::uint32_t>(36 + data.size())) + "WAVEfmt " + u32(16) + u16(static_cast<std::uint16_t>(format)) +
                    u16(static_cast<std::uint16_t>(channels)) + u32(static_cast<std::uint32_t>(rate)) +
                    u32(static_cast<std::uint32_t>(rate * channels * bytes)) + u16(static_cast<std::uint16_t>(channels * bytes)) +
                    u16(static_cast<std::uint16_t>(bits)) + "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
    std::ofstream(p, std::ios::binary) << f;
}
}  // namespace

TEST(WavFiles, ReadsCommonFormatsAndRefusesOthers) {
    wstest::TempDir dir;
    struct Case { int bits, channels, format; };
    // Covers 8-bit, 16-bit stereo, 24-bit and 32-bit float. Each round writes over the same file
    // and reads it into a fresh WavData, so nothing carries over from the round before.
    for (Case c : {Case{8, 1, 1}, Case{16, 2, 1}, Case{24, 1, 1}, Case{32, 1, 3}}) {
        SCOPED_TRACE(c.bits);
        WriteWav(dir / "a.wav", 0.5, 8000, c.bits, c.channels, c.format);
        WavData d;
        std::string error;
        ASSERT_TRUE(ReadWav((dir / "a.wav").string(), d, &error)) << error;
        EXPECT_EQ(d.channels, c.channels);
        EXPECT_NEAR(d.Duration(), 0.5, 1e-3);
        // Samples are interleaved, so frame 10 starts at index 10 in mono and 20 in stereo. Its
        // value is 0.5 x sin(10 x 0.1), about 0.42. The tolerance leaves room for 8-bit storage,
        // where one step is about 0.008.
        EXPECT_NEAR(d.samples[static_cast<size_t>(10 * c.channels)], 0.5f * std::sin(1.0f), 0.02f);
    }
    Write(dir / "b.wav", "RIFF\x10\0\0\0WAVEjunk");
    WavData d;
    std::string error;
    EXPECT_FALSE(ReadWav((dir / "b.wav").string(), d, &error));
    EXPECT_NE(error.find("b.wav"), std::string::npos);
    Write(dir / "c.wav", "not a wave file at all");
    EXPECT_FALSE(ReadWav((dir / "c.wav").string(), d, &error));
    EXPECT_NE(error.find("not a RIFF/WAVE"), std::string::npos);
}

TEST(SoundSources, KeepTimeWithoutADeviceLoopPauseAndStop) {
    wstest::TempDir dir;
    WriteWav(dir / "beep.wav", 0.5);
    World w;
    // Clip names are relative to this root, so it must be set before the first Play.
    w.services().SetContentRoot(dir.path());
    auto& s = w.CreateNode("Engine").AddComponent<SoundSource>();
    s.clip = SoundClip{"beep.wav"};
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    // No mixer is opened here, so the world's time alone moves the playhead: the 0.5 s clip is
    // still going at 0.3 s and over at 0.6 s.
    w.RunSeconds(0.3f);
    EXPECT_TRUE(s.isPlaying());
    w.RunSeconds(0.3f);
    EXPECT_FALSE(s.isPlaying()) << "a clip ends when it would have ended";
    s.loop = true;
    // Double pitch halves the clip to 0.25 s, so 1.1 s takes it past its end four times. Without
    // the loop it would have stopped long before the check.
    s.pitch = 2;
    s.Play();
    w.RunSeconds(1.1f);
    EXPECT_TRUE(s.isPlaying());
    // The global pause holds the playhead.
    double at = s.time();
    w.services().SetAudioPaused(true);
    w.RunSeconds(0.5f);
    // Compared exactly: a paused source must not advance at all, and it still counts as playing,
    // so it moves on from the same place when the pause ends.
    EXPECT_EQ(s.time(), at);
    w.services().SetAudioPaused(false);
    w.RunFrames(1);
    EXPECT_GT(s.time(), at);
    // Disabling stops; enabling plays again only when it plays on awake.
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.SetEnabled(true);
    EXPECT_FALSE(s.isPlaying());
    s.playOnAwake = true;
    s.SetEnabled(false);
    s.SetEnabled(true);
    EXPECT_TRUE(s.isPlaying());
    // A clip that cannot be read: one diagnostic naming it, and nothing plays.
    LogCapture log{w};
    s.clip = SoundClip{"missing.wav"};
    s.Play();
    // The second Play asks for the same unreadable clip and must stay silent, or a source started
    // over and over would fill the log.
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    ASSERT_EQ(log.diagnostics().size(), 1u);
    EXPECT_NE(log.diagnostics()[0].find("missing.wav"), std::string::npos);
}

TEST(SoundSources, TheShippedClipsAreReadable) {
    for (const char* name : {"engine", "hydraulics", "click", "door", "siren", "water", "pouring"}) {
        SCOPED_TRACE(name);
        WavData d;
        std::string error;
        ASSERT_TRUE(ReadWav(std::string(WORKSITE_SOURCE_CONTENT) + "/sounds/" + name + ".wav", d, &error)) << error;
        EXPECT_GT(d.Duration(), 0.05);
        // The peak shows that a clip holds real sound and not just a valid header: above 0.1 it is
        // not silence, and at 1 or below the samples are in the range the reader should deliver.
        float peak = 0;
        for (float v : d.samples) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
    }
}

// ---------------------------------------------------------------- headless safety and registration

TEST(WindowParts, AHeadlessWorldWithRenderAndSoundComponentsNeverOpensVideoOrAudio) {
    World w;
    BuildExcavator(w, "Excavator");
    BuildTruck(w, "Truck");
    BuildGroundAndSun(w);
    w.CreateNode("Cam").AddComponent<Camera>();
    w.CreateNode("Snd").AddComponent<SoundSource>().Play();
    w.RunFrames(10);
    // SDL_WasInit returns the asked-for subsystems that are running, so 0 means not started. This
    // state belongs to the whole process, so a test that opens audio has to close it again or it
    // could make this one fail.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(WindowParts, PlaceableTypesAreRegisteredWithTheirFieldsAndMethods) {
    // The registry is shared by the whole process and tests may run alone or in any order, so each
    // test that needs the types registers them itself. Registering again must therefore do no
    // harm.
    RegisterPlatformTypes();
    auto& r = TypeRegistry::Instance();
    struct Case { const char* type; std::vector<const char*> fields, methods; };
    // Types, fields and methods are looked up by their text. If a member is renamed in C++ but not
    // in its registration, or the other way round, the compiler may not notice; these rows pin the
    // names down.
    const Case cases[] = {
        {"Camera", {"fieldOfView", "nearClipPlane", "farClipPlane", "depth", "cullingMask"}, {}},
        {"LightSource", {"type", "color", "intensity", "range", "spotAngle", "shadows"}, {}},
        {"RenderMaterial", {"color", "texture", "mainTextureOffset", "emissive"}, {}},
        {"MeshRenderer", {"mesh", "model", "material", "castShadows"}, {}},
        {"RenderSettings", {"skyColor", "fog", "fogStart", "fogEnd", "ambientIntensity"}, {}},
        {"SoundSource", {"clip", "volume", "pitch", "loop", "playOnAwake", "spatialBlend"}, {"Play", "Stop", "PlayOnce"}},
        {"OnScreenHoldButton", {"axis", "value", "key"}, {"PointerDown", "PointerUp"}},
        {"OnScreenKeyButton", {"key"}, {"PointerDown", "PointerUp"}},
        {"OnScreenPedal", {"axis", "value", "pressTime", "key"}, {"PointerDown", "PointerUp"}},
        {"OnScreenSteering", {"axis", "dragRange", "returnSpeed"}, {"SteerLeft", "SteerRight", "PointerUp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* t = r.Find(c.type);
        // An ASSERT, since the pointer is used on the next lines.
        ASSERT_TRUE(t);
        for (const char* f : c.fields) EXPECT_TRUE(t->FindField(f)) << f;
        for (const char* m : c.methods) EXPECT_TRUE(t->FindMethod(m)) << m;
    }
}

// The mixer on SDL's silent "dummy" device: a voice per playing source, one-shots on top that outlive
// a Stop, and nothing left of a source once its node is destroyed.
TEST(AudioMixing, VoicesFollowSourcesOneShotsAndDestruction) {
    wstest::TempDir dir;
    // Two seconds outlast the few frames run after the one-shot starts, so a drop in the voice
    // count below comes from a stop or a destruction and not from the clip running out.
    WriteWav(dir / "long.wav", 2.0);
    // Must be set before the mixer opens, because SDL picks its audio driver when the subsystem
    // starts.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    {
        World w;
        w.services().SetContentRoot(dir.path());
        std::string error;
        // Declared after the world, so it is destroyed first, while the world it was opened on
        // still exists. The enclosing block ends both before the final check that audio is closed.
        auto mixer = AudioMixer::Open(w, &error);
        ASSERT_TRUE(mixer) << error;
        SceneNode& n = w.CreateNode("Truck");
        auto& s = n.AddComponent<SoundSource>();
        s.clip = SoundClip{"long.wav"};
        s.loop = true;
        s.spatialBlend = 1;
        w.RunFrames(1);
        // A source that has not been played takes no voice.
        EXPECT_EQ(mixer->activeVoices(), 0);
        s.Play();
        w.RunFrames(1);
        EXPECT_EQ(mixer->activeVoices(), 1);
        s.PlayOnce(SoundClip{"long.wav"}, 0.7f);
        w.RunFrames(1);
        EXPECT_EQ(mixer->activeVoices(), 2);
        s.Play();  // restarting replaces the voice, it does not add one
        w.RunFrames(1);
        EXPECT_EQ(mixer->activeVoices(), 2);
        s.Stop();
        w.RunFrames(1);
        EXPECT_EQ(mixer->activeVoices(), 1) << "the one-shot plays on";
        // Brings the looping voice back beside the one-shot, making two. Destroying the node then
        // has a voice to remove, and the count of 1 shows that the one-shot does not depend on its
        // source.
        s.Play();
        w.RunFrames(1);
        n.Destroy();
        w.RunFrames(2);
        EXPECT_EQ(mixer->activeVoices(), 1) << "only the one-shot is left";
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "closing the mixer closes the audio subsystem";
}

// The machine yard scene: machines placed from a scene file by PrimitiveModel, with their joints.
TEST(MachineYard, LoadsWithMachinesJointsCameraAndSun) {
    RegisterPlatformTypes();
    World w;
    std::string error;
    // Loading takes two steps: Prepare returns a function, empty with the reason in error if it
    // fails, and calling that function fills the world.
    auto build = SceneFiles::Prepare(w, "MachineYard", &error);
    ASSERT_TRUE(build) << error;
    ASSERT_TRUE(build(w));
    w.RunFrames(2);
    // A path runs from parent to child, so it checks the joints as well as the parts. The bucket
    // must hang from the stick and the stick from the boom, or moving the boom would leave them
    // behind.
    for (const char* path : {"Excavator/Tracks/TrackL", "Excavator/Body/Cab", "Excavator/Body/Boom/Stick/Bucket",
                             "Truck/DumpBody", "Mixer/Drum", "Mixer/Chute", "FireTruck/Ladder/Lift", "FireTruck/LightBar/_redLight",
                             "Bulldozer/BladeArm/Blade", "RoadRoller/FrontDrum", "Ambulance/LightBar/_blueLight", "Bus/Door",
                             "MobileCrane/Body/Boom/Telescope"})
        EXPECT_TRUE(w.Find(path)) << path;
    EXPECT_FALSE(w.Find("Mixer/DumpBody")) << "the mixer has a drum, not a dump body";
    EXPECT_TRUE(Camera::Drawing(w));
    EXPECT_GT(w.FindAll<MeshRenderer>().size(), 100u);
    EXPECT_TRUE(w.Find("Excavator")->GetComponent<SoundSource>()->isPlaying()) << "the engine plays on awake";
}
