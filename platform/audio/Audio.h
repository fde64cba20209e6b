#pragma once
// Process-wide sound settings: the global audio pause (every sound source stops advancing and falls
// silent while it is set; resuming picks up where they were), the master volume, and the content
// root that clip paths are resolved against.
#include <string>

namespace ws {

class Audio {
public:
    static void SetPaused(bool paused);
    static bool Paused();
    static void SetMasterVolume(float volume);  // 0..1
    static float MasterVolume();
    static void SetContentRoot(std::string root);
    static const std::string& ContentRoot();
    // The clip's file path under the content root.
    static std::string ClipPath(const std::string& clip);
};

}  // namespace ws
