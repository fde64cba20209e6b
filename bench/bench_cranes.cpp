// The crane's rope with a heavy load on it: a 12-link rope from a boom tip, the hook carrying a
// container's mass, pushed into a swing and left to hang, 60 simulated seconds headless. Printed as
// counters: sim_over_wall (simulated seconds per wall second; goal at least 200), and, for sway
// damping off and on, swing_m (the widest sideways swing in the last two seconds of the minute) and
// settle_s (seconds after the push until the swing stays under 0.1 m; 60 when it never does).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "machines/lifting/RopeController.h"
#include "machines/lifting/SwayDamper.h"
#include "platform/core/World.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RopeSim.h"

namespace {

using namespace ws;

void BM_CraneRopeWithLoad(benchmark::State& state) {
    const bool damped = state.range(0) != 0;
    for (auto _ : state) {
        World w;
        auto physics = PhysicsWorld::Install(w);
        w.time().timeScale = 1;
        auto& tip = w.CreateNode("Tip");
        tip.SetPosition({0, 20, 0});
        auto& sim = tip.AddComponent<RopeSim>();
        sim.linkCount = 12;
        tip.AddComponent<RopeController>();
        auto& hook = w.CreateNode("Hook");
        hook.SetPosition(sim.LinkNode(0)->position() + Vec3{0, -0.5f, 0});
        auto& body = hook.AddComponent<PhysicsBody>();
        body.mass = 2200;
        hook.AddComponent<ContactVolume>().size = {2.4f, 2.6f, 6};
        sim.loadAnchor = {0, 0.5f, 0};
        sim.SetLoad(&body);
        auto& aid = hook.AddComponent<SwayDamper>();
        aid.body = body;
        aid.anchor = tip;
        aid.on = damped;
        w.RunSeconds(2, 0.02f);
        body.SetVelocity({3, 0, 0});
        float widestLate = 0, settle = 0;
        const auto start = std::chrono::steady_clock::now();
        constexpr int kSteps = 60 * 50;
        for (int i = 0; i < kSteps; ++i) {
            w.Frame(0.02f);
            const float off = std::fabs(hook.position().x - tip.position().x);
            if (off >= 0.1f) settle = static_cast<float>(i + 1) * 0.02f;
            if (i >= kSteps - 100) widestLate = std::max(widestLate, off);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["sim_over_wall"] = 60.0 / wall;
        state.counters["swing_m"] = widestLate;
        state.counters["settle_s"] = settle;
    }
}
BENCHMARK(BM_CraneRopeWithLoad)->Arg(0)->Arg(1)->ArgName("damped")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
