// One fuzz input is one scene file: read, checked and, when it is valid, built into a fresh world,
// with every game type registered, the shipped prefabs under the content root and the physics world
// installed. A built scene then plays a few frames; a body whose pose stops being a number stops the
// run as a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"

namespace {
constexpr int kFrames = 3;

bool Finite(ws::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        ws::RegisterGameTypes();
        return true;
    }();
    (void)ready;
    ws::World world;
    world.services().log().SetEchoToStdout(false);
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto build = ws::SceneFiles::PrepareText(world, text, "fuzz.json", &error);
    if (!build) return 0;
    // Only a scene that will be built gets a physics world: making one costs more than reading most
    // inputs, and most inputs are refused.
    const auto physics = ws::PhysicsWorld::Install(world);
    build(world);
    for (int frame = 0; frame < kFrames && !world.quitRequested(); ++frame) {
        world.Frame(1.0f / 60.0f);
        for (ws::PhysicsBody* body : world.FindAll<ws::PhysicsBody>()) {
            const ws::Quat q = body->node().rotation();
            if (!Finite(body->node().position()) || !std::isfinite(q.x + q.y + q.z + q.w)) {
                std::fprintf(stderr, "scene_fuzz: body '%s' has no finite pose after frame %d\n", body->node().Path().c_str(), frame + 1);
                __builtin_trap();
            }
        }
    }
    return 0;
}
