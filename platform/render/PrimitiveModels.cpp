/*
 * Assembles an excavator, a dump truck and a sunlit ground out of scaled primitive meshes. The two
 * machine builders create a root node, hang unscaled joints under it for the groups that turn or
 * belong together, and fill root and joints with coloured parts through AddPart. Positions are
 * relative to the parent node, so turning a joint carries everything below it along. No state is
 * kept between calls: the nodes created are the whole result.
 */
#include "platform/render/PrimitiveModels.h"

#include "platform/core/World.h"
#include "platform/render/LightSource.h"
#include "platform/render/RenderMaterial.h"
#include "platform/render/RenderSettings.h"

namespace ws {

namespace {
constexpr Color kSteel{0.22f, 0.22f, 0.24f, 1};
constexpr Color kTrack{0.12f, 0.12f, 0.13f, 1};
constexpr Color kChrome{0.80f, 0.82f, 0.85f, 1};
constexpr Color kGlass{0.16f, 0.24f, 0.32f, 1};
constexpr Color kTyre{0.08f, 0.08f, 0.08f, 1};

// Alpha is kept. A factor above 1 lightens: kTrack's 0.12 times 1.6 gives 0.192. Nothing is
// clamped, so a bright colour with a large factor leaves the 0 to 1 range.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A joint gets no scale, so the sizes and offsets of its children stay in metres. Scaling a pivot
// would stretch everything that hangs under it.
SceneNode& Joint(SceneNode& parent, const std::string& name, Vec3 position, Vec3 euler = {}) {
    SceneNode& n = parent.world().CreateNode(name, &parent);
    n.SetLocalPosition(position);
    n.SetLocalEulerAngles(euler);
    return n;
}

// The belt is 0.9 high and centred at 0.45, so it rests on y = 0. Turning a cylinder 90 degrees
// about Z lays its axis along X; scale acts before rotation, so the middle scale value becomes the
// width across the track.
void Track(SceneNode& tracks, const std::string& name, float x) {
    SceneNode& t = Joint(tracks, name, {x, 0, 0});
    AddPart(t, "Belt", PrimitiveMesh::Box, {0, 0.45f, 0}, {0.62f, 0.9f, 3.3f}, kTrack, {}, 0.1f);
    // Rounded ends: the belt wraps the sprocket and the idler.
    AddPart(t, "BeltFront", PrimitiveMesh::Cylinder, {0, 0.45f, 1.65f}, {0.9f, 0.62f, 0.9f}, kTrack, {0, 0, 90}, 0.1f);
    // The end cylinders sit at half the belt's length, 3.3 / 2 = 1.65, and their diameter equals
    // its height; change the belt and these have to follow.
    AddPart(t, "BeltRear", PrimitiveMesh::Cylinder, {0, 0.45f, -1.65f}, {0.9f, 0.62f, 0.9f}, kTrack, {0, 0, 90}, 0.1f);
    AddPart(t, "Idler", PrimitiveMesh::Cylinder, {0, 0.45f, 1.65f}, {0.6f, 0.66f, 0.6f}, kSteel, {0, 0, 90});
    AddPart(t, "Sprocket", PrimitiveMesh::Cylinder, {0, 0.45f, -1.65f}, {0.62f, 0.66f, 0.62f}, kSteel, {0, 0, 90});
    for (int i = 0; i < 5; ++i)
        AddPart(t, "Roller" + std::to_string(i), PrimitiveMesh::Cylinder, {0, 0.24f, -1.0f + 0.5f * static_cast<float>(i)},
                {0.3f, 0.66f, 0.3f}, kSteel, {0, 0, 90});
    // Grousers: the ribs across the belt's top run.
    for (int i = 0; i < 12; ++i)
        AddPart(t, "Grouser" + std::to_string(i), PrimitiveMesh::Box, {0, 0.92f, -1.5f + 0.27f * static_cast<float>(i)},
                {0.64f, 0.05f, 0.08f}, Shade(kTrack, 1.6f), {}, 0.1f);
}

// `from` and `to` are in the parent's frame, so the cylinder moves rigidly with that parent and
// keeps its length when another joint bends. The two points must differ, because the direction is
// divided by their distance.
void Cylinder(SceneNode& parent, const std::string& name, Vec3 from, Vec3 to, float radius) {
    Vec3 mid = (from + to) * 0.5f;
    Vec3 d = to - from;
    float len = d.Magnitude();
    SceneNode& n = AddPart(parent, name, PrimitiveMesh::Cylinder, mid, {radius, len * 0.55f, radius}, kSteel);
    n.SetLocalRotation(Quat::FromToRotation(Vec3::Up(), d / len));
    // As a child of the scaled barrel, the rod is measured in barrel lengths. It reaches 0.5 + 0.4
    // = 0.9 of one beyond the middle, or 0.9 * 0.55 = 0.495 of the full distance, ending just
    // short of `to`.
    AddPart(n, "Rod", PrimitiveMesh::Cylinder, {0, 0.5f, 0}, {0.6f, 0.8f, 0.6f}, kChrome, {}, 0.8f);
}

void Wheel(SceneNode& truck, const std::string& name, Vec3 at) {
    SceneNode& w = Joint(truck, name, at);
    AddPart(w, "Tyre", PrimitiveMesh::Cylinder, {}, {1.1f, 0.45f, 1.1f}, kTyre, {0, 0, 90}, 0.05f);
    // The sign of x picks the outer side of the wheel. There the hub's face, at 0.2 + 0.04 = 0.24,
    // stands just proud of the tyre's at 0.225.
    float side = at.x > 0 ? 1.0f : -1.0f;
    AddPart(w, "Hub", PrimitiveMesh::Cylinder, {side * 0.2f, 0, 0}, {0.6f, 0.08f, 0.6f}, kChrome, {0, 0, 90}, 0.7f);
}
}  // namespace

SceneNode& AddPart(SceneNode& parent, const std::string& name, PrimitiveMesh mesh, Vec3 position, Vec3 scale,
                   Color color, Vec3 euler, float smoothness) {
    SceneNode& n = parent.world().CreateNode(name, &parent);
    n.SetLocalPosition(position);
    n.SetLocalEulerAngles(euler);
    n.SetLocalScale(scale);
    auto& m = n.AddComponent<RenderMaterial>();
    m.color = color;
    m.smoothness = smoothness;
    auto& r = n.AddComponent<MeshRenderer>();
    // The renderer's `material` field stays empty, so EffectiveMaterial falls back to the
    // RenderMaterial added above, and recolouring one part leaves the others alone.
    r.mesh = mesh;
    return n;
}

SceneNode& BuildExcavator(World& world, const std::string& name, Vec3 position, float yaw, Color paint) {
    SceneNode& root = world.CreateNode(name);
    root.SetLocalPosition(position);
    root.SetLocalEulerAngles({0, yaw, 0});

    SceneNode& tracks = Joint(root, "Tracks", {});
    Track(tracks, "TrackL", -1.05f);
    Track(tracks, "TrackR", 1.05f);
    AddPart(tracks, "Frame", PrimitiveMesh::Box, {0, 0.6f, 0}, {1.5f, 0.45f, 2.2f}, kSteel);
    AddPart(tracks, "SlewRing", PrimitiveMesh::Cylinder, {0, 0.95f, 0}, {1.5f, 0.25f, 1.5f}, kSteel);

    SceneNode& body = Joint(root, "Body", {0, 1.05f, 0});
    AddPart(body, "House", PrimitiveMesh::Box, {0.25f, 0.55f, -0.35f}, {1.9f, 1.0f, 2.6f}, paint, {}, 0.45f);
    AddPart(body, "Counterweight", PrimitiveMesh::Box, {0, 0.5f, -1.85f}, {2.5f, 0.95f, 0.7f}, Shade(paint, 0.8f), {}, 0.45f);
    AddPart(body, "Deck", PrimitiveMesh::Box, {0, 0.02f, -0.5f}, {2.5f, 0.12f, 3.4f}, kSteel);
    AddPart(body, "Hood", PrimitiveMesh::Box, {0.25f, 1.1f, -1.0f}, {1.7f, 0.15f, 1.3f}, Shade(paint, 0.9f), {}, 0.45f);
    AddPart(body, "Exhaust", PrimitiveMesh::Cylinder, {0.7f, 1.45f, -1.2f}, {0.1f, 0.6f, 0.1f}, kSteel);
    SceneNode& cab = Joint(body, "Cab", {-0.75f, 0.1f, 0.5f});
    AddPart(cab, "Shell", PrimitiveMesh::Box, {0, 0.85f, 0}, {0.95f, 1.7f, 1.25f}, paint, {}, 0.45f);
    AddPart(cab, "Roof", PrimitiveMesh::Box, {0, 1.73f, 0}, {1.0f, 0.08f, 1.32f}, Shade(paint, 0.85f), {}, 0.45f);
    // The shell's front is at 1.25 / 2 = 0.625 and the pane spans 0.615 to 0.645, so the glass
    // shows in front. With both faces in one plane they would flicker.
    AddPart(cab, "Windscreen", PrimitiveMesh::Box, {0, 1.05f, 0.63f}, {0.8f, 1.1f, 0.03f}, kGlass, {}, 0.95f);
    AddPart(cab, "SideWindowL", PrimitiveMesh::Box, {-0.48f, 1.1f, 0.05f}, {0.03f, 0.9f, 0.95f}, kGlass, {}, 0.95f);
    AddPart(cab, "SideWindowR", PrimitiveMesh::Box, {0.48f, 1.1f, 0.05f}, {0.03f, 0.9f, 0.95f}, kGlass, {}, 0.95f);

    // Positive pitch lowers the +Z end, so -38 raises the boom. Pitches add down the chain: the
    // stick points 95 - 38 = 57 degrees below level, the bucket 67. Each beam runs slightly past
    // the next joint, 3.3 against 3.25 here, which hides the seam as it bends.
    SceneNode& boom = Joint(body, "Boom", {0.2f, 0.7f, 0.75f}, {-38, 0, 0});
    AddPart(boom, "Beam", PrimitiveMesh::Box, {0, 0, 1.6f}, {0.38f, 0.5f, 3.4f}, paint, {}, 0.45f);
    AddPart(boom, "Heel", PrimitiveMesh::Cylinder, {0, 0, 0}, {0.45f, 0.5f, 0.45f}, kSteel, {0, 0, 90});
    SceneNode& stick = Joint(boom, "Stick", {0, 0, 3.25f}, {95, 0, 0});
    AddPart(stick, "Beam", PrimitiveMesh::Box, {0, 0, 1.1f}, {0.3f, 0.4f, 2.5f}, paint, {}, 0.45f);
    AddPart(stick, "Pin", PrimitiveMesh::Cylinder, {0, 0, 0}, {0.35f, 0.46f, 0.35f}, kSteel, {0, 0, 90});
    SceneNode& bucket = Joint(stick, "Bucket", {0, 0, 2.3f}, {10, 0, 0});
    AddPart(bucket, "Shell", PrimitiveMesh::Wedge, {0, -0.1f, 0.35f}, {0.95f, 0.6f, 0.75f}, kSteel, {0, 180, 0});
    AddPart(bucket, "Back", PrimitiveMesh::Cylinder, {0, 0.1f, 0.1f}, {0.45f, 0.95f, 0.45f}, Shade(kSteel, 1.3f), {0, 0, 90});
    // Tipping a cone 80 degrees about X turns its apex from up to nearly forward. The bases start
    // near z = 0.69, inside the shell, whose front is at 0.725.
    for (int i = 0; i < 5; ++i)
        AddPart(bucket, "Tooth" + std::to_string(i), PrimitiveMesh::Cone, {-0.36f + 0.18f * static_cast<float>(i), -0.38f, 0.8f},
                {0.09f, 0.22f, 0.09f}, kChrome, {80, 0, 0}, 0.6f);

    // Hydraulic cylinders: boom lift (house to boom), stick (boom to stick), bucket (stick to bucket).
    Cylinder(boom, "BoomCylinder", {0, -0.55f, 0.3f}, {0, -0.35f, 1.9f}, 0.2f);
    Cylinder(boom, "StickCylinder", {0, 0.35f, 1.4f}, {0, 0.45f, 3.2f}, 0.16f);
    Cylinder(stick, "BucketCylinder", {0, -0.3f, 0.3f}, {0, -0.3f, 2.0f}, 0.13f);
    return root;
}

SceneNode& BuildTruck(World& world, const std::string& name, Vec3 position, float yaw, Color cabPaint, Color bodyPaint) {
    SceneNode& root = world.CreateNode(name);
    root.SetLocalPosition(position);
    root.SetLocalEulerAngles({0, yaw, 0});
    AddPart(root, "Chassis", PrimitiveMesh::Box, {0, 0.85f, -0.2f}, {1.5f, 0.35f, 6.6f}, kSteel);
    AddPart(root, "Bumper", PrimitiveMesh::Box, {0, 0.75f, 3.2f}, {2.3f, 0.3f, 0.2f}, kSteel);

    SceneNode& cab = Joint(root, "Cab", {0, 1.0f, 2.2f});
    AddPart(cab, "Shell", PrimitiveMesh::Box, {0, 1.0f, 0}, {2.3f, 1.9f, 1.7f}, cabPaint, {}, 0.55f);
    AddPart(cab, "Grille", PrimitiveMesh::Box, {0, 0.45f, 0.86f}, {1.6f, 0.6f, 0.04f}, kSteel, {}, 0.5f);
    AddPart(cab, "Windscreen", PrimitiveMesh::Box, {0, 1.35f, 0.86f}, {2.0f, 0.85f, 0.03f}, kGlass, {}, 0.95f);
    AddPart(cab, "SideWindowL", PrimitiveMesh::Box, {-1.16f, 1.4f, 0.25f}, {0.03f, 0.7f, 0.9f}, kGlass, {}, 0.95f);
    AddPart(cab, "SideWindowR", PrimitiveMesh::Box, {1.16f, 1.4f, 0.25f}, {0.03f, 0.7f, 0.9f}, kGlass, {}, 0.95f);
    AddPart(cab, "MirrorL", PrimitiveMesh::Box, {-1.3f, 1.4f, 0.75f}, {0.06f, 0.4f, 0.15f}, kSteel);
    AddPart(cab, "MirrorR", PrimitiveMesh::Box, {1.3f, 1.4f, 0.75f}, {0.06f, 0.4f, 0.15f}, kSteel);
    for (int s : {-1, 1}) {
        SceneNode& lamp = AddPart(cab, s < 0 ? "HeadlightL" : "HeadlightR", PrimitiveMesh::Box, {0.85f * static_cast<float>(s), 0.35f, 0.87f},
                                  {0.35f, 0.2f, 0.04f}, {1, 1, 0.9f, 1}, {}, 0.9f);
        // AddPart gave this lamp its own material, so the lookup finds one and only this lamp
        // glows.
        lamp.GetComponent<RenderMaterial>()->emissive = {0.9f, 0.9f, 0.75f, 1};
    }

    // The dump body tips about its rear edge: the joint sits there.
    SceneNode& dump = Joint(root, "DumpBody", {0, 1.1f, -3.3f});
    // The floor runs from z = 0 to 4.2, forward from the joint. Centred on the joint instead, it
    // would swing down behind as the front rose.
    AddPart(dump, "Floor", PrimitiveMesh::Box, {0, 0.08f, 2.1f}, {2.4f, 0.16f, 4.2f}, Shade(bodyPaint, 0.8f), {}, 0.4f);
    AddPart(dump, "SideL", PrimitiveMesh::Box, {-1.15f, 0.75f, 2.1f}, {0.1f, 1.3f, 4.2f}, bodyPaint, {}, 0.4f);
    AddPart(dump, "SideR", PrimitiveMesh::Box, {1.15f, 0.75f, 2.1f}, {0.1f, 1.3f, 4.2f}, bodyPaint, {}, 0.4f);
    AddPart(dump, "Front", PrimitiveMesh::Box, {0, 0.9f, 4.15f}, {2.4f, 1.6f, 0.1f}, bodyPaint, {}, 0.4f);
    AddPart(dump, "Tailgate", PrimitiveMesh::Box, {0, 0.75f, 0.05f}, {2.4f, 1.3f, 0.1f}, Shade(bodyPaint, 0.9f), {}, 0.4f);
    AddPart(dump, "Canopy", PrimitiveMesh::Box, {0, 1.7f, 4.5f}, {2.4f, 0.08f, 0.7f}, bodyPaint, {}, 0.4f);
    for (int i = 0; i < 4; ++i)
        AddPart(dump, "Rib" + std::to_string(i), PrimitiveMesh::Box, {-1.22f, 0.75f, 0.8f + 1.0f * static_cast<float>(i)},
                {0.06f, 1.3f, 0.12f}, Shade(bodyPaint, 0.7f));

    // Half of the tyre's 1.1 diameter, so the wheels rest on y = 0; it has to change together with
    // the size in Wheel.
    const float r = 0.55f;
    Wheel(root, "Wheel_FL", {-1.05f, r, 2.3f});
    Wheel(root, "Wheel_FR", {1.05f, r, 2.3f});
    Wheel(root, "Wheel_ML", {-1.05f, r, -1.3f});
    Wheel(root, "Wheel_MR", {1.05f, r, -1.3f});
    Wheel(root, "Wheel_RL", {-1.05f, r, -2.5f});
    Wheel(root, "Wheel_RR", {1.05f, r, -2.5f});
    // The underside, at 1.2 - 0.04 = 1.16, clears the tyre tops at 1.1.
    AddPart(root, "FenderF", PrimitiveMesh::Box, {0, 1.2f, 2.3f}, {2.5f, 0.08f, 1.3f}, kSteel);
    return root;
}

SceneNode& BuildGroundAndSun(World& world, float size, Color ground) {
    SceneNode& env = world.CreateNode("Environment");
    env.AddComponent<RenderSettings>();
    SceneNode& g = AddPart(env, "Ground", PrimitiveMesh::Plane, {0, 0, 0}, {size, 1, size}, ground, {}, 0.05f);
    // Only casting is switched off; the ground still receives the shadows of what stands on it.
    g.GetComponent<MeshRenderer>()->castShadows = false;
    SceneNode& sun = world.CreateNode("Sun", &env);
    // The 50 degree pitch points the forward axis, along which the sun shines, down at the ground.
    // Shadows stay on through LightSource's default.
    sun.SetLocalEulerAngles({50, -35, 0});
    auto& l = sun.AddComponent<LightSource>();
    l.type = LightType::Directional;
    l.color = {1.0f, 0.96f, 0.88f, 1};
    l.intensity = 1.1f;
    return env;
}

}  // namespace ws
