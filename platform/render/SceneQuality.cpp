/*
 * Converts the scene quality to and from its name and holds the value chosen for a world. Of
 * creates the setting as a world service, whose constructor loads the stored number; Set then
 * changes the value in memory and the store together, so reading it later does not go back to the
 * store.
 */
#include "platform/render/SceneQuality.h"

#include <memory>

#include "platform/core/World.h"

namespace ws {

const char* SceneQualityName(SceneQuality q) {
    switch (q) {
    case SceneQuality::Sharp: return "Sharp";
    case SceneQuality::Fast: return "Fast";
    case SceneQuality::Auto: break;
    }
    return "Auto";
}

std::optional<SceneQuality> SceneQualityFromName(std::string_view name) {
    // Searching through SceneQualityName keeps both directions in step; the match is exact, so
    // "sharp" gives nothing.
    for (SceneQuality q : {SceneQuality::Auto, SceneQuality::Sharp, SceneQuality::Fast})
        if (name == SceneQualityName(q)) return q;
    return std::nullopt;
}

SceneQualitySetting& SceneQualitySetting::Of(World& world) {
    return world.services().Get<SceneQualitySetting>([&] { return std::make_shared<SceneQualitySetting>(world); });
}

SceneQuality SceneQualitySetting::Current(World& world) {
    // Find may return null, so asking does not create the setting.
    const SceneQualitySetting* s = world.services().Find<SceneQualitySetting>();
    return s ? s->quality() : SceneQuality::Sharp;
}

SceneQualitySetting::SceneQualitySetting(World& world) : world_(world) {
    const int stored = world.services().settings().GetInt("quality", 0);
    // A value from elsewhere (a damaged or newer file) reads as the default.
    quality_ = stored == 1 ? SceneQuality::Sharp : stored == 2 ? SceneQuality::Fast : SceneQuality::Auto;
}

void SceneQualitySetting::Set(SceneQuality quality) {
    quality_ = quality;
    SettingsStore& s = world_.services().settings();
    // The enum's numbers are the saved format: renumbering them would change what existing
    // settings mean.
    s.SetInt("quality", static_cast<int>(quality));
    s.Flush();
}

}  // namespace ws
