#pragma once
// The level-selection cards' pictures. While a level-selection screen is open in the window, each
// card whose level has no picture yet gets one: the play scene is built once in a world of its own
// (its components never start: nothing moves, plays or asks for ads), the level's root is switched
// on, and the renderer draws it from above and behind the level's spawn point, where its machine
// stands, into a small picture. One picture a frame, written as a PNG in the data directory under
// a tag of the content they were drawn from, so the next start shows them at once and new content
// draws them again. Without a window (headless) nothing draws them and the cards stay plain.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/window/Window.h"

namespace ws {

class LevelSelection;

class LevelCardLayer : public WindowLayer {
public:
    LevelCardLayer();
    ~LevelCardLayer() override;
    void DrawPixels(World& world, Renderer& renderer, int width, int height) override;

    static constexpr int kWidth = 296, kHeight = 180;

    // Where level `n`'s picture is kept for content carrying `tag`.
    static std::filesystem::path PicturePath(const std::filesystem::path& dataDir, const std::string& tag, int n);
    // A tag of the content the pictures are drawn from (the play scene and the town), stable across runs.
    static std::string ContentTag(const std::filesystem::path& contentRoot);

private:
    bool DrawOne(World& world, Renderer& renderer, int n, const std::filesystem::path& file);

    std::unique_ptr<World> side_;   // the play scene, built but never started
    const LevelSelection* for_ = nullptr;  // the screen the cards were last filled for
    std::string tag_;
    bool failed_ = false;           // the play scene could not be built: the cards stay plain
};

}  // namespace ws
