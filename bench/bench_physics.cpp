// Cost of one physics step of the engine (World frame with the physics backend: syncing nodes, the
// Bullet step, writing back, vehicles, contact reports) against a raw Bullet loop stepping the same
// world: 500 dynamic boxes, 200 static triggers, 20 ray-cast vehicles driving circles, a ground.
// Measured twice: with every box kept awake (both sides wake every body each step), and once the
// boxes have settled and fallen asleep (only the vehicles move). Prints "physics step ratio
// engine/raw (awake): R" and "(asleep): R" (goal: at most 1.3).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/DriveController.h"

namespace {

using namespace ws;
using Clock = std::chrono::steady_clock;

// BoxPos, TriggerPos and CarPos lay these counts out as full grids: 25 x 4 x 5 boxes, 25 x 8
// zones, 10 x 2 cars. Changing a count leaves a row or layer part filled or adds another.
constexpr int kBodies = 500, kTriggers = 200, kVehicles = 20;
// Warm-up steps are not timed. At 0.02 s a step the awake case warms up for 1 s, the asleep case
// for 6 s so the boxes can come to rest, and 6 s are timed in both.
constexpr int kAwakeWarmSteps = 50, kAsleepWarmSteps = 300, kSteps = 300;
constexpr float kDt = 0.02f;

// Columns run along x, rows along z, and each further 100 boxes start a layer 1.2 higher; i % 7
// staggers the heights. Box 137 has column 12, row 1, layer 1 and stagger 4, which gives (-0.8,
// 2.9, 1.6).
Vec3 BoxPos(int i) { return {static_cast<float>(i % 25) * 1.6f - 20, 0.5f + static_cast<float>(i / 100) * 1.2f + (i % 7) * 0.3f, static_cast<float>((i / 25) % 4) * 1.6f}; }
// Shares the boxes' x columns at ground height, so boxes that come down there overlap zones and
// give both sides trigger pairs to process.
Vec3 TriggerPos(int i) { return {static_cast<float>(i % 25) * 1.6f - 20, 0.5f, static_cast<float>(i / 25) * 1.6f - 2}; }
// Two rows at z 30 and 45, away from the boxes, whose rows end at z 4.8. Car 13 starts at (-19,
// 1.1, 45).
Vec3 CarPos(int i) { return {static_cast<float>(i % 10) * 12 - 55, 1.1f, 30 + static_cast<float>(i / 10) * 15}; }
// Order matters: the front pair (z +1.4) comes first, because RawWorld steers wheels 0 and 1 and
// drives wheels 2 and 3.
const Vec3 kWheels[4] = {{-0.9f, -0.5f, 1.4f}, {0.9f, -0.5f, 1.4f}, {-0.9f, -0.5f, -1.4f}, {0.9f, -0.5f, -1.4f}};

// ---------------------------------------------------------------- the engine

// What a mission trigger does with its reports: looks at the other volume's tag.
class ZoneListener : public Component {
public:
    // Enter and exit apply the same tag test, so a volume whose tag stays the same is added once
    // and taken off once.
    int inside = 0, stays = 0;
    void OnTriggerEnter(ContactVolume& o) override { inside += o.node().CompareTag("Player") ? 1 : 0; }
    void OnTriggerStay(ContactVolume&) override { ++stays; }
    void OnTriggerExit(ContactVolume& o) override { inside -= o.node().CompareTag("Player") ? 1 : 0; }
};

struct EngineWorld {
    World world;
    // Declared after world because Install needs it built; members end in reverse, so this goes
    // before the world does.
    std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(world);
    // Boxes only, not cars: these are the bodies Step wakes and Sleeping counts.
    std::vector<PhysicsBody*> boxes;
    EngineWorld() {
        SceneNode& g = world.CreateNode("Ground");
        g.SetPosition({0, -0.5f, 0});
        // Sizes here are full lengths, while btBoxShape takes half lengths: 400 x 1 x 400 matches
        // the raw side's (200, 0.5, 200). Centred at y -0.5, the top lies at y 0.
        g.AddComponent<ContactVolume>().size = {400, 1, 400};
        for (int i = 0; i < kBodies; ++i) {
            SceneNode& n = world.CreateNode("Box");
            n.SetPosition(BoxPos(i));
            auto& b = n.AddComponent<PhysicsBody>();
            b.mass = 10;
            boxes.push_back(&b);
            n.AddComponent<ContactVolume>();
        }
        for (int i = 0; i < kTriggers; ++i) {
            SceneNode& n = world.CreateNode("Zone");
            n.SetPosition(TriggerPos(i));
            auto& v = n.AddComponent<ContactVolume>();
            v.isTrigger = true;
            v.size = {1.2f, 1.2f, 1.2f};
            n.AddComponent<ZoneListener>();
        }
        for (int i = 0; i < kVehicles; ++i) {
            SceneNode& car = world.CreateNode("Car");
            car.SetPosition(CarPos(i));
            auto& b = car.AddComponent<PhysicsBody>();
            b.mass = 1500;
            car.AddComponent<ContactVolume>().size = {2, 1, 4};
            auto& d = car.AddComponent<DriveController>();
            d.wheelPositions.assign(std::begin(kWheels), std::end(kWheels));
            d.canControl = true;
        }
        // Set once for the whole run: full throttle and half steering, the counterpart of the
        // forces RawWorld applies at each step.
        auto& in = world.input().Source("script");
        in.SetAxis("Vertical", 1);
        in.SetAxis("Horizontal", 0.5f);
    }
    // Waking comes before the frame, so no box enters the step asleep in the awake case.
    void Step(bool awake) {
        if (awake)
            for (PhysicsBody* b : boxes) b->WakeUp();
        world.Frame(kDt);
    }
    int Sleeping() const {
        return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [](PhysicsBody* b) { return b->IsSleeping(); }));
    }
};

// ---------------------------------------------------------------- raw Bullet

struct RawWorld {
    // Bullet's world keeps plain pointers to the four objects above it and owns none of them, so
    // they must be declared first and end last.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Owned here because Bullet does not free shapes. One shape serves all bodies of a kind.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // bodies holds the boxes and then the cars, whose poses are read back; the ground is left out.
    // boxes is the part that is woken and counted.
    std::vector<btRigidBody*> bodies, boxes;
    std::vector<std::unique_ptr<btDefaultVehicleRaycaster>> casters;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    std::vector<btTransform> poses;

    // Mass 0 makes a static body and keeps its inertia zero. There is no motion state, so the pose
    // is set on the body directly, before it is added, and the broadphase starts with the right
    // bounds. The returned pointer does not own; objects does.
    btRigidBody* AddBody(float mass, btCollisionShape* s, btVector3 at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) s->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, s, inertia);
        auto rb = std::make_unique<btRigidBody>(ci);
        rb->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        rb->setFriction(0.6f);
        world.addRigidBody(rb.get());
        btRigidBody* raw = rb.get();
        objects.push_back(std::move(rb));
        return raw;
    }
    RawWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 20;
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200)));
        AddBody(0, shapes.back().get(), btVector3(0, -0.5f, 0));
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        btCollisionShape* box = shapes.back().get();
        for (int i = 0; i < kBodies; ++i) {
            Vec3 p = BoxPos(i);
            bodies.push_back(AddBody(10, box, btVector3(p.x, p.y, p.z)));
            boxes.push_back(bodies.back());
        }
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.6f, 0.6f, 0.6f)));
        for (int i = 0; i < kTriggers; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            // Overlaps are still detected, but nothing is pushed out of the zone.
            o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Bullet skips a pair when both objects are inactive, so an active zone keeps its
            // pairs with sleeping boxes in the measured work.
            o->setActivationState(DISABLE_DEACTIVATION);
            Vec3 p = TriggerPos(i);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
        }
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(1, 0.5f, 2)));
        btCollisionShape* chassis = shapes.back().get();
        for (int i = 0; i < kVehicles; ++i) {
            Vec3 p = CarPos(i);
            btRigidBody* rb = AddBody(1500, chassis, btVector3(p.x, p.y, p.z));
            // The cars must go on driving in the asleep case, where only boxes may drop out of the
            // simulation.
            rb->setActivationState(DISABLE_DEACTIVATION);
            bodies.push_back(rb);
            btRaycastVehicle::btVehicleTuning tuning;
            tuning.m_suspensionStiffness = 30;
            tuning.m_suspensionDamping = 4.5f;
            tuning.m_suspensionCompression = 4.5f;
            tuning.m_frictionSlip = 3;
            casters.push_back(std::make_unique<btDefaultVehicleRaycaster>(&world));
            auto v = std::make_unique<btRaycastVehicle>(tuning, rb, casters.back().get());
            // Axis indices for right, up and forward: x, y, z.
            v->setCoordinateSystem(0, 1, 2);
            for (int w = 0; w < 4; ++w) {
                const Vec3 c = kWheels[w];
                // The suspension is attached 0.3 above the wheel position and its rest length is
                // 0.3, so at rest the wheel centre is back at kWheels: -0.5 + 0.3 - 0.3 = -0.5.
                // The last argument marks wheels 0 and 1 as front wheels.
                btWheelInfo& wi = v->addWheel(btVector3(c.x, c.y + 0.3f, c.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                              0.3f, 0.4f, tuning, w < 2);
                wi.m_rollInfluence = 0.1f;
            }
            // As an action, the vehicle is updated inside stepSimulation, so its cost falls within
            // the timed step.
            world.addAction(v.get());
            vehicles.push_back(std::move(v));
        }
        // Sized once here so that Step copies poses without allocating.
        poses.resize(bodies.size());
    }
    // Vehicles and objects are declared after world and so are freed before it. Detaching them
    // first keeps the world's destructor from touching freed memory.
    ~RawWorld() {
        for (auto& v : vehicles) world.removeAction(v.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    void Step(bool awake) {
        if (awake)
            for (btRigidBody* b : boxes) b->activate(true);
        for (auto& v : vehicles)
            for (int w = 0; w < 4; ++w) {
                // Rear wheels get 3000 each.
                v->applyEngineForce(w >= 2 ? 6000.0f / 2 : 0.0f, w);
                // Bullet takes radians: half of a 30 degree lock is 15 degrees, about 0.262.
                v->setSteeringValue(w < 2 ? 0.5f * 30 * 3.14159265f / 180 : 0.0f, w);
                v->setBrake(0, w);
            }
        // Zero substeps makes Bullet advance by exactly the time passed in, one step per call,
        // instead of gathering time into fixed substeps.
        world.stepSimulation(kDt, 0, kDt);
        // What a game loop reads back: every dynamic body's pose.
        for (size_t i = 0; i < bodies.size(); ++i) poses[i] = bodies[i]->getWorldTransform();
    }
    int Sleeping() const {
        return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [](btRigidBody* b) { return !b->isActive(); }));
    }
};

// Microseconds per step, and how many boxes slept at the end of the timed steps.
template <class W>
double MicrosPerStep(bool awake, int* sleeping) {
    // A new world for each measurement, so every run starts from the same layout; building it is
    // outside the timed span.
    W w;
    for (int i = 0; i < (awake ? kAwakeWarmSteps : kAsleepWarmSteps); ++i) w.Step(awake);
    const auto t0 = Clock::now();
    for (int i = 0; i < kSteps; ++i) w.Step(awake);
    const auto t1 = Clock::now();
    *sleeping = w.Sleeping();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / kSteps;
}

void PhysicsStepRatio(benchmark::State& state, bool awake) {
    // Larger than any real timing, so the first run replaces it.
    double engine = 1e30, raw = 1e30;
    int engineSleeping = 0, rawSleeping = 0;
    for (auto _ : state) {
        // Best of alternating runs: the least disturbed measure of each.
        raw = std::min(raw, MicrosPerStep<RawWorld>(awake, &rawSleeping));
        // Both minimums are kept separately, so the ratio may compare different iterations. The
        // sleeping counts come from the last run, not the fastest.
        engine = std::min(engine, MicrosPerStep<EngineWorld>(awake, &engineSleeping));
    }
    state.counters["engine_us_per_step"] = engine;
    state.counters["raw_us_per_step"] = raw;
    state.counters["ratio"] = engine / raw;
    std::printf("physics step ratio engine/raw (%s): %.3f (engine %.1f us, raw %.1f us per step; %d bodies, %d triggers, "
                "%d vehicles; boxes asleep: engine %d, raw %d)\n",
                awake ? "awake" : "asleep", engine / raw, engine, raw, kBodies, kTriggers, kVehicles, engineSleeping,
                rawSleeping);
}
void BM_PhysicsStepRatioAwake(benchmark::State& state) { PhysicsStepRatio(state, true); }
void BM_PhysicsStepRatioAsleep(benchmark::State& state) { PhysicsStepRatio(state, false); }
// The count is fixed because one iteration already builds, warms up and times both worlds: 350
// steps each when awake, 600 when asleep.
BENCHMARK(BM_PhysicsStepRatioAwake)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStepRatioAsleep)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
