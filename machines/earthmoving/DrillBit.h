#pragma once
// The drill rig's bit: it turns while the rig is the machine in the player's hands (its Driller can
// be controlled) and, while its tip is inside something tagged `drillTag` (a wall, a slab), throws
// dust from the tip's emitter. `drilling` says whether it is biting now; `secondsDrilled` adds up the
// time it has bitten.
#include "platform/core/Engine.h"

namespace ws {

class Driller;
class ParticleEmitter;

class DrillBit : public Component {
public:
    Ref<SceneNode> bit;
    Ref<Driller> rig;
    Ref<ParticleEmitter> dust;
    std::string drillTag = "Drillable";
    float spinSpeed = 540;  // degrees per second about the bit's own Z
    bool drilling = false;
    float secondsDrilled = 0;

    void OnTriggerEnter(ContactVolume& other) override;
    void OnTriggerExit(ContactVolume& other) override;
    void OnFrame() override;
    static void Describe(TypeBuilder<DrillBit>& t);

private:
    int inside_ = 0;  // volumes tagged drillTag the tip is in now
};

}  // namespace ws
