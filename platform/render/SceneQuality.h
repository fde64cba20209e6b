#pragma once
// The player's choice of how the 3D scene is drawn: Auto (at a scale that follows the frame time, to
// hold 60 frames a second), Sharp (always at the window's full resolution) or Fast (always at the
// lowest scale). The UI is drawn at full resolution in every case. Kept in the world's settings
// store as "quality" (0 Auto, 1 Sharp, 2 Fast), flushed at each change.
#include <optional>
#include <string_view>

namespace ws {

class World;

enum class SceneQuality { Auto = 0, Sharp = 1, Fast = 2 };

// "Auto", "Sharp", "Fast"; and back (nothing for another name).
const char* SceneQualityName(SceneQuality q);
std::optional<SceneQuality> SceneQualityFromName(std::string_view name);

class SceneQualitySetting {
public:
    // The world's setting, read from its settings store at first use (the game makes it at start:
    // Auto unless the player chose otherwise). A world without one (tests, tools) draws Sharp.
    static SceneQualitySetting& Of(World& world);
    static SceneQuality Current(World& world);
    explicit SceneQualitySetting(World& world);

    SceneQuality quality() const { return quality_; }
    void Set(SceneQuality quality);

private:
    World& world_;
    SceneQuality quality_ = SceneQuality::Auto;
};

}  // namespace ws
