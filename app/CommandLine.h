#pragma once
// The `worksite` command line.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ws {

struct CommandLine {
    bool headless = false;
    bool frameStats = false;  // --frame-stats: headless, say on stderr how long the frames took
    bool help = false;
    bool version = false;
    std::string scene = "Splash";
    std::optional<double> seconds;
    std::string content;   // empty: the game's own content
    std::string input;     // scripted input file
    std::optional<std::string> until;
    std::string dataDir;   // empty: the user's data directory
    std::vector<std::pair<std::string, int>> settings;  // --set key=value, in order
    float frameTime = 1.0f / 60.0f;
    bool frameTimeGiven = false;  // in a window: fixed frames of `frameTime` instead of real time
    std::string screenshot;
    std::string audioOut;  // --audio-out: WAV file of what the mixer plays (no sound device then)
    std::optional<double> screenshotAt;
    int windowWidth = 1280, windowHeight = 720;  // --window WxH
    bool windowSize = false;                     // --window was given
};

// Parses argv; false with a message naming the flag or value when something is wrong.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string* error);
const char* CommandLineHelp();

}  // namespace ws
