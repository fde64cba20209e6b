#pragma once
// What a driven machine sounds like, from what its driving controller does.
//
// The engine (a looping SoundSource, by default the one on this node) idles low and quiet, pulls
// louder and higher with the throttle (softer while nobody drives it), and on the overrun (rolling with the throttle shut) keeps the
// pitch of its speed but falls quieter. Only its volume and pitch are set here: whether it runs at all
// stays with whoever switches it on or off (a parked machine, a level without engine sound).
// While the machine backs up with its engine running, `beeper` plays. `tracks` clatter faster and
// louder with the ground speed. `airBrake` gives its clip once when the machine comes to rest on its
// brake after having moved: the sigh of a truck's air brakes. `siren` wails while the player drives
// the machine (an emergency vehicle on its call; parked, its lights flash in silence). While `hydraulics` work, the engine
// labours as under the throttle: the pumps take their power from it.
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "machines/sound/MotionSound.h"
#include "platform/physics/DriveController.h"

namespace ws {

class MachineSound : public Component {
public:
    Ref<DriveController> drive;  // default: on this node
    Ref<SoundSource> engine;     // default: the (first) SoundSource on this node
    Ref<SoundSource> beeper;
    Ref<SoundSource> tracks;
    Ref<SoundSource> airBrake;
    Ref<SoundSource> siren;
    Ref<MotionSound> hydraulics;
    float idlePitch = 0.8f, topPitch = 1.45f;
    float idleVolume = 0.2f, pullVolume = 0.42f, overrunVolume = 0.14f;
    float tracksVolume = 0.3f;
    float smoothing = 0.25f;  // seconds for the engine to follow a change

    void OnStart() override;
    void OnLateFrame() override;
    void OnDisable() override;

    // 0..1: how hard the engine works (for tests and gauges).
    float load() const { return load_; }

    static void Describe(TypeBuilder<MachineSound>& t);

private:
    void Engine(float dt, float speedShare, float throttle, bool backing);
    void Tracks(float speedShare);
    static void Loop(SoundSource* s, bool on);
    float load_ = 0, rev_ = 0;
    bool moved_ = false;  // has rolled since it last came to rest
};

}  // namespace ws
