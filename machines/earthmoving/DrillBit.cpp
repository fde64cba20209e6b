/*
 * Counts tagged volumes in the trigger callbacks and uses that count each frame to drive dust,
 * drilling time and spin.
 */
#include "machines/earthmoving/DrillBit.h"

#include "machines/earthmoving/Driller.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/ParticleEmitter.h"

namespace ws {

// A count, not a flag: on leaving one of two overlapping walls the bit is still inside the other.
void DrillBit::OnTriggerEnter(ContactVolume& other) {
    if (other.node().CompareTag(drillTag)) ++inside_;
}

void DrillBit::OnTriggerExit(ContactVolume& other) {
    if (other.node().CompareTag(drillTag) && inside_ > 0) --inside_;
}

void DrillBit::OnFrame() {
    const bool running = rig && rig->canControll && rig->IsActiveAndEnabled();
    const bool biting = running && inside_ > 0;
    // Comes before the early return so that the dust also stops when the rig is let go.
    if (biting != drilling) {
        drilling = biting;
        if (dust) dust->SetEmission(biting);
    }
    if (!running) return;
    if (biting) secondsDrilled += time().deltaTime;
    // Scaled by frame time: at 540 degrees per second, a 0.02 s frame turns the bit 10.8 degrees.
    if (bit) bit->Rotate({0, 0, spinSpeed * time().deltaTime}, Space::Self);
}

void DrillBit::Describe(TypeBuilder<DrillBit>& t) {
    using C = DrillBit;
    t.Field("bit", &C::bit).Field("rig", &C::rig).Field("dust", &C::dust).Field("drillTag", &C::drillTag);
    t.Field("spinSpeed", &C::spinSpeed).Field("drilling", &C::drilling).Field("secondsDrilled", &C::secondsDrilled);
}

}  // namespace ws
