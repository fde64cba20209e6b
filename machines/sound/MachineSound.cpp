/*
 * Turns the drive controller's speed, throttle and brake into volume, pitch and start or stop
 * calls for the machine's sounds. Each late frame OnLateFrame reduces them to a speed share, a
 * throttle and a backing flag, passes these to Engine and Tracks, then switches the beeper and
 * siren and triggers the air brake. The smoothed rev_ and load_ and the moved_ latch carry over
 * between frames.
 */
#include "machines/sound/MachineSound.h"

#include <algorithm>
#include <cmath>

namespace ws {

void MachineSound::Describe(TypeBuilder<MachineSound>& t) {
    using C = MachineSound;
    t.Field("drive", &C::drive).Field("engine", &C::engine).Field("beeper", &C::beeper);
    t.Field("tracks", &C::tracks).Field("airBrake", &C::airBrake).Field("hydraulics", &C::hydraulics);
    t.Field("siren", &C::siren);
    t.Field("idlePitch", &C::idlePitch).Field("topPitch", &C::topPitch);
    t.Field("idleVolume", &C::idleVolume).Field("pullVolume", &C::pullVolume).Field("overrunVolume", &C::overrunVolume);
    t.Field("tracksVolume", &C::tracksVolume).Field("smoothing", &C::smoothing);
}

void MachineSound::OnStart() {
    if (!drive) drive = node().GetComponent<DriveController>();
    if (!engine) engine = node().GetComponent<SoundSource>();
}

void MachineSound::OnLateFrame() {
    const float dt = world().time().deltaTime;
    DriveController* d = drive.get();
    if (!d || dt <= 0) return;
    const float speed = d->CurrentSpeed();  // km/h, negative backing
    // Each direction is measured against its own top speed: backing at 5 with maxReverseSpeed 10
    // gives a share of 0.5. The floor of 1 keeps the division below finite.
    const float top = speed >= 0 ? std::max(1.0f, d->maxSpeed) : std::max(1.0f, d->maxReverseSpeed);
    const float share = std::clamp(std::fabs(speed) / top, 0.0f, 1.0f);
    const bool running = d->engineOn() && d->canControl;
    const MotionSound* h = hydraulics.get();
    const float work = h && running ? 0.8f * h->level() : 0.0f;
    const float throttle = running ? std::max(std::fabs(d->throttle()), work) : 0.0f;
    // Reverse throttle counts from standstill, before the machine rolls back, but not while it
    // still rolls forward at 0.2 or more.
    const bool backing = running && (speed < -0.5f || (d->throttle() < -0.1f && speed < 0.2f));
    Engine(dt, share, throttle, backing);
    Tracks(share);
    SoundSource* e = engine.get();
    const bool engineHeard = e && e->IsActiveAndEnabled();
    Loop(beeper.get(), backing && engineHeard);
    Loop(siren.get(), running && engineHeard);

    // Arming above 4 and firing below 0.5 gives one hiss per stop; creeping never arms it.
    if (std::fabs(speed) > 4) moved_ = true;
    if (moved_ && std::fabs(speed) < 0.5f && (d->holding() || d->braking() > 0.3f)) {
        moved_ = false;
        if (SoundSource* a = airBrake.get()) a->PlayOnceOwn();
    }
}

void MachineSound::Engine(float dt, float speedShare, float throttle, bool backing) {
    SoundSource* e = engine.get();
    if (!e) return;
    // Revs follow the road speed and the pedal; a machine backing up runs in a low gear, so higher.
    const float wantRev = std::clamp(0.7f * speedShare * (backing ? 1.3f : 1.0f) + 0.35f * throttle, 0.0f, 1.0f);
    // Exponential easing keeps the response independent of frame rate: after `smoothing` seconds
    // about 63% of a change is done.
    const float k = 1 - std::exp(-dt / std::max(1e-3f, smoothing));
    rev_ += (wantRev - rev_) * k;
    load_ += (throttle - load_) * k;
    // Reaches full strength from a third of top speed, and fades as load_ rises.
    const float overrun = std::clamp(speedShare * 3, 0.0f, 1.0f) * (1 - load_);
    const float volume = idleVolume + (pullVolume - idleVolume) * load_;
    // A machine nobody drives idles softer, so the one in hand stands out on a busy site.
    const DriveController* d = drive.get();
    const float parked = d && d->canControl ? 1.0f : 0.6f;
    e->volume = parked * (volume + (overrunVolume - volume) * overrun * (1 - load_));
    e->pitch = idlePitch + (topPitch - idlePitch) * rev_;
}

void MachineSound::Tracks(float speedShare) {
    SoundSource* t = tracks.get();
    if (!t) return;
    t->volume = tracksVolume * std::min(1.0f, speedShare * 2.5f);
    t->pitch = 0.7f + 0.8f * speedShare;
    // Between 0.01 and 0.02 the current state holds, so a crawl doesn't flicker the loop.
    if (speedShare > 0.02f && !t->isPlaying()) t->Play();
    else if (speedShare <= 0.01f && t->isPlaying()) t->Stop();
}

void MachineSound::Loop(SoundSource* s, bool on) {
    if (!s) return;
    if (on && !s->isPlaying()) s->Play();
    else if (!on && s->isPlaying()) s->Stop();
}

void MachineSound::OnDisable() {
    for (SoundSource* s : {beeper.get(), tracks.get(), siren.get()})
        if (s && s->isPlaying()) s->Stop();
}

}  // namespace ws
