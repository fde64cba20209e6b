/*
 * Turns argv into a CommandLine, or into one message about the first thing found wrong. The loop
 * checks each option's own value; rules that join several options come after it, so the order of
 * the flags does not matter. A repeated option overwrites the earlier one, except --set, which
 * collects its pairs. On failure the result may be partly filled and should not be used.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace ws {

namespace {
// Bounds that keep a run finite and its frame count an exact integer: a frame of 0.1 ms to 1 s, and
// runs of up to 10^7 s (about four months) of game time.
constexpr double kMinFrameTime = 1e-4, kMaxFrameTime = 1;
constexpr double kMaxSeconds = 1e7;
// A run's frames (seconds over the frame time) are bounded too: 10^9 is over six months of game time at
// 60 frames a second, and far beyond what any run of the game or its tests plays.
constexpr double kMaxFrames = 1e9;

// Accepts the text only if strtod consumed all of it: "5s" stops at the s and is refused, as are
// "inf", "nan" and negative numbers. errno is cleared first because strtod sets it on a range
// error such as "1e400" but does not reset it on success. out is written only on success.
bool ParseSeconds(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}

bool ParseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // long can be wider than int, so the range is checked before the cast: 2147483648 is refused
    // instead of changing its value. Base 10 also makes "0x10" fail, since parsing stops at the x.
    if (errno != 0 || end != s.c_str() + s.size() || v < -2147483647L - 1 || v > 2147483647L) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

// The limits and defaults in this text are typed by hand; a change to the constants above or to
// the defaults in CommandLine has to be repeated here.
const char* CommandLineHelp() {
    return "usage: worksite [--headless] [options]\n"
           "  --headless          run without window or sound, with a fixed frame time\n"
           "  --scene NAME        start scene (default Splash)\n"
           "  --seconds S         stop after S seconds (real time in a window, simulated headless\n"
           "                      or with --frame-time; at most 1e7, and at most 1e9 frames);\n"
           "                      without it the game runs until it quits\n"
           "  --content DIR       content root holding scenes/, prefabs/ ... (default: the game's own)\n"
           "  --input FILE        scripted input: one 'TIME VERB ARGS' per line\n"
           "  --until TEXT        stop when a log line is exactly TEXT: exit 0 if it appeared, 1 if not\n"
           "  --data-dir DIR      where settings live (default: the user's data directory)\n"
           "  --set KEY=VALUE     store an integer setting before start (repeatable)\n"
           "  --frame-time S      game seconds per frame, 0.0001 to 1 (headless default 1/60); in a\n"
           "                      window each frame then advances the game by S, so an --input plays\n"
           "                      as headless\n"
           "  --screenshot FILE   window mode: save a PNG of the frame at --at S seconds\n"
           "  --audio-out FILE    write the game's sound to FILE (WAV, 22050 Hz stereo), frame by\n"
           "                      frame, instead of playing it; headless too\n"
           "  --at S              when to take the screenshot (default 0: the first frame)\n"
           "  --window WxH        open the window at W x H pixels (default 1280x720)\n"
           "  --frame-stats       headless: at the end, print on stderr the frames run and their\n"
           "                      time, loading left out (to compare builds and machines),\n"
           "                      and one line for every ad that was on screen:\n"
           "                      ad: FORMAT in SCENE from T0 s to T1 s (unscaled run time)\n"
           "  --help, --version\n"
           "exit status: 0 done, 1 --until text not seen (or no window), 2 bad flag, value, scene or input\n";
}

bool ParseCommandLine(int argc, char** argv, CommandLine& o, std::string* error) {
    // Always returns false, so a caller can report and leave in one statement; error may be null.
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The value after an option; another option there ("--scene --headless") is not a value.
        auto value = [&](std::string& out) {
            // i moves on only when a value is taken. A single dash passes, so "--seconds -5" gets
            // the message about a bad number, not the one about a missing value.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--frame-stats") o.frameStats = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--scene") {
            if (!value(v) || v.empty()) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (a == "--seconds") {
            double s;
            if (!value(v)) return fail("--seconds needs a number of seconds");
            if (!ParseSeconds(v, s) || s > kMaxSeconds)
                return fail("--seconds: \"" + v + "\" is not a number of seconds (0 to 1e7)");
            o.seconds = s;
        } else if (a == "--content") {
            if (!value(v) || v.empty()) return fail("--content needs a directory");
            o.content = v;
        } else if (a == "--input") {
            if (!value(v) || v.empty()) return fail("--input needs a file");
            o.input = v;
        } else if (a == "--until") {
            if (!value(v)) return fail("--until needs a text");
            if (v.empty()) return fail("--until: the text is empty");
            o.until = v;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a directory");
            o.dataDir = v;
        } else if (a == "--set") {
            if (!value(v)) return fail("--set needs KEY=VALUE");
            // Splits at the first '=': "a=b=3" gives the key "a" and the value "b=3", which is
            // then refused as no integer. An empty key is refused too, and so is "a=", because
            // ParseInt rejects empty text.
            auto eq = v.find('=');
            int n;
            if (eq == std::string::npos || eq == 0) return fail("--set: \"" + v + "\" is not KEY=VALUE");
            if (!ParseInt(v.substr(eq + 1), n)) return fail("--set: the value of \"" + v.substr(0, eq) + "\" must be an integer");
            o.settings.emplace_back(v.substr(0, eq), n);
        } else if (a == "--frame-time") {
            double s;
            if (!value(v)) return fail("--frame-time needs a number of seconds");
            // The limits are compared as doubles, before the narrowing to float, so a typed 0.0001
            // counts as within range. The lower limit also keeps the later division by frameTime
            // away from zero.
            if (!ParseSeconds(v, s) || s < kMinFrameTime || s > kMaxFrameTime)
                return fail("--frame-time: \"" + v + "\" is not a frame time (0.0001 to 1 seconds)");
            o.frameTime = static_cast<float>(s);
            o.frameTimeGiven = true;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file");
            o.screenshot = v;
        } else if (a == "--audio-out") {
            if (!value(v) || v.empty()) return fail("--audio-out needs a file");
            o.audioOut = v;
        } else if (a == "--window") {
            if (!value(v)) return fail("--window needs a size WxH");
            const size_t x = v.find('x');
            int w = 0, h = 0;
            // "2340x1080" splits at index 4 into 2340 and 1080. The test for a missing x must come
            // first, as the substr calls rely on its position. "100x200" parses but fails the
            // minimum of 160.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 160 ||
                h < 160 || w > 8192 || h > 8192)
                return fail("--window: \"" + v + "\" is not a window size WxH (each from 160 to 8192), e.g. 2340x1080");
            o.windowWidth = w;
            o.windowHeight = h;
            // Recorded separately because a given 1280x720 equals the default and could not be
            // told apart in the --headless check below.
            o.windowSize = true;
        } else if (a == "--at") {
            double s;
            if (!value(v)) return fail("--at needs a number of seconds");
            if (!ParseSeconds(v, s) || s > kMaxSeconds) return fail("--at: \"" + v + "\" is not a number of seconds (0 to 1e7)");
            o.screenshotAt = s;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Waits until the loop is done because --frame-time may follow --seconds. Each limit can hold
    // on its own and the pair still be too much: 1e7 s at the default 1/60 s is 6e8 frames and
    // passes, while at 0.001 s it is about 1e10 and is refused.
    for (auto [flag, s] : {std::pair{"--seconds", o.seconds}, std::pair{"--at", o.screenshotAt}})
        if (s && *s / o.frameTime > kMaxFrames)
            return fail(fmt::format("{} {:g} at a frame time of {:g} s is {:.3g} frames; a run is at most {:g} frames",
                                    flag, *s, o.frameTime, *s / o.frameTime, kMaxFrames));
    // screenshotAt is an optional, so an explicit "--at 0" is also caught here when no file was
    // named.
    if (o.screenshotAt && o.screenshot.empty()) return fail("--at needs --screenshot FILE");
    if (!o.screenshot.empty() && o.headless) return fail("--screenshot needs a window; it cannot be used with --headless");
    if (o.windowSize && o.headless) return fail("--window sizes the window; it cannot be used with --headless");
    if (o.frameStats && !o.headless) return fail("--frame-stats times headless frames; it needs --headless");
    return true;
}

}  // namespace ws
