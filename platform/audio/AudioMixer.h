#pragma once
// Our own mixer on an SDL2 audio device: every playing SoundSource of the world is a voice,
// resampled for its pitch, attenuated and panned for the listener on the drawing camera, summed and
// soft-limited. One-shots play to their end. The global audio pause silences every voice and holds
// its place. Opened by the app with the window; headless runs never open it.
#include <memory>
#include <string>

#include "platform/core/World.h"

namespace ws {

class AudioMixer : public FrameHook {
public:
    // nullptr, with the reason, when there is no usable audio device.
    static std::unique_ptr<AudioMixer> Open(World& world, std::string* error);
    ~AudioMixer() override;
    void AfterUpdate(World& world) override;
    void NodeDestroyed(World& world, SceneNode& node) override;
    int activeVoices() const;

    struct Impl;

private:
    AudioMixer() = default;
    World* world_ = nullptr;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ws
