/*
 * Keeps the sound settings in file-level state and builds clip paths from them.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/core/Content.h"

namespace ws {

namespace {
bool g_paused = false;
float g_volume = 1;
// Empty: the process's content root.
std::string& Root() {
    static std::string root;
    return root;
}
}  // namespace

void Audio::SetPaused(bool paused) { g_paused = paused; }
bool Audio::Paused() { return g_paused; }
void Audio::SetMasterVolume(float v) { g_volume = std::clamp(v, 0.0f, 1.0f); }
float Audio::MasterVolume() { return g_volume; }
void Audio::SetContentRoot(std::string root) { Root() = std::move(root); }
const std::string& Audio::ContentRoot() {
    static std::string resolved;
    // Worked out anew on each call, so the text behind an earlier returned reference can change.
    resolved = Root().empty() ? Content::Root().string() : Root();
    return resolved;
}
std::string Audio::ClipPath(const std::string& clip) {
    const std::string& r = ContentRoot();
    // Absolute clip paths pass unchanged. Root "data" or "data/" with clip "a.wav" gives
    // "data/a.wav".
    if (r.empty() || clip.empty() || clip.front() == '/') return clip;
    return r.back() == '/' ? r + clip : r + "/" + clip;
}

}  // namespace ws
