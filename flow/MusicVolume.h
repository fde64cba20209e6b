#pragma once
// The loudness of the music and of the sound effects as the player set them. The SoundSource on a
// music node plays at `fullVolume` times the stored "musicVolume" (percent, 0 to 100, default 100),
// from its start and whenever the setting changes. Every other sound plays at the stored
// "effectsVolume" (percent, default 100), through the world's effects volume.
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"

namespace ws {

class MusicVolume : public Component {
public:
    float fullVolume = 0.22f;

    void OnStart() override { Apply(); }
    void Apply();

    // The stored setting (clamped to 0..100).
    static int Percent(World& world);
    // Stores the setting (flushed at once) and applies it to every music node of the world.
    static void SetPercent(World& world, int percent);

    // The effects' setting, the same way; applied to the world at once.
    static int EffectsPercent(World& world);
    static void SetEffectsPercent(World& world, int percent);
    // The stored effects setting applied to the world (at start).
    static void ApplyStoredEffects(World& world);

    static void Describe(TypeBuilder<MusicVolume>& t) { t.Field("fullVolume", &MusicVolume::fullVolume); }
};

}  // namespace ws
