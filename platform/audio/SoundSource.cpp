#include "platform/audio/SoundSource.h"

#include "platform/audio/WavFile.h"
#include "platform/core/World.h"

namespace ws {

void SoundSource::Play() {
    playing_ = false;
    time_ = 0;
    ++serial_;
    if (clip.empty()) return;
    auto wav = LoadClip(world(), clip.path);
    if (!wav) return;
    duration_ = wav->Duration();
    playingClip_ = clip;
    playing_ = true;
}

void SoundSource::Stop() {
    playing_ = false;
    time_ = 0;
}

void SoundSource::PlayOnce(const SoundClip& c, float volumeScale) {
    if (c.empty()) return;
    oneShots_.push_back({c, volumeScale, world().time().frameCount});
}

void SoundSource::OnEnable() {
    if (playOnAwake) Play();
}

void SoundSource::OnDisable() {
    Stop();
    oneShots_.clear();
}

void SoundSource::OnLateFrame() {
    // One-shots a mixer did not take (no sound device) are dropped. One asked for between frames or
    // late in the previous frame is still taken this frame, so only older ones go.
    long long frame = world().time().frameCount;
    std::erase_if(oneShots_, [frame](const OneShot& s) { return s.frame < frame - 1; });
    if (!playing_ || services().audioPaused()) return;
    time_ += static_cast<double>(world().time().unscaledDeltaTime) * std::max(0.0f, pitch);
    if (duration_ <= 0) return;
    if (loop) {
        while (time_ >= duration_) time_ -= duration_;
    } else if (time_ >= duration_) {
        playing_ = false;
        time_ = 0;
    }
}

}  // namespace ws
