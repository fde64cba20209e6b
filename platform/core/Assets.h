#pragma once
// Content referenced by path under the content root (sounds, images, meshes). The scene loader checks
// that the path stays under the root; the renderer and the audio service load what they name.
#include <cstdint>
#include <string>

namespace ws {

struct SoundClip {
    std::string path;  // e.g. "sounds/engine.wav"; empty: no clip
    bool empty() const { return path.empty(); }
    bool operator==(const SoundClip&) const = default;
};

struct ImageRef {
    std::string path;  // e.g. "images/lock.png"; empty: none
    bool empty() const { return path.empty(); }
    bool operator==(const ImageRef&) const = default;
};

// Which physics/render layers a query or camera sees; all by default.
struct LayerMask {
    std::uint32_t bits = 0xffffffffu;
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u); }
    static constexpr LayerMask Only(int layer) { return LayerMask{1u << layer}; }
    static constexpr LayerMask None() { return LayerMask{0}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace ws
