#include "platform/physics/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsInternal.h"

namespace ws {

namespace physics_detail {

class ParticleClient : public OwnedStepClient {
public:
    ParticleClient(ParticleEmitter& e, Impl& impl) : OwnedStepClient(impl), e_(e) {}
    ~ParticleClient() override { Release(); }
    void PostStep(float dt) override { e_.Simulate(dt, true); }
    Impl& impl() { return impl_; }

private:
    ParticleEmitter& e_;
};

}  // namespace physics_detail

ParticleEmitter::ParticleEmitter() = default;
ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::OnEnable() {
    if (auto* pw = world().Service<PhysicsWorld>(); pw && !client_)
        client_ = std::make_unique<physics_detail::ParticleClient>(*this, pw->impl());
}

void ParticleEmitter::OnDisable() { client_.reset(); }

void ParticleEmitter::OnPhysicsStep() {
    // Without a physics world the stream still flies, only it meets nothing.
    if (!client_ || client_->detached()) Simulate(time().fixedDeltaTime, false);
}

void ParticleEmitter::SetMaxParticles(int n) {
    maxParticles = std::clamp(n, 0, kMaxParticles);
    if (static_cast<int>(particles_.size()) > maxParticles)
        particles_.erase(particles_.begin(), particles_.begin() + (particles_.size() - maxParticles));
}

void ParticleEmitter::EmitOne() {
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // A direction in the cone: tilt by up to `spread` degrees (uniform over the cap), any roll.
    const float cosMax = std::cos(Clamp(spread, 0.0f, 180.0f) * kDeg2Rad);
    const float cosT = 1 - u(rng_) * (1 - cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    const float phi = u(rng_) * 2 * kPi;
    const Vec3 local{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
    Particle p;
    p.position = node().position();
    p.velocity = node().rotation() * local * speed;
    p.lifetime = lifetime;
    particles_.push_back(p);
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleEmitter::Simulate(float dt, bool withPhysics) {
    if (maxParticles < 0 || maxParticles > kMaxParticles || (int)particles_.size() > maxParticles) SetMaxParticles(maxParticles);
    // Whatever the rate (a huge or infinite one from a script, a NaN), no more than the cap is ever owed,
    // so the count converts to an int safely.
    if (emitting && rate > 0 && std::isfinite(rate * dt)) {
        owed_ = std::min(owed_ + rate * dt, static_cast<float>(maxParticles) + 1);
        const int n = static_cast<int>(owed_);
        owed_ -= static_cast<float>(n);
        Emit(n);
    } else {
        owed_ = 0;
    }
    PhysicsWorld* pw = withPhysics && client_ && !client_->detached() ? &client_->impl().owner : nullptr;
    const Vec3 g = (pw ? pw->gravity() : Vec3{0, -9.81f, 0}) * gravity;
    // The emitter's own body (if any) is never hit by its stream.
    const SceneNode* ownBody = nullptr;
    if (pw)
        if (auto* rec = pw->impl().NearestBody(&node())) ownBody = &rec->comp->node();
    std::vector<SceneNode*> hits;
    std::vector<std::weak_ptr<char>> hitLives;
    size_t keep = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        const Vec3 from = p.position;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        if (pw && collide) {
            const Vec3 d = p.position - from;
            const float len = d.Magnitude();
            if (len > 1e-6f) {
                bool hit = false;
                // Started a little behind, so a particle resting on a face still meets it (a ray that
                // starts inside a volume does not see it).
                constexpr float kBack = 0.02f;
                const Vec3 start = from - d / len * kBack;
                for (const RaycastHit& h : pw->RaycastAll(start, d, len + kBack, collidesWith, hitTriggers)) {
                    if (ownBody && h.body && &h.body->node() == ownBody) continue;
                    if (!h.body && ownBody && h.node->IsDescendantOf(*ownBody)) continue;
                    hits.push_back(h.node);
                    hitLives.push_back(h.node->LifeToken());
                    hit = true;
                    break;
                }
                if (hit) continue;  // the particle ends where it hit
            }
        }
        particles_[keep++] = p;
    }
    particles_.resize(keep);
    // Reported after the whole stream moved, in particle order.
    const auto life = LifeToken();
    for (size_t i = 0; i < hits.size(); ++i) {
        if (life.expired()) return;
        if (hitLives[i].expired()) continue;
        SceneNode& n = node();
        const auto& comps = n.components();
        for (size_t k = 0; k < comps.size(); ++k) {
            Component* c = comps[k].get();
            if (!c->Wants(kOnParticleHit) || !c->IsActiveAndEnabled()) continue;
            if (hitLives[i].expired()) break;
            world().Guarded(*c, "OnParticleHit", [&] { c->OnParticleHit(*hits[i]); });
        }
    }
}

void ParticleEmitter::Describe(TypeBuilder<ParticleEmitter>& t) {
    t.Field("emitting", &ParticleEmitter::emitting);
    t.Field("maxParticles", &ParticleEmitter::maxParticles).Limit(0, kMaxParticles);
    t.Field("rate", &ParticleEmitter::rate);
    t.Field("speed", &ParticleEmitter::speed);
    t.Field("spread", &ParticleEmitter::spread);
    t.Field("lifetime", &ParticleEmitter::lifetime);
    t.Field("gravity", &ParticleEmitter::gravity);
    t.Field("size", &ParticleEmitter::size);
    t.Field("color", &ParticleEmitter::color);
    t.Field("collide", &ParticleEmitter::collide);
    t.Field("collidesWith", &ParticleEmitter::collidesWith);
    t.Field("hitTriggers", &ParticleEmitter::hitTriggers);
    t.Method("Play", &ParticleEmitter::Play);
    t.Method("Stop", &ParticleEmitter::Stop);
    t.Method("SetEmission", &ParticleEmitter::SetEmission);
    t.Method("SetMaxParticles", &ParticleEmitter::SetMaxParticles);
    t.Method("Emit", &ParticleEmitter::Emit);
}

}  // namespace ws
