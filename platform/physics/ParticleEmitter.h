#pragma once
// A stream of particles from its node along the node's forward axis (+Z), within a cone of `spread`
// degrees. Particles fly under gravity for their lifetime; one that meets a volume dies there and the
// components on the emitter's node hear OnParticleHit with the node of the volume it hit. Volumes of
// the emitter's own body are never hit. The simulation runs on the physics step and is reproducible.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

namespace physics_detail { class ParticleClient; }

struct Particle {
    Vec3 position{};
    Vec3 velocity{};
    float age = 0;
    float lifetime = 1;
};

class ParticleEmitter : public Component {
public:
    ParticleEmitter();
    ~ParticleEmitter() override;

    bool emitting = true;          // emission on; particles already out live on when it is off
    int maxParticles = 200;        // the cap (at most kMaxParticles); lowering it removes the oldest at once
    static constexpr int kMaxParticles = 10000;
    float rate = 50;               // particles per second
    float speed = 5;               // m/s at emission
    float spread = 10;             // cone half angle, degrees
    float lifetime = 2;            // seconds
    float gravity = 1;             // times the world's gravity
    float size = 0.1f;             // drawn size, metres
    Color color{};
    bool collide = true;
    LayerMask collidesWith{};
    bool hitTriggers = true;       // trigger volumes stop particles too

    void SetEmission(bool on) { emitting = on; }
    void Play() { emitting = true; }
    void Stop() { emitting = false; }
    void SetMaxParticles(int n);
    // Emits `count` particles now (up to the cap).
    void Emit(int count);
    void Clear() { particles_.clear(); }
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

    static void Describe(TypeBuilder<ParticleEmitter>& t);

private:
    friend class physics_detail::ParticleClient;
    void Simulate(float dt, bool withPhysics);
    void EmitOne();

    std::unique_ptr<physics_detail::ParticleClient> client_;
    std::vector<Particle> particles_;
    std::mt19937 rng_{12345};
    float owed_ = 0;  // fractional particles carried to the next step
};

}  // namespace ws
