#pragma once
// Our own mixer: every playing SoundSource of the world is a voice, resampled for its pitch,
// attenuated and panned for the listener on the drawing camera, summed and soft-limited. One-shots
// play to their end. The global audio pause silences every voice and holds its place.
//
// At most voiceLimit() voices are heard at once: music first, then the loudest at the listener; the
// rest keep their place in silence and come back when they are among the loudest again, so a site
// full of machines stays clear. Gains glide from one frame's value to the next, so nothing clicks.
//
// It plays either on a sound device (opened by the app with the window) or offline: Render() then
// gives what the device would have played, and a capture writes every frame's worth (the frame's
// unscaled time) to a WAV file, which is how headless runs can be heard.
#include <memory>
#include <string>

#include "platform/core/World.h"

namespace ws {

class WavWriter;

class AudioMixer : public FrameHook {
public:
    static constexpr int kDefaultVoiceLimit = 24;

    // nullptr, with the reason, when there is no usable audio device.
    static std::unique_ptr<AudioMixer> Open(World& world, std::string* error);
    // Without a device, at `sampleRate` frames a second: sound comes out only through Render().
    static std::unique_ptr<AudioMixer> OpenOffline(World& world, int sampleRate);
    // Without a device, appending each frame's sound to `out` (stereo, at its sample rate).
    static std::unique_ptr<AudioMixer> OpenCapture(World& world, std::unique_ptr<WavWriter> out);
    ~AudioMixer() override;

    void AfterUpdate(World& world) override;
    void NodeDestroyed(World& world, SceneNode& node) override;
    void WorldDestroyed(World& world) override;

    // Offline only: mixes the next `frames` stereo frames (interleaved) into `out`.
    void Render(float* out, int frames);
    int sampleRate() const;
    // Voices playing (heard or not) and voices heard.
    int activeVoices() const;
    int audibleVoices() const;
    int voiceLimit() const;
    void SetVoiceLimit(int limit);

    struct Impl;

private:
    AudioMixer();
    void Attach(World& world);
    World* world_ = nullptr;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ws
