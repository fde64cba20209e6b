/*
 * Keeps both loudness settings in the settings store and reads them back clamped at each use, so a
 * setter has to store before it applies: the apply step takes the stored value, not the argument.
 */
#include "flow/MusicVolume.h"

#include <algorithm>

namespace ws {

namespace {
constexpr const char* kKey = "musicVolume";
constexpr const char* kEffectsKey = "effectsVolume";
}

int MusicVolume::Percent(World& world) { return std::clamp(world.services().settings().GetInt(kKey, 100), 0, 100); }

void MusicVolume::SetPercent(World& world, int percent) {
    SettingsStore& s = world.services().settings();
    s.SetInt(kKey, std::clamp(percent, 0, 100));
    s.Flush();
    for (MusicVolume* m : world.FindAll<MusicVolume>()) m->Apply();
}

int MusicVolume::EffectsPercent(World& world) {
    return std::clamp(world.services().settings().GetInt(kEffectsKey, 100), 0, 100);
}

void MusicVolume::SetEffectsPercent(World& world, int percent) {
    SettingsStore& s = world.services().settings();
    s.SetInt(kEffectsKey, std::clamp(percent, 0, 100));
    s.Flush();
    ApplyStoredEffects(world);
}

void MusicVolume::ApplyStoredEffects(World& world) {
    world.services().SetEffectsVolume(static_cast<float>(EffectsPercent(world)) / 100.0f);
}

void MusicVolume::Apply() {
    // With fullVolume 0.22 and a stored 50 the source plays at 0.11. A negative fullVolume counts
    // as 0, and a node without a source is left alone.
    if (SoundSource* source = node().GetComponent<SoundSource>())
        source->volume = std::max(0.0f, fullVolume) * static_cast<float>(Percent(world())) / 100.0f;
}

}  // namespace ws
