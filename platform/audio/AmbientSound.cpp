/*
 * Counts down real time between calls, then draws the next gap, pitch and volume, in that order,
 * from one seeded generator.
 */
#include "platform/audio/AmbientSound.h"

#include <algorithm>

namespace ws {

float AmbientSound::Draw(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(rng_() - rng_.min()) / static_cast<float>(rng_.max() - rng_.min());
}

void AmbientSound::OnEnable() {
    // Each enable restarts the same sequence; seeds below 1 act as 1.
    rng_.seed(static_cast<unsigned>(std::max(1, seed)));
    wait_ = Draw(0.5f, std::max(0.5f, maxGap));
    if (SoundSource* c = calls.get()) callVolume_ = c->volume;
    if (SoundSource* b = bed.get(); b && !b->isPlaying()) b->Play();
}

void AmbientSound::OnFrame() {
    SoundSource* c = calls.get();
    if (!c) return;
    // Real time: the birds sing on while a briefing holds the game.
    wait_ -= world().time().unscaledDeltaTime;
    if (wait_ > 0) return;
    // A maxGap below minGap gives a constant gap: 3 and 2 draw from 3 to 3.
    wait_ = Draw(std::max(0.1f, minGap), std::max(minGap, maxGap));
    c->pitch = Draw(0.85f, 1.2f);
    c->volume = callVolume_ * Draw(0.5f, 1.0f);
    c->PlayOnceOwn();
}

}  // namespace ws
