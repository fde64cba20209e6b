#pragma once
// A world with physics installed, stepped at the physics step: for tests of the parts that move bodies.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

struct SteppedWorld : ::testing::Test {
    ws::World world;
    std::unique_ptr<ws::PhysicsWorld> physics = ws::PhysicsWorld::Install(world);
    void Seconds(float s) { world.RunSeconds(s, 0.02f); }
};
