#pragma once
// The music's loudness as the player set it: the SoundSource on this node plays at `fullVolume`
// times the stored "musicVolume" (percent, 0 to 100, default 100), from its start and whenever the
// setting changes.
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

    static void Describe(TypeBuilder<MusicVolume>& t) { t.Field("fullVolume", &MusicVolume::fullVolume); }
};

}  // namespace ws
