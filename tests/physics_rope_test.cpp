// The rope: its links paid out and in, its speed, a heavy load, a looped rope.
#include <gtest/gtest.h>

#include <cmath>

#include "SteppedWorld.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/RopeSim.h"

namespace {

using namespace ws;

TEST_F(SteppedWorld, RopeLinkCountStaysWithinBoundsPayingOutAndIn) {
    SceneNode& boom = world.CreateNode("BoomTip");
    boom.SetPosition({0, 20, 0});
    auto& rope = boom.AddComponent<RopeSim>();
    rope.linkCount = 4;
    rope.minLinkCount = 3;
    rope.maxLinkCount = 9;
    rope.speedAcceleration = 2;
    rope.speedDampening = 4;
    EXPECT_EQ(rope.LinkCount(), 4);
    Seconds(0.5f);
    rope.speed = -3;  // pay out
    int most = 0;
    for (int i = 0; i < 300; ++i) {
        world.RunFrames(1, 0.02f);
        most = std::max(most, rope.LinkCount());
        ASSERT_LE(rope.LinkCount(), 9);
    }
    EXPECT_EQ(most, 9);
    EXPECT_NEAR(rope.length(), 4.5f, 0.6f);
    rope.speed = 3;  // haul in
    int least = 99;
    for (int i = 0; i < 300; ++i) {
        world.RunFrames(1, 0.02f);
        least = std::min(least, rope.LinkCount());
        ASSERT_GE(rope.LinkCount(), 3);
    }
    EXPECT_EQ(least, 3);
    EXPECT_EQ(rope.currentSpeed(), 0);  // stopped at the bound
    // The free end hangs below the tip at about the rope's length.
    SceneNode* end = rope.LinkNode(0);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->name(), "Link0");
    EXPECT_NEAR(20 - end->position().y, rope.length() - 0.25f, 0.1f);
}

TEST_F(SteppedWorld, RopeSpeedRampsAndHolds) {
    SceneNode& tip = world.CreateNode("Tip");
    tip.SetPosition({0, 20, 0});
    auto& rope = tip.AddComponent<RopeSim>();
    rope.speedAcceleration = 1;
    rope.speedDampening = 1;
    rope.SetSpeed(-5);
    Seconds(1);
    EXPECT_NEAR(rope.currentSpeed(), -1, 0.05f);  // 1 m/s² for 1 s
    rope.SetSpeed(0);
    Seconds(0.5f);
    EXPECT_NEAR(rope.currentSpeed(), -0.5f, 0.05f);
    Seconds(1);
    EXPECT_EQ(rope.currentSpeed(), 0);
    const float held = rope.length();
    Seconds(1);
    EXPECT_FLOAT_EQ(rope.length(), held);
    rope.mayResize = false;
    rope.SetSpeed(-5);
    Seconds(1);
    EXPECT_FLOAT_EQ(rope.length(), held);
}

TEST_F(SteppedWorld, HeavyLoadSwingsWithoutExploding) {
    SceneNode& tip = world.CreateNode("Tip");
    tip.SetPosition({0, 20, 0});
    auto& rope = tip.AddComponent<RopeSim>();
    rope.linkCount = 6;
    // The top link held where its node is, as a crane's rope controller does.
    rope.LastLinkBody()->isKinematic = true;
    SceneNode& load = world.CreateNode("Container");
    load.SetPosition({0, 20 - 6 * 0.5f - 0.5f, 0});
    auto& lb = load.AddComponent<PhysicsBody>();
    lb.mass = 500;
    load.AddComponent<ContactVolume>();
    rope.loadAnchor = {0, 0.5f, 0};
    rope.SetLoad(&lb);
    Seconds(1);
    lb.SetVelocity({4, 0, 0});
    float minX = 0, maxX = 0, farthest = 0;
    for (int i = 0; i < 500; ++i) {
        world.RunFrames(1, 0.02f);
        const Vec3 p = load.position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        farthest = std::max(farthest, Distance(p, tip.position()));
    }
    EXPECT_GT(maxX, 1.0f);   // it swung out
    EXPECT_LT(minX, -1.0f);  // and back through the other side
    EXPECT_LT(farthest, 3.5f * 1.15f);  // the rope stretches a little, never flies apart
    // Pays out with the load on.
    rope.speed = -1;
    Seconds(3);
    EXPECT_GT(Distance(load.position(), tip.position()), 4.0f);
}

TEST_F(SteppedWorld, LoopedRopeNeverResizes) {
    SceneNode& n = world.CreateNode("Ring");
    n.SetPosition({0, 5, 0});
    auto& rope = n.AddComponent<RopeSim>();
    rope.loop = true;
    rope.linkCount = 8;
    rope.LinkBody(0)->isKinematic = true;
    rope.speed = -3;
    Seconds(2);
    EXPECT_TRUE(rope.IsLoop());
    EXPECT_EQ(rope.LinkCount(), 8);
}

}  // namespace
