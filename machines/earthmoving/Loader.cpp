/*
 * Swings body and door by fixed steps about local Z, in the direction StateBody selects, and sets
 * the particle cap from the tilt. UnloadLoader just flips StateBody; the following physics steps
 * do the moving. The early returns at a limit skip UpdateParticles as well, so the cap keeps its
 * last value once the body stops.
 */
#include "machines/earthmoving/Loader.h"

#include "platform/physics/ParticleEmitter.h"

namespace ws {

void Loader::OnStart() {
    StateBody = 0;
    vec = {0, 0, 0.4f};
}

void Loader::UnloadLoader() { StateBody = StateBody == 0 ? 1 : 0; }

void Loader::OnPhysicsStep() {
    const float a = SignedAngle(body->localEulerAngles().z);
    angle = a;
    if (StateBody == 0) {
        if (!(a < maxBody)) return;
        body->SetLocalEulerAngles(body->localEulerAngles() + vec);
        door->SetLocalEulerAngles(door->localEulerAngles() + vec * 2.0f);
    } else if (StateBody == 1) {
        if (!(a > minBody)) return;
        body->SetLocalEulerAngles(body->localEulerAngles() - vec);
        door->SetLocalEulerAngles(door->localEulerAngles() - vec * 2.0f);
    } else {
        return;
    }
    UpdateParticles(angle);
}

void Loader::UpdateParticles(float tilt) {
    if (!(tilt < 0)) return;
    // With minBody -40, a tilt of -20 gives 0.5, so 1000 maxparticles yields a cap of 500. The
    // tilt is the one measured before this step's move.
    percentage = tilt / minBody;
    const int cap = static_cast<int>(percentage * static_cast<float>(maxparticles));
    sandParticles->SetMaxParticles(cap);
    sandParticles->node().SetActive(cap > 50);
}

void Loader::Describe(TypeBuilder<Loader>& t) {
    using C = Loader;
    t.Field("sandParticles", &C::sandParticles).Field("maxparticles", &C::maxparticles);
    t.Field("minBody", &C::minBody).Field("maxBody", &C::maxBody).Field("angle", &C::angle);
    t.Field("StateBody", &C::StateBody).Field("body", &C::body).Field("door", &C::door);
    t.Method("UnloadLoader", &C::UnloadLoader);
}

}  // namespace ws
