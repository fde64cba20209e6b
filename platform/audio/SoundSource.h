#pragma once
// A sound on a scene node. Play starts `clip` from the beginning (looping when `loop` is set),
// Stop ends it, PlayOnce fires an extra copy of a clip that overlaps whatever plays and cannot be
// stopped. Disabling the component or deactivating its node stops it; enabling it again plays
// `clip` when `playOnAwake` is set (an engine sound switched on with its vehicle).
// `pitch` changes speed and pitch together; `spatialBlend` 0 is a flat sound (buttons), 1 a sound
// in the world, quieter with distance from the listener on the drawing camera and panned.
// With no sound device (headless runs) sources still keep time, so isPlaying() ends when a
// clip would have ended. Nothing advances while the global audio pause is set (Services::SetAudioPaused).
// A source marked `music` plays at its own volume; every other one is an effect, scaled by the
// player's effects volume (Services::effectsVolume).
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class SoundSource : public Component {
public:
    SoundClip clip;
    float volume = 1;      // 0..1
    float pitch = 1;       // playback speed; 0 holds the sound
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 0;  // 0 flat .. 1 positioned in the world
    float minDistance = 2;   // full volume up to here (metres)
    float maxDistance = 60;  // silent beyond here
    bool music = false;      // music, not an effect

    void Play();
    void Stop();
    void PlayOnce(const SoundClip& c, float volumeScale = 1);
    void PlayOnceOwn() { PlayOnce(clip, 1); }  // the bindable form: this source's own clip

    bool isPlaying() const { return playing_; }
    double time() const { return time_; }  // playhead in seconds of the clip

    static void Describe(TypeBuilder<SoundSource>& t) {
        t.Field("clip", &SoundSource::clip);
        t.Field("volume", &SoundSource::volume);
        t.Field("pitch", &SoundSource::pitch);
        t.Field("loop", &SoundSource::loop);
        t.Field("playOnAwake", &SoundSource::playOnAwake);
        t.Field("spatialBlend", &SoundSource::spatialBlend);
        t.Field("minDistance", &SoundSource::minDistance);
        t.Field("maxDistance", &SoundSource::maxDistance);
        t.Field("music", &SoundSource::music);
        t.Method("Play", &SoundSource::Play);
        t.Method("Stop", &SoundSource::Stop);
        t.Method("PlayOnce", &SoundSource::PlayOnceOwn);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    // ---- for the mixer ----
    struct OneShot {
        SoundClip clip;
        float volume = 1;
        long long frame = 0;
    };
    std::vector<OneShot> TakeOneShots() { return std::exchange(oneShots_, {}); }
    // Changes every time Play starts the clip afresh, so the mixer restarts its voice.
    unsigned playSerial() const { return serial_; }
    const SoundClip& playingClip() const { return playingClip_; }

private:
    bool playing_ = false;
    double time_ = 0;
    double duration_ = 0;  // of the playing clip; 0 when unknown
    unsigned serial_ = 0;
    SoundClip playingClip_;
    std::vector<OneShot> oneShots_;
};

}  // namespace ws
