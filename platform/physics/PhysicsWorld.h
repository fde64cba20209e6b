#pragma once
// The physics backend of a World, on Bullet. Install it once:
//
//   auto physics = PhysicsWorld::Install(world);   // a FrameHook and world.Service<PhysicsWorld>()
//
// Each fixed step (after the components' OnPhysicsStep calls) it syncs kinematic bodies and moved
// nodes into the simulation, steps it once by the fixed step, writes dynamic bodies back to their
// nodes, then reports contacts in a stable order (creation order of the volumes involved).
// Game code sees PhysicsBody, ContactVolume, PhysicsJoint and ParticleEmitter, plus the queries here.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace ws {

class ContactVolume;
class PhysicsBody;
class SceneNode;
namespace physics_detail { struct Impl; }

struct RaycastHit {
    float distance = 0;
    Vec3 point{};
    Vec3 normal{};
    SceneNode* node = nullptr;        // the hit volume's node
    ContactVolume* volume = nullptr;
    PhysicsBody* body = nullptr;      // the body the volume belongs to, if any
};

class PhysicsWorld : public FrameHook {
public:
    // Creates the physics world, adds it to the frame and registers it as the world's service.
    static std::unique_ptr<PhysicsWorld> Install(World& world);
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world it serves (nullptr once that world was freed).
    World* world() const { return world_; }

    Vec3 gravity() const;
    void SetGravity(Vec3 g);

    // ---- layers: which layers' volumes meet (all pairs by default) ----
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // ---- bounds: a dynamic body that leaves them (falls off the map, flies away, turns to NaN) is
    // put back where it last stood safely (or where it started) at rest, and the player is told ----
    void SetWorldBounds(Vec3 min, Vec3 max);
    Vec3 worldBoundsMin() const;
    Vec3 worldBoundsMax() const;
    // Bodies put back so far.
    int boundsResets() const;

    // ---- queries (volumes as of the last physics step) ----
    // Nearest hit along `direction` within `maxDistance`, on layers in `mask`. Triggers are skipped
    // unless `hitTriggers`.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask = {},
                 bool hitTriggers = false) const;
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask = {},
                                       bool hitTriggers = false) const;
    // Volumes overlapping a sphere or a box (half extents, rotation), in creation order.
    std::vector<ContactVolume*> OverlapSphere(Vec3 centre, float radius, LayerMask mask = {},
                                              bool includeTriggers = true) const;
    std::vector<ContactVolume*> OverlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation = {}, LayerMask mask = {},
                                           bool includeTriggers = true) const;

    // ---- statistics ----
    int bodyCount() const;
    int volumeCount() const;
    long long stepCount() const;

    // ---- frame hook ----
    void PhysicsStep(World& world, float dt) override;
    void AfterUpdate(World& world) override;
    void NodeDestroyed(World& world, SceneNode& node) override;
    void WorldDestroyed(World& world) override;

    // ---- used by the physics components and the services built on the backend ----
    physics_detail::Impl& impl() const { return *impl_; }
    void Add(PhysicsBody& b);
    void Remove(PhysicsBody& b);
    void Add(ContactVolume& v);
    void Remove(ContactVolume& v);
    // Leaves without telling anyone (a volume freed with its world, where no callback may run).
    void RemoveQuietly(ContactVolume& v);

private:
    World* world_;
    std::unique_ptr<physics_detail::Impl> impl_;
};

}  // namespace ws
