// Joints and particle streams with real stepping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/ParticleEmitter.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace ws;

// Each test gets its own fixture, and so its own world. The physics is declared after the world it
// is installed in, so it is destroyed first.
struct JointFixture : ::testing::Test {
    World world;
    std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(world);
    SceneNode& Body(const std::string& name, Vec3 pos, bool kinematic = false) {
        SceneNode& n = world.CreateNode(name);
        n.SetPosition(pos);
        n.AddComponent<PhysicsBody>().isKinematic = kinematic;
        n.AddComponent<ContactVolume>().size = {0.5f, 0.5f, 0.5f};
        return n;
    }
    // A step is 0.02 s, so 50 steps make one second.
    void Steps(int n) { world.RunFrames(n, 0.02f); }
};

TEST_F(JointFixture, FixedJointCarriesTheLoadUntilRemoved) {
    SceneNode& hook = Body("Hook", {0, 5, 0}, true);
    SceneNode& load = Body("Load", {0, 4, 0});
    auto& joint = load.AddComponent<PhysicsJoint>();
    Steps(20);
    EXPECT_LT(load.position().y, 3.5f);  // slack: nothing connected yet, it falls
    // Puts the load back one unit below the hook before connecting, since that is the offset the
    // joint is then expected to hold.
    load.SetPosition({0, 4, 0});
    joint.SetConnectedBody(hook.GetComponent<PhysicsBody>());
    Steps(2);
    EXPECT_TRUE(joint.active());
    // Fifty moves of 0.04 carry the hook 2 units along x. The load must follow to x = 2 and stay
    // at y = 4.
    for (int i = 0; i < 50; ++i) {
        hook.Translate({0.04f, 0, 0}, Space::World);
        Steps(1);
    }
    EXPECT_NEAR(load.position().x, 2.0f, 0.1f);
    EXPECT_NEAR(load.position().y, 4.0f, 0.1f);
    joint.Remove();
    Steps(30);
    EXPECT_LT(load.position().y, 3.0f);
    EXPECT_EQ(load.GetComponent<PhysicsJoint>(), nullptr);
}

TEST_F(JointFixture, PointJointSwingsAtConstantDistance) {
    SceneNode& pivot = Body("Pivot", {0, 5, 0}, true);
    SceneNode& bob = Body("Bob", {2, 5, 0});
    auto& j = bob.AddComponent<PhysicsJoint>();
    j.kind = JointKind::Point;
    // The anchor is in the bob's own space. The pivot's world point (0, 5, 0) becomes (-2, 0, 0)
    // for an unrotated bob at x = 2, which sets the swing radius to 2.
    j.anchor = bob.InverseTransformPoint({0, 5, 0});
    j.connectedBody = pivot.GetComponent<PhysicsBody>();
    float lowest = 10;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        EXPECT_NEAR(Distance(bob.position(), {0, 5, 0}), 2.0f, 0.05f);
        lowest = std::min(lowest, bob.position().y);
    }
    // The lowest point of the swing is 5 - 2 = 3, so 3.2 is reached only near the bottom.
    EXPECT_LT(lowest, 3.2f);  // it swung down through the bottom
}

TEST_F(JointFixture, TieToWorldHoldsInPlace) {
    SceneNode& n = Body("Sign", {0, 3, 0});
    // No body is connected, so the tie alone must hold the sign against gravity for one second.
    n.AddComponent<PhysicsJoint>().tieToWorld = true;
    Steps(50);
    EXPECT_NEAR(n.position().y, 3.0f, 0.01f);
}

// Records particle hits by node name.
class HitLog : public Component {
public:
    std::vector<std::string> hits;
    void OnParticleHit(SceneNode& other) override { hits.push_back(other.name()); }
};

TEST_F(JointFixture, ParticlesReportTheVolumeTheyHit) {
    SceneNode& patch = world.CreateNode("Patch");
    patch.SetPosition({0, 0, 4});
    patch.SetTag("RoadPatch");
    auto& pv = patch.AddComponent<ContactVolume>();
    pv.size = {2, 2, 0.2f};
    pv.isTrigger = true;
    SceneNode& truck = Body("Mixer", {0, 0, 0}, true);
    SceneNode& chute = world.CreateNode("Chute", &truck);
    chute.SetLocalPosition({0, 0, 0.5f});
    auto& e = chute.AddComponent<ParticleEmitter>();
    // Without gravity the narrow stream flies straight. From z = 0.5 to the patch's near face at
    // 3.9 is 3.4 units, about 0.34 s at speed 10, well inside the 50 steps.
    e.gravity = 0;
    e.spread = 2;
    e.speed = 10;
    e.rate = 100;
    auto& log = chute.AddComponent<HitLog>();
    Steps(50);
    // Stops the test here if nothing was hit, because the loop below would pass on an empty list.
    ASSERT_FALSE(log.hits.empty());
    for (auto& h : log.hits) EXPECT_EQ(h, "Patch");  // never its own truck
    // Emission off: what is out lands, then nothing more.
    e.SetEmission(false);
    // These 0.6 s outlast the 0.34 s flight, so the last particles land before the total is taken.
    Steps(30);
    const size_t total = log.hits.size();
    EXPECT_EQ(e.particleCount(), 0);
    Steps(30);
    EXPECT_EQ(log.hits.size(), total);
}

TEST_F(JointFixture, ParticleCapChangesAtRunTime) {
    SceneNode& n = world.CreateNode("Fountain");
    auto& e = n.AddComponent<ParticleEmitter>();
    // At 500 per second a step can add 10 particles, and the long lifetime keeps them from
    // expiring, so 20 steps would give 200 and the count shows the cap alone.
    e.rate = 500;
    e.lifetime = 100;
    e.maxParticles = 40;
    Steps(20);
    EXPECT_EQ(e.particleCount(), 40);
    e.SetMaxParticles(10);
    // SetMaxParticles drops the surplus at once, with no step between. Lowering the field
    // directly, as below, is checked only after a step.
    EXPECT_EQ(e.particleCount(), 10);
    e.maxParticles = 60;  // the field works as well
    Steps(20);
    EXPECT_EQ(e.particleCount(), 60);
    e.maxParticles = 5;
    Steps(1);
    EXPECT_EQ(e.particleCount(), 5);
}

TEST_F(JointFixture, ParticleStreamIsReproducible) {
    // Each call builds its own world, so equal results mean the spread does not depend on random
    // state carried over from an earlier run.
    auto run = [] {
        World w;
        auto p = PhysicsWorld::Install(w);
        SceneNode& n = w.CreateNode("Jet");
        n.SetEulerAngles({-30, 0, 0});
        auto& e = n.AddComponent<ParticleEmitter>();
        e.spread = 25;
        w.RunFrames(30, 0.02f);
        std::vector<float> xs;
        // Different weights per axis fold a position into one number, so swapped coordinates
        // normally show up too. The floats are compared exactly and in order.
        for (auto& q : e.particles()) xs.push_back(q.position.x + q.position.y * 7 + q.position.z * 13);
        return xs;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
