#pragma once
// A collision volume on a scene node: box, sphere, capsule or cylinder, placed by `center` in the
// node's space and scaled by the node's world scale. A trigger reports overlaps (enter, stay every
// physics step, exit); a solid volume collides and reports contact enter. A volume belongs to the
// nearest PhysicsBody on its node or an ancestor; a solid volume with no body is static scenery.
// The physics layer of a volume is its node's layer.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class PhysicsBody;
class PhysicsWorld;
namespace physics_detail { struct VolumeRec; struct Impl; }

enum class VolumeShape : int { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3 };
enum class VolumeAxis : int { X = 0, Y = 1, Z = 2 };

class ContactVolume : public Component {
public:
    ~ContactVolume() override;

    VolumeShape shape = VolumeShape::Box;
    Vec3 center{};               // in the node's space
    Vec3 size{1, 1, 1};          // box: full extents
    float radius = 0.5f;         // sphere, capsule, cylinder
    float height = 2;            // capsule (end to end), cylinder
    VolumeAxis direction = VolumeAxis::Y;  // capsule and cylinder axis
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0;

    void SetTrigger(bool on) { isTrigger = on; }
    // The body this volume belongs to now (after the last physics step), or nullptr.
    PhysicsBody* attachedBody() const;
    // The body's node, or this volume's own node when it has no body: the node that the other party
    // of a contact is told about, and that hears this volume's reports besides its own node.
    SceneNode& bodyNode() const;
    // The centre in world space.
    Vec3 WorldCenter() const;
    bool simulated() const { return rec_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<ContactVolume>& t);

private:
    friend class PhysicsWorld;
    friend struct physics_detail::VolumeRec;
    friend struct physics_detail::Impl;
    physics_detail::VolumeRec* rec_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace ws
