/*
 * Weakens a fire hit by hit. OnStart stores the full rates, size and light as baselines, Douse
 * lowers strength and rescales the emitters, and OnFrame applies strength to the glow. Since
 * outputs are computed from the baselines and not from their current values, repeated hits do not
 * compound.
 */
#include "missions/city/Blaze.h"

#include <cmath>

#include "platform/physics/ParticleEmitter.h"
#include "platform/render/LightSource.h"

namespace ws {

void Blaze::OnStart() {
    // The comma joins both assignments under the one test; flames, smoke and glow may each be
    // absent.
    if (ParticleEmitter* f = flames.get()) flameRate_ = f->rate, flameSize_ = f->size;
    if (ParticleEmitter* s = smoke.get()) smokeRate_ = s->rate;
    if (LightSource* g = glow.get()) glowIntensity_ = g->intensity;
}

void Blaze::Douse() {
    ++hits_;
    // With hitsToDouse 4, each hit takes off 0.25, down to minStrength at the lowest. A setting of
    // 0 or less counts as 1, which avoids dividing by zero.
    strength = std::max(minStrength, strength - 1.0f / static_cast<float>(std::max(1, hitsToDouse)));
    if (ParticleEmitter* f = flames.get()) {
        f->rate = flameRate_ * strength;
        // Size and smoke fade more slowly than the rate: at strength 0.5 the rate is 50%, the size
        // 75% and the smoke 70%. At 0, half the size and 40% of the smoke remain.
        f->size = flameSize_ * (0.5f + 0.5f * strength);
    }
    if (ParticleEmitter* s = smoke.get()) s->rate = smokeRate_ * (0.4f + 0.6f * strength);
}

void Blaze::OnFrame() {
    // The clock feeds two sines of different speed whose product lies within -1 and 1, so the glow
    // varies between 0.7 and 1 times its current level.
    clock_ += time().deltaTime;
    // The glow flickers a little around its strength.
    if (LightSource* g = glow.get())
        g->intensity = glowIntensity_ * strength * (0.85f + 0.15f * std::sin(clock_ * 17) * std::sin(clock_ * 5.3f));
}

void Blaze::Describe(TypeBuilder<Blaze>& t) {
    using C = Blaze;
    t.Field("flames", &C::flames).Field("smoke", &C::smoke).Field("glow", &C::glow);
    t.Field("hitsToDouse", &C::hitsToDouse).Field("minStrength", &C::minStrength).Field("strength", &C::strength);
    t.Method("Douse", &C::Douse);
}

}  // namespace ws
