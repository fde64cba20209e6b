#pragma once
// A picture of a world taken with the window's renderer, written as a PNG: what a screen shows of a
// scene it does not play (the level cards' pictures).
#include <filesystem>
#include <string>

#include "platform/core/Math.h"

namespace ws {

class Renderer;
class World;

struct PictureView {
    Vec3 eye, at;             // the camera and the point it looks at (Y up)
    float fieldOfView = 50;   // vertical, degrees
    float farClip = 400;
};

// Draws `world` from `view` into a width x height picture and writes it to `file` (a whole file or
// none: it is written beside and then moved in place). False with the reason in *error.
bool WriteScenePicture(Renderer& renderer, World& world, const PictureView& view, int width, int height,
                       const std::filesystem::path& file, std::string* error);

}  // namespace ws
