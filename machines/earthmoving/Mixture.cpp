/*
 * Tweens body3 between two poses, spins body2 per frame while on is set, and leans body per
 * physics step together with the particle cap. StateBody is rewritten from the axis in each
 * physics step, so latched_ is what carries a press of the unload button from one step to the
 * next.
 */
#include "machines/earthmoving/Mixture.h"

#include "platform/physics/ParticleEmitter.h"
#include "platform/ui/UiButton.h"

namespace ws {

void Mixture::OnStart() {
    vec = {0, 0, 0.4f};
    particle->SetMaxParticles(0);
}

void Mixture::On() {
    offbtn->node().SetActive(true);
    onbtn->node().SetActive(false);
    tweens().LocalMove(*body3, {0.05f, 1.52f, -0.37f}, 1.0f);
    const auto life = LifeToken();
    tweens().LocalRotate(*body3, {0, 90, 7}, 1.0f).OnComplete([this, life] {
        // The tween's callback holds a raw this, so the life token is checked before any member is
        // touched, in case the component is gone by then.
        if (life.expired()) return;
        on = true;
        unloadbtn->node().SetActive(true);
    });
}

void Mixture::off() {
    on = false;
    latched_ = false;
    StateBody = 0;
    tweens().LocalRotate(*body3, {0, 90, 90}, 1.0f);
    tweens().LocalMove(*body3, {0.05f, 0.8f, -1.2f}, 1.0f);
    onbtn->node().SetActive(true);
    offbtn->node().SetActive(false);
    unloadbtn->node().SetActive(false);
}

void Mixture::Unload() {
    latched_ = !latched_;
    StateBody = latched_ ? 1 : 0;
}

void Mixture::OnFrame() {
    if (on) body2->Rotate({speed * time().deltaTime, 0, 0}, Space::Self);
}

void Mixture::OnPhysicsStep() {
    StateBody = AxisState(input().GetAxis("Mixture"));
    // The latch counts only while the axis is neutral. A state other than 0 or 1 overrides it, and
    // then neither branch moves the part.
    if (StateBody == 0 && latched_) StateBody = 1;
    if (StateBody == 1) {
        const float a = SignedAngle(body->localEulerAngles().z);
        if (a > minBody) {
            particle->SetEmission(true);
            body->SetLocalEulerAngles(body->localEulerAngles() - vec);
            // The cap grows only in steps where the body moves, so a short swing gives a thinner
            // stream: 20 degrees at 0.4 per step is 50 steps, which adds 50 particles.
            if (particle->maxParticles <= 100) particle->SetMaxParticles(particle->maxParticles + 1);
        }
    } else if (StateBody == 0) {
        const float a = SignedAngle(body->localEulerAngles().z);
        if (a < maxBody) {
            particle->SetEmission(false);
            body->SetLocalEulerAngles(body->localEulerAngles() + vec);
            if (particle->maxParticles >= 1) particle->SetMaxParticles(particle->maxParticles - 1);
        }
    }
}

void Mixture::Describe(TypeBuilder<Mixture>& t) {
    using C = Mixture;
    t.Field("speed", &C::speed).Field("body", &C::body).Field("body2", &C::body2).Field("body3", &C::body3);
    t.Field("onbtn", &C::onbtn).Field("offbtn", &C::offbtn).Field("unloadbtn", &C::unloadbtn);
    t.Field("particle", &C::particle).Field("minBody", &C::minBody).Field("maxBody", &C::maxBody);
    t.Field("on", &C::on).Field("StateBody", &C::StateBody);
    t.Method("On", &C::On).Method("off", &C::off).Method("Unload", &C::Unload);
}

}  // namespace ws
