// The driving controller: a raycast vehicle on the body's node, built from the wheel nodes.
//   Vehicle::Build ................... chassis, wheels and suspension from the component's fields
//   Vehicle::PreStep ................. throttle, brake and steering from the axes, before each step
//   Vehicle::PostStep ................ wheel nodes placed and spun, steered parts turned
//   DriveController .................. the component: enable and disable, speed, its fields
#include "platform/physics/DriveController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Services.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsInternal.h"

namespace ws {

namespace physics_detail {

using namespace physics_detail;

namespace {

// Held when slower than this (m/s) with the brake on or no throttle.
constexpr float kHoldSpeed = 0.4f;
constexpr float kLeaveHoldThrottle = 0.05f;
// Faster than this (m/s, a brisk walk) a vehicle brakes with its rolling brake force.
constexpr float kRollingBrakeSpeed = 2.0f;

// Wheel rays see solid volumes only, never the vehicle's own body.
class Raycaster : public btVehicleRaycaster {
public:
    Raycaster(btDynamicsWorld* w, const btCollisionObject* self) : world_(w), self_(self) {}
    // Fills the result only on a hit. The vehicle takes a null return as a wheel in the air, and
    // any other as the object under the wheel.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Cb : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* self;
            Cb(const btVector3& f, const btVector3& t, const btCollisionObject* s) : ClosestRayResultCallback(f, t), self(s) {}
            // Replaces the callback's own group and mask test, so collision layers do not filter
            // wheel rays. Objects without a contact response are passed through, and so is a body
            // whose solids list is empty; an object with no ObjInfo still counts as ground.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (o == self || !o->hasContactResponse()) return false;
                auto* info = static_cast<const ObjInfo*>(o->getUserPointer());
                if (info && info->body && info->body->solids.empty()) return false;
                return true;
            }
        } cb(from, to, self_);
        world_->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

private:
    btDynamicsWorld* world_;
    const btCollisionObject* self_;
};

}  // namespace

class Vehicle : public OwnedStepClient {
public:
    Vehicle(DriveController& c, Impl& impl) : OwnedStepClient(impl), c_(c) {}
    // Called while this class's members and its Drop override still exist; from the base
    // destructor a virtual call would no longer reach Drop.
    ~Vehicle() override { Release(); }


    // Lets go of the chassis before its record goes away. A later PreStep builds again if the node
    // has a simulated body by then.
    void BodyRemoved(BodyRec& b) override {
        if (&b == chassis_) Drop();
    }

    void PreStep(float dt) override;
    // The wheels' angle follows the input, within what fits the speed; tracks smooth their input.
    void Steer(float steer, float speed, float dt);
    // The brake share that slows a vehicle whose driver asks for more turn than its speed allows.
    float TurnAssist(float steer, float speed) const;
    // Holds the turn rate near what the wheels steer for and catches the rear axle's slide.
    void Stabilise(btRigidBody& rb, float speed, float dt);
    void PostStep(float dt) override;

    int wheelCount() const { return ray_ ? ray_->getNumWheels() : 0; }
    bool touching(int i) const {
        return ray_ && i >= 0 && i < ray_->getNumWheels() && ray_->getWheelInfo(i).m_raycastInfo.m_isInContact;
    }
    BodyRec* chassis() const { return chassis_; }
    float steerAngle() const { return steerAngle_; }

private:
    void Build(BodyRec& b);
    // The order matters: the dynamics world holds a plain pointer to the action, and the vehicle
    // holds one to the raycaster, so each user goes before what it uses. rb_ keeps its old value,
    // which is not dereferenced while ray_ is null.
    void Drop() override {
        if (ray_) impl_.dynamics->removeAction(ray_.get());
        ray_.reset();
        caster_.reset();
        chassis_ = nullptr;
    }

    DriveController& c_;
    BodyRec* chassis_ = nullptr;
    btRigidBody* rb_ = nullptr;
    std::unique_ptr<Raycaster> caster_;
    std::unique_ptr<btRaycastVehicle> ray_;
    struct WheelState {
        SceneNode* node = nullptr;
        // Expires with the node; it must be checked before the raw node pointer is used, since
        // scene nodes can be destroyed between steps.
        std::weak_ptr<char> life;
        Vec3 restLocalPos{};
        Quat restLocalRot{};
        float spin = 0;  // degrees about the axle
    };
    std::vector<WheelState> wheels_;
    std::vector<WheelState> steered_, rolling_;  // the controller's steeredNodes and rollingNodes
    float steerAngle_ = 0;  // degrees, current
    float skidSteer_ = 0;   // the smoothed steer input of a tracked machine
    float wheelbase_ = 1;   // m, between the steering axle and the other wheels
    btVector3 rearAxle_{0, 0, 0};  // the other wheels' mean contact point, chassis frame
    // World position of the centre of mass to hold at; meaningful only while anchored_ is set.
    Vec3 anchor_{};
    bool anchored_ = false;
};

void Vehicle::Build(BodyRec& b) {
    Drop();
    chassis_ = &b;
    rb_ = b.rb.get();
    caster_ = std::make_unique<Raycaster>(impl_.dynamics.get(), rb_);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = c_.suspensionStiffness;
    tuning.m_suspensionDamping = c_.suspensionDamping;
    tuning.m_suspensionCompression = c_.suspensionDamping;
    tuning.m_frictionSlip = c_.wheelGrip;
    tuning.m_maxSuspensionTravelCm = c_.suspensionRestLength * 100 * 0.9f;
    tuning.m_maxSuspensionForce = std::max(1.0f, b.comp->mass) * 9.81f * 10;
    ray_ = std::make_unique<btRaycastVehicle>(tuning, rb_, caster_.get());
    ray_->setCoordinateSystem(0, 1, 2);
    rb_->setActivationState(DISABLE_DEACTIVATION);

    SceneNode& body = c_.node();
    const Vec3 com = b.com;
    auto rest = [](const std::vector<Ref<SceneNode>>& nodes) {
        std::vector<WheelState> out;
        for (auto& r : nodes)
            if (SceneNode* n = r.get()) out.push_back({n, n->LifeToken(), n->localPosition(), n->localRotation(), 0});
        return out;
    };
    steered_ = rest(c_.steeredNodes);
    rolling_ = rest(c_.rollingNodes);
    wheels_.clear();
    std::vector<Vec3> points;
    if (!c_.wheels.empty()) {
        for (auto& w : c_.wheels) {
            SceneNode* n = w.get();
            WheelState s;
            if (n) {
                s.node = n;
                s.life = n->LifeToken();
                s.restLocalPos = n->localPosition();
                s.restLocalRot = n->localRotation();
                points.push_back(body.InverseTransformPoint(n->position()));
            } else {
                points.push_back({});
            }
            wheels_.push_back(s);
        }
    } else {
        points = c_.wheelPositions;
        wheels_.resize(points.size());
    }
    const Vec3 bodyScale = body.lossyScale();
    for (size_t i = 0; i < points.size(); ++i) {
        // Wheel centre at rest → top of the suspension, in the chassis frame (centre of mass origin).
        const Vec3 centre = Scale(points[i], bodyScale) - com;
        const btVector3 connection = ToBt(centre + Vec3{0, c_.suspensionRestLength, 0});
        const bool front = static_cast<int>(i) < c_.steeringWheels;
        btWheelInfo& w = ray_->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0), c_.suspensionRestLength,
                                        c_.wheelRadius, tuning, front);
        w.m_rollInfluence = c_.rollInfluence;
    }
    // The axle geometry the stability aid and the speed's steering limit work from.
    float frontZ = 0, rearZ = 0;
    int fronts = 0, rears = 0;
    btVector3 rearSum(0, 0, 0);
    for (int i = 0; i < ray_->getNumWheels(); ++i) {
        const btVector3 p = ray_->getWheelInfo(i).m_chassisConnectionPointCS;
        if (i < c_.steeringWheels) { frontZ += p.z(); ++fronts; }
        else { rearZ += p.z(); rearSum += p; ++rears; }
    }
    wheelbase_ = fronts && rears ? std::max(0.5f, std::fabs(frontZ / fronts - rearZ / rears)) : 1.0f;
    rearAxle_ = rears ? rearSum / static_cast<btScalar>(rears) - btVector3(0, c_.suspensionRestLength + c_.wheelRadius, 0)
                      : btVector3(0, 0, 0);
    impl_.dynamics->addAction(ray_.get());
}

void Vehicle::Steer(float steer, float speed, float dt) {
    const float scale = DriveController::SensitivityScale(c_.world().services().settings().GetInt(DriveController::kSensitivityKey, 1));
    if (c_.skidSteer) {
        skidSteer_ = MoveTowardsF(skidSteer_, steer, c_.skidSteerRate * scale * dt);
        steerAngle_ = 0;
        return;
    }
    float limit = c_.maxSteerAngle;
    const float v = std::fabs(speed);
    if (c_.maxLateralAccel > 0 && v > 0.1f)
        limit = std::min(limit, std::atan(wheelbase_ * c_.maxLateralAccel * scale / (v * v)) * kRad2Deg);
    const float target = steer * limit;
    // Toward straight (or past it to the other side) at the return rate, away from it at the steering rate.
    const bool back = std::fabs(target) < std::fabs(steerAngle_) || target * steerAngle_ < 0;
    const float rate = back && c_.steerReturnSpeed > 0 ? c_.steerReturnSpeed : c_.steerSpeed * scale;
    steerAngle_ = MoveTowardsF(steerAngle_, target, rate * dt);
}

float Vehicle::TurnAssist(float steer, float speed) const {
    if (c_.skidSteer || c_.turnAssist <= 0 || c_.maxLateralAccel <= 0 || std::fabs(steer) < 0.5f || speed < 0) return 0;
    // The speed at which the angle asked for pulls no harder than the speed's steering allows.
    const float asked = std::fabs(steer) * c_.maxSteerAngle * kDeg2Rad;
    const float scale = DriveController::SensitivityScale(c_.world().services().settings().GetInt(DriveController::kSensitivityKey, 1));
    const float fits = std::sqrt(wheelbase_ * c_.maxLateralAccel * scale / std::max(0.01f, std::tan(asked)));
    if (speed <= fits * 1.05f) return 0;
    return c_.turnAssist * Clamp01((speed - fits) / std::max(1.0f, fits));
}

void Vehicle::Stabilise(btRigidBody& rb, float speed, float dt) {
    if (c_.skidSteer || c_.stabilityAid <= 0 || std::fabs(speed) < 1.5f) return;
    const btTransform& t = rb.getWorldTransform();
    const btVector3 up = t.getBasis().getColumn(1), right = t.getBasis().getColumn(0);
    // The turn rate the steered wheels ask for, with a little room for the driver to feel the slide.
    const float wanted = std::fabs(speed * std::tan(steerAngle_ * kDeg2Rad)) / wheelbase_;
    const float allowed = wanted * 1.1f + 0.08f;
    btVector3 w = rb.getAngularVelocity();
    const float yaw = static_cast<float>(w.dot(up));
    const float k = std::min(1.0f, c_.stabilityAid * dt);
    if (std::fabs(yaw) > allowed) {
        const float excess = yaw - std::copysign(allowed, yaw);
        w -= up * (excess * k);
        rb.setAngularVelocity(w);
    }
    // The rear axle rolls, it does not slide: a share of its sideways speed is taken out, through an
    // impulse no bigger than its tyres could give.
    const btVector3 arm = t.getBasis() * rearAxle_;
    const float slide = static_cast<float>(rb.getVelocityInLocalPoint(arm).dot(right));
    const float mass = 1.0f / std::max(1e-6f, static_cast<float>(rb.getInvMass()));
    const float most = mass * 9.81f * 0.5f * c_.wheelGrip * dt;
    const float impulse = Clamp(-slide * mass * 0.25f * k, -most, most);
    rb.applyImpulse(right * impulse, arm);
}

void Vehicle::PreStep(float dt) {
    auto* body = c_.node().GetComponent<PhysicsBody>();
    BodyRec* rec = impl_.FindBody(body);
    if (!rec || !rec->rb) { Drop(); return; }
    if (rec != chassis_ || rec->rb.get() != rb_ || !ray_) Build(*rec);
    btRigidBody& rb = *rb_;
    // A body rebuilt under the vehicle (a volume on it switched off or on) may sleep again; a chassis
    // that sleeps no longer feels its wheels, so it is kept awake.
    if (rb.getActivationState() != DISABLE_DEACTIVATION) rb.setActivationState(DISABLE_DEACTIVATION);

    // ---- inputs ----
    float throttle = 0, steer = 0, brake = 0;
    if (c_.canControl) {
        InputAxes& in = c_.input();
        throttle = Clamp(in.GetAxis("Vertical"), -1.0f, 1.0f);
        steer = Clamp(in.GetAxis("Horizontal"), -1.0f, 1.0f);
        brake = Clamp(in.GetAxis("Brake"), 0.0f, 1.0f);
        if (in.GetKey(Key::Space)) brake = 1;
    } else {
        brake = 1;  // parked: handbrake on
    }
    if (!c_.engineOn_) throttle = 0;

    const btVector3 fwd = rb.getWorldTransform().getBasis().getColumn(2);
    const btVector3 up = rb.getWorldTransform().getBasis().getColumn(1);
    const btVector3 v = rb.getLinearVelocity();
    const float speed = static_cast<float>(v.dot(fwd));  // m/s, signed

    // Throttle against the direction of travel brakes first, then reverses.
    float drive = throttle;
    if ((throttle < 0 && speed > 0.5f) || (throttle > 0 && speed < -0.5f)) {
        brake = std::max(brake, std::fabs(throttle));
        drive = 0;
    }
    if (float assist = TurnAssist(steer, speed); assist > 0) {
        drive = 0;
        brake = std::max(brake, assist);
    }
    if (drive > 0 && speed * 3.6f >= c_.maxSpeed) drive = 0;
    if (drive < 0 && -speed * 3.6f >= c_.maxReverseSpeed) drive = 0;
    c_.throttle_ = throttle;
    c_.steer_ = steer;
    c_.brake_ = brake;

    const int n = ray_->getNumWheels();
    int driven = 0;
    for (int i = 0; i < n; ++i) {
        const bool front = i < c_.steeringWheels;
        if ((front && c_.frontWheelDrive) || (!front && c_.rearWheelDrive)) ++driven;
    }
    if (driven == 0) driven = n;
    const bool allDriven = !c_.frontWheelDrive && !c_.rearWheelDrive;

    // ---- steering ----
    Steer(steer, speed, dt);

    // ---- hold at rest ----
    bool grounded = n > 0;
    btVector3 normal(0, 0, 0);
    for (int i = 0; i < n; ++i) {
        const auto& info = ray_->getWheelInfo(i).m_raycastInfo;
        if (!info.m_isInContact) grounded = false;
        else normal += info.m_contactNormalWS;
    }
    const bool wantHold = (brake > 0.01f || std::fabs(drive) < kLeaveHoldThrottle) && std::fabs(drive) < kLeaveHoldThrottle &&
                          grounded && (c_.skidSteer ? std::fabs(steer) < 0.05f : true);
    const bool slow = v.length() < kHoldSpeed && rb.getAngularVelocity().length() < 0.5f;
    if (wantHold && (c_.holding_ || slow)) {
        // A vehicle moved by game code (snapped to a pose) holds where it now is.
        if (anchored_ && (ToBt(anchor_) - rb.getCenterOfMassPosition()).length() > 0.25f) anchored_ = false;
        if (!c_.holding_ || !anchored_) {
            anchor_ = FromBt(rb.getCenterOfMassPosition());
            anchored_ = true;
        }
        c_.holding_ = true;
    } else {
        c_.holding_ = false;
        anchored_ = false;
    }

    const float mass = std::max(0.001f, c_.node().GetComponent<PhysicsBody>()->mass);
    for (int i = 0; i < n; ++i) {
        const bool front = i < c_.steeringWheels;
        const bool isDriven = allDriven || (front && c_.frontWheelDrive) || (!front && c_.rearWheelDrive);
        float force = isDriven ? drive * c_.engineForce / static_cast<float>(driven) : 0.0f;
        if (c_.skidSteer && n > 1) {
            // Tracks: the turn comes from the yaw below; both sides drive alike.
            force = drive * c_.engineForce / static_cast<float>(n);
        }
        ray_->applyEngineForce(force, i);
        ray_->setSteeringValue(front ? steerAngle_ * kDeg2Rad : 0.0f, i);
        // Bullet's brake is the largest rolling impulse of one wheel in one step.
        const float b = std::max(brake, c_.holding_ ? 1.0f : (std::fabs(drive) < 0.01f ? std::max(0.05f, c_.idleBrake) : 0.0f));
        const bool rolling = !c_.holding_ && std::fabs(speed) > kRollingBrakeSpeed && c_.rollingBrakeForce > 0;
        ray_->setBrake(b * (rolling ? c_.rollingBrakeForce : c_.brakeForce) * dt / static_cast<float>(n), i);
    }

    // A kinematic chassis goes where its node is put; constrained axes stay as they are.
    if (rec->kinematic) return;
    const btVector3 linFree = rb.getLinearFactor(), angFree = rb.getAngularFactor();
    if (c_.holding_) {
        // Cancel the pull of gravity along the ground and the drift across it; the suspension keeps
        // working along the normal.
        normal = normal.fuzzyZero() ? up : normal.normalized();
        const btVector3 g = impl_.dynamics->getGravity();
        const btVector3 gAlong = g - normal * g.dot(normal);
        rb.applyCentralForce(-gAlong * mass);
        const btVector3 pos = rb.getCenterOfMassPosition();
        btVector3 toAnchor = ToBt(anchor_) - pos;
        toAnchor -= normal * toAnchor.dot(normal);
        const btVector3 vn = normal * v.dot(normal);
        rb.setLinearVelocity((vn + toAnchor * (0.5f / dt) * 0.2f) * linFree);
        btVector3 w = rb.getAngularVelocity();
        rb.setAngularVelocity((w - normal * w.dot(normal)) * angFree);
    }

    if (linFree.fuzzyZero()) {
        // Pinned in place: its own springs, with nowhere to push it, must not tip it over; it may
        // still turn about its up axis.
        const btVector3 w = rb.getAngularVelocity();
        rb.setAngularVelocity(up * w.dot(up) * angFree);
    }

    if (grounded && !c_.holding_ && !linFree.fuzzyZero()) Stabilise(rb, speed, dt);

    if (c_.skidSteer && std::fabs(skidSteer_) > 0.01f && grounded && angFree.y() != 0) {
        // Turn on the spot about the vehicle's up axis, carrying the velocity round with it.
        const float scale = DriveController::SensitivityScale(c_.world().services().settings().GetInt(DriveController::kSensitivityKey, 1));
        const float yaw = skidSteer_ * c_.skidTurnRate * scale * kDeg2Rad * dt;
        const btQuaternion q(up, yaw);
        btTransform t = rb.getWorldTransform();
        t.setRotation((q * t.getRotation()).normalized());
        rb.setWorldTransform(t);
        rb.setLinearVelocity(quatRotate(q, rb.getLinearVelocity()));
        const btVector3 w = rb.getAngularVelocity();
        rb.setAngularVelocity(w - up * w.dot(up));
    }
}

// Moves the drawn parts to match the finished step. The nodes only follow: their poses are set
// from the rest pose each time, so offsets do not add up from step to step.
void Vehicle::PostStep(float dt) {
    if (!ray_) return;
    const btVector3 fwd = rb_->getWorldTransform().getBasis().getColumn(2);
    const float speed = static_cast<float>(rb_->getLinearVelocity().dot(fwd));
    SceneNode& body = c_.node();
    const Vec3 scale = body.lossyScale();
    for (int i = 0; i < ray_->getNumWheels() && i < static_cast<int>(wheels_.size()); ++i) {
        WheelState& w = wheels_[i];
        if (!w.node || w.life.expired()) continue;
        const btWheelInfo& info = ray_->getWheelInfo(i);
        // Spin follows the chassis speed, not Bullet's wheel rotation, so slip is not shown. At 10
        // m/s, radius 0.4 m and 0.02 s it adds about 28.6 degrees. The 0.05 floor guards against a
        // zero radius.
        w.spin = WrapAngle(w.spin + speed / std::max(0.05f, c_.wheelRadius) * kRad2Deg * dt);
        // Up or down along the suspension from the rest position.
        const float travel = c_.suspensionRestLength - static_cast<float>(info.m_raycastInfo.m_suspensionLength);
        Vec3 local = w.restLocalPos;
        // Travel is in world units, so it is divided by the body's scale: a spring shortened from
        // 0.3 to 0.2 lifts the node by 0.05 at scale 2. A wheel under another parent gets no
        // travel, as its local Y need not be the body's.
        if (w.node->parent() == &body) local.y += scale.y != 0 ? travel / scale.y : 0;
        w.node->SetLocalPosition(local);
        const bool front = i < c_.steeringWheels && !c_.skidSteer;
        Quat r = w.restLocalRot;
        if (front) r = Quat::AngleAxis(steerAngle_, Vec3::Up()) * r;
        // Applied right to left: spin about the wheel's own X, then the rest rotation, then
        // steering about the parent's up. Another order would tilt the axle as the wheel spins.
        w.node->SetLocalRotation(r * Quat::AngleAxis(w.spin, Vec3::Right()));
    }
    for (WheelState& w : steered_)
        if (!w.life.expired()) w.node->SetLocalRotation(Quat::AngleAxis(steerAngle_, Vec3::Up()) * w.restLocalRot);
    for (WheelState& w : rolling_) {
        if (w.life.expired()) continue;
        // Each rolling part keeps its own spin but shares the controller's wheelRadius.
        w.spin = WrapAngle(w.spin + speed / std::max(0.05f, c_.wheelRadius) * kRad2Deg * dt);
        w.node->SetLocalRotation(w.restLocalRot * Quat::AngleAxis(w.spin, Vec3::Right()));
    }
}

}  // namespace physics_detail

using physics_detail::Vehicle;

// Defined here, where Vehicle is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
DriveController::DriveController() = default;
DriveController::~DriveController() = default;

// Creates only the client; the Bullet vehicle follows in the first PreStep that finds a simulated
// body. Without a physics service there is no vehicle, and the wheel queries report none.
void DriveController::OnEnable() {
    auto* pw = world().Service<PhysicsWorld>();
    if (pw && !vehicle_) vehicle_ = std::make_unique<Vehicle>(*this, pw->impl());
}

// Clears holding_ by hand because only PreStep updates it, and no vehicle is left to run that.
void DriveController::OnDisable() {
    vehicle_.reset();
    holding_ = false;
}

float DriveController::SensitivityScale(int step) {
    return step <= 0 ? 0.7f : step >= 2 ? 1.35f : 1.0f;
}

// Reads the body directly, so it also works without a vehicle. Sideways motion does not count:
// sliding at right angles to forward gives 0.
float DriveController::CurrentSpeed() const {
    auto* body = node().GetComponent<PhysicsBody>();
    if (!body) return 0;
    return Dot(body->velocity(), node().forward()) * 3.6f;
}

int DriveController::wheelCount() const {
    return vehicle_ && !vehicle_->detached() ? vehicle_->wheelCount() : 0;
}
float DriveController::steerAngle() const { return vehicle_ && !vehicle_->detached() ? vehicle_->steerAngle() : 0.0f; }
bool DriveController::WheelTouching(int i) const { return vehicle_ && !vehicle_->detached() && vehicle_->touching(i); }

void DriveController::Describe(TypeBuilder<DriveController>& t) {
    t.Field("canControl", &DriveController::canControl);
    t.Field("wheels", &DriveController::wheels).MaxLength(kMaxWheels);
    t.Field("wheelPositions", &DriveController::wheelPositions).MaxLength(kMaxWheels);
    t.Field("steeredNodes", &DriveController::steeredNodes).MaxLength(kMaxWheels);
    t.Field("rollingNodes", &DriveController::rollingNodes).MaxLength(kMaxWheels);
    t.Field("steeringWheels", &DriveController::steeringWheels);
    t.Field("frontWheelDrive", &DriveController::frontWheelDrive);
    t.Field("rearWheelDrive", &DriveController::rearWheelDrive);
    t.Field("wheelRadius", &DriveController::wheelRadius);
    t.Field("suspensionRestLength", &DriveController::suspensionRestLength);
    t.Field("suspensionStiffness", &DriveController::suspensionStiffness);
    t.Field("suspensionDamping", &DriveController::suspensionDamping);
    t.Field("wheelGrip", &DriveController::wheelGrip);
    t.Field("rollInfluence", &DriveController::rollInfluence);
    t.Field("engineForce", &DriveController::engineForce);
    t.Field("brakeForce", &DriveController::brakeForce);
    t.Field("rollingBrakeForce", &DriveController::rollingBrakeForce);
    t.Field("idleBrake", &DriveController::idleBrake);
    t.Field("maxSteerAngle", &DriveController::maxSteerAngle);
    t.Field("steerSpeed", &DriveController::steerSpeed);
    t.Field("steerReturnSpeed", &DriveController::steerReturnSpeed);
    t.Field("maxLateralAccel", &DriveController::maxLateralAccel);
    t.Field("turnAssist", &DriveController::turnAssist);
    t.Field("stabilityAid", &DriveController::stabilityAid);
    t.Field("skidSteerRate", &DriveController::skidSteerRate);
    t.Field("maxSpeed", &DriveController::maxSpeed);
    t.Field("maxReverseSpeed", &DriveController::maxReverseSpeed);
    t.Field("skidSteer", &DriveController::skidSteer);
    t.Field("skidTurnRate", &DriveController::skidTurnRate);
    t.Method("KillEngine", &DriveController::KillEngine);
    t.Method("StartEngine", &DriveController::StartEngine);
    t.Method("SetCanControl", &DriveController::SetCanControl);
}

}  // namespace ws
