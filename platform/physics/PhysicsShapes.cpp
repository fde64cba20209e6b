// Collision shapes from a volume's fields and its node's scale.
#include <algorithm>
#include <cmath>

#include "platform/core/SceneNode.h"
#include "platform/physics/PhysicsInternal.h"

namespace ws::physics_detail {

namespace {
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

// Takes a snapshot of the values a shape is built from. SyncVolumes compares it with the stored
// key to find volumes that need rebuilding; the node's scale is included because Bullet shapes
// here have it baked in.
ShapeKey KeyOf(const ContactVolume& v) {
    ShapeKey k;
    k.shape = static_cast<int>(v.shape);
    k.center = v.center;
    k.size = v.size;
    k.radius = v.radius;
    k.height = v.height;
    k.direction = static_cast<int>(v.direction);
    k.scale = v.node().lossyScale();
    k.trigger = v.isTrigger;
    return k;
}

std::unique_ptr<btCollisionShape> BuildShape(const ShapeKey& k, btTransform& offset) {
    const Vec3 s = Abs(k.scale);
    offset.setIdentity();
    // The centre uses the signed scale while sizes use its absolute value: a centre x of 1 under a
    // scale of -2 moves to -2, but the shape does not turn inside out.
    offset.setOrigin(ToBt(Scale(k.center, k.scale)));
    const int axis = Clamp(k.direction, 0, 2);
    // The radius follows the larger scale across the axis. With axis 1, scale (2, 3, 1), radius
    // 0.5 and height 2, r is 1 and h is 6.
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
    const float r = std::max(0.001f, std::fabs(k.radius) * across);
    const float h = std::max(0.001f, std::fabs(k.height) * s[axis]);
    switch (static_cast<VolumeShape>(k.shape)) {
        case VolumeShape::Sphere:
            return std::make_unique<btSphereShape>(std::max(0.001f, std::fabs(k.radius) * std::max({s.x, s.y, s.z})));
        case VolumeShape::Capsule: {
            // The height includes both round caps, while Bullet wants only the part between them:
            // 6 - 2 * 1 = 4. A height below the diameter leaves a ball.
            const float cyl = std::max(0.0f, h - 2 * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
        case VolumeShape::Cylinder: {
            if (axis == 0) return std::make_unique<btCylinderShapeX>(btVector3(h / 2, r, r));
            if (axis == 2) return std::make_unique<btCylinderShapeZ>(btVector3(r, r, h / 2));
            return std::make_unique<btCylinderShape>(btVector3(r, h / 2, r));
        }
        case VolumeShape::Box:
        default: {
            // `size` is the full edge length, and Bullet takes half extents.
            Vec3 half = Scale(Abs(k.size), s) * 0.5f;
            half = {std::max(half.x, 0.001f), std::max(half.y, 0.001f), std::max(half.z, 0.001f)};
            return std::make_unique<btBoxShape>(ToBt(half));
        }
    }
}

}  // namespace ws::physics_detail
