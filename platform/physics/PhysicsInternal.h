#pragma once
// Private to platform/physics: the Bullet side of the physics world.
//
// Space: the game's space is left-handed with Y up; Bullet's formulas for rotation (quaternion
// products, v' = q v q*) are the same ones the game uses, so coordinates and quaternions cross the
// boundary unchanged and every rotation, angular velocity and cross product keeps its meaning: an
// angular velocity about +Y turns +Z toward +X in both. Only places where Bullet names a side (the
// vehicle's steering and axle) need care; those are handled and tested where they are used.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace ws::physics_detail {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

struct BodyRec;
struct VolumeRec;

// What a Bullet collision object stands for (its user pointer).
struct ObjInfo {
    BodyRec* body = nullptr;      // a body's compound object
    VolumeRec* volume = nullptr;  // a volume's own object (triggers, static scenery)
};

// What the volume's shape was built from; a change rebuilds it.
struct ShapeKey {
    int shape = -1;
    Vec3 center{}, size{}, scale{};
    float radius = 0, height = 0;
    int direction = 1;
    bool trigger = false;
    bool operator==(const ShapeKey&) const = default;
};

struct VolumeRec {
    ContactVolume* comp = nullptr;
    std::uint64_t id = 0;            // creation order: the stable order of reports
    std::weak_ptr<char> life;
    BodyRec* owner = nullptr;        // nearest body on the node or an ancestor
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object: triggers, and solid volumes with no body
    ObjInfo info;
    int childIndex = -1;             // in the owner's compound (solid volumes with an owner)
    btTransform childLocal;          // pose in the owner body's frame (centre of mass applied)
    btTransform lastWorld;           // own object: last pose given to Bullet
    // The node's pose version when lastWorld was last checked against it: an own object whose node
    // stood still since is not looked at again.
    unsigned long long poseSeen = ~0ull;
    // The node's pose version and the body map's version when `owner` was last looked up: neither a
    // new parent (which moves the pose version) nor a body added or removed since, and the owner
    // still stands.
    unsigned long long ownerPoseSeen = ~0ull;
    std::uint64_t ownerMapSeen = ~0ull;
    bool inWorld = false;
    int layer = 0;
    std::uint32_t listens = 0;  // callback bits wanted on the volume's node and its body's node
    int pairCount = 0;          // entries in the pair table
    bool solidInBody() const { return owner && !key.trigger; }
};

struct BodyRec {
    PhysicsBody* comp = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // a body with no solid volume collides with nothing
    std::vector<VolumeRec*> solids;  // compound children, by child index
    ObjInfo info;
    bool dirty = true;               // rebuild the compound and mass at the next step
    bool inWorld = false;
    // What was applied to Bullet last, to notice field writes.
    float mass = -1, drag = -1, angularDrag = -1;
    bool kinematic = false, gravity = true;
    BodyConstraints constraints = BodyConstraints::None;
    Vec3 com{};
    // The node pose written after the last step (dynamic) or read before it (kinematic). A dynamic
    // body whose node was moved by game code since then is teleported there.
    Vec3 writtenLocalPos{};
    Quat writtenLocalRot{};
    SceneNode* writtenParent = nullptr;
    bool hasWritten = false;
    // Kinematic target set by MovePosition / MoveRotation.
    bool hasMovePos = false, hasMoveRot = false;
    Vec3 movePos{};
    Quat moveRot{};
    // Forces gathered since the last step.
    btVector3 force{0, 0, 0}, torque{0, 0, 0};
    // Poses of the last two steps for interpolated drawing.
    Vec3 prevPos{}, currPos{};
    Quat prevRot{}, currRot{};
    bool interpolating = false;
    // Where the body may be put back when it leaves the world's bounds: where it first stood, and the
    // two latest poses it had inside them, a second apart (the older one is put back: the newer may
    // already be on the way out).
    struct Pose {
        Vec3 position{};
        Quat rotation{};
    };
    Pose spawn, safe[2];
    bool hasSpawn = false;
    int safeCount = 0;
    long long safeStep = 0;
    bool kinematicNow() const { return kinematic; }
};

// A service built on the physics world (vehicles, ropes, particles, walkers) that acts inside each
// step: PreStep before Bullet steps (after bodies were synced from nodes), PostStep after dynamic
// bodies were written back and before contacts are reported.
class StepClient {
public:
    virtual ~StepClient() = default;
    virtual void PreStep(float dt) { (void)dt; }
    virtual void PostStep(float dt) { (void)dt; }
    // A body's Bullet object is about to be deleted: drop every constraint or action that uses it.
    virtual void BodyRemoved(BodyRec& body) { (void)body; }
    // The physics world is going away: drop every Bullet object now.
    virtual void Detach() {}
};

struct PairKey {
    std::uint64_t a = 0, b = 0;  // volume ids, a < b
    bool operator==(const PairKey&) const = default;
};
struct PairHash {
    size_t operator()(const PairKey& k) const { return std::hash<std::uint64_t>()(k.a * 1000003u ^ k.b); }
};
struct PairState {
    VolumeRec* a = nullptr;
    VolumeRec* b = nullptr;
    bool trigger = false;
    long long seenStep = 0;
};

struct Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<BodyRec>> bodies;     // creation order
    std::vector<std::unique_ptr<VolumeRec>> volumes;  // creation order
    std::unordered_map<const SceneNode*, BodyRec*> bodyByNode;
    std::uint64_t bodyMapVersion = 0;  // moves on whenever bodyByNode changes
    std::vector<StepClient*> clients;
    std::uint64_t nextId = 1;
    std::uint32_t layerMatrix[32];
    long long steps = 0;
    Vec3 boundsMin{-5000, -100, -5000}, boundsMax{5000, 5000, 5000};
    int boundsResets = 0;
    void KeepInBounds();
    bool stepping = false;

    // Overlapping pairs and touching solid pairs known after the last step.
    std::unordered_map<PairKey, PairState, PairHash> pairs;
    // Shapes replaced since the last rebuild of the bodies that used them.
    std::vector<std::unique_ptr<btCollisionShape>> retired;
    std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds;

    BodyRec* FindBody(const PhysicsBody* b) const { return b ? b->rec_ : nullptr; }
    BodyRec* BodyOfNode(const SceneNode* n) const;
    BodyRec* NearestBody(const SceneNode* n) const;
    void AddClient(StepClient* c) { clients.push_back(c); }
    void RemoveClient(StepClient* c);

    void AddBody(PhysicsBody& b);
    void RemoveBody(BodyRec* rec);
    void AddVolume(ContactVolume& v);
    // `report`: deliver trigger exits for its pairs (not while the world itself is being torn down).
    void RemoveVolume(VolumeRec* rec, bool report = true);

    void Step(float dt);
    void SyncVolumes();
    void RebuildBody(BodyRec& b);
    void SyncBodiesIn();
    void ApplySettings(BodyRec& b);
    void WriteBack();
    void SyncOwnObjects();
    void Report();
    // Delivers exits for every pair of a volume that is going away.
    void ExitPairsOf(VolumeRec* v);
    void RemoveFromWorld(BodyRec& b);
    void AddToWorld(BodyRec& b);

    VolumeRec* VolumeFromHit(const btCollisionObject* obj, int childIndex) const;
    bool LayersCollide(int a, int b) const { return a < 0 || a > 31 || b < 0 || b > 31 || ((layerMatrix[a] >> b) & 1u); }
    int LayerOfObject(const ObjInfo& info) const;
};

// A step client that is registered with the world for as long as it lives. Subclasses free their Bullet
// objects in Drop() and call Release() from their destructor; Detach (the world going first) drops
// them at once and leaves nothing for the destructor to do.
class OwnedStepClient : public StepClient {
public:
    explicit OwnedStepClient(Impl& impl) : impl_(impl) { impl_.AddClient(this); }
    void Detach() override {
        Drop();
        impl_.RemoveClient(this);
        detached_ = true;
    }
    bool detached() const { return detached_; }

protected:
    virtual void Drop() {}
    void Release() {
        if (detached_) return;
        Drop();
        impl_.RemoveClient(this);
    }
    Impl& impl_;

private:
    bool detached_ = false;
};

// Delivers a trigger or contact report to the components on a node that want it (live ones).
void DeliverTrigger(SceneNode& node, int kind, ContactVolume& other);
void DeliverContact(SceneNode& node, const Contact& c);
std::unique_ptr<btCollisionShape> BuildShape(const ShapeKey& k, btTransform& offset);
ShapeKey KeyOf(const ContactVolume& v);

}  // namespace ws::physics_detail
