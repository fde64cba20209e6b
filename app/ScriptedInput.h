#pragma once
// Scripted input: a text file of timed events, one per line, `TIME VERB ARGS` (times in seconds since
// start, real time: they run on while the game's time scale is 0), `#` starts a comment. Verbs:
//   axis NAME VALUE          hold axis NAME at VALUE (-1..1) until changed
//   key CODE down|up         hold or release a key (a number or a key name)
//   press CODE               key down now, up the next frame
//   click PATH               press and release the UiButton at PATH (ignored unless it can interact)
//   pointer PATH down|up     pointer pressed on / released from the UiButton at PATH
//   toggle PATH on|off       set the UiToggle at PATH as a user would
//   slider PATH VALUE        set the UiSlider at PATH (0..1) as a user would
//   dump PATH                print "dump PATH active=.. pos=(..) euler=(..) scale=(..)" (local values)
//   dump PATH Type.field     print "dump PATH Type.field=VALUE"
//   scene NAME               wait (from its time on) for scene NAME to open (become the current
//                            scene, at its first frame); the times of the lines
//                            after it count from there, as if the run had started in that scene, so
//                            a level's replay can follow the clicks that lead to it; a scene
//                            that does not exist is refused when the script is read, and a wait
//                            still open when the run ends fails the run
// A path or name with spaces is written in double quotes. Syntax errors are found when the file is
// read; an event naming a node, component or field that does not exist is an error when it comes due.
// Either error names the file and line.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace ws {

class ScriptedInput : public FrameHook {
public:
    bool Load(const std::string& file, std::string* error);
    bool Parse(const std::string& text, const std::string& label, std::string* error);
    // The axis names a script may set (the input maps' and the mouse's); set before Load or Parse.
    // Empty: any name.
    void SetKnownAxes(std::set<std::string> names) { knownAxes_ = std::move(names); }
    // The axes of the keyboard and gamepad maps under a content root, and the mouse's.
    static std::set<std::string> AxesOf(const std::filesystem::path& contentRoot);
    // The scenes a `scene` line may wait for; set before Load or Parse. Empty: any name.
    void SetKnownScenes(std::set<std::string> names) { knownScenes_ = std::move(names); }
    // The scenes under a content root (scenes/NAME.json).
    static std::set<std::string> ScenesOf(const std::filesystem::path& contentRoot);

    // Fires the events due at this frame's time, before the world combines input.
    void BeginFrame(World& world) override;

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool done() const { return next_ >= events_.size(); }
    // A `scene` wait that came due and has not ended ("FILE:LINE: ..."), else empty: at the end of a
    // run it means the rest of the script never ran.
    std::string UnendedWait(const World& world) const;
    // True while a dump line is being printed (it is not a game log line, so --until ignores it).
    bool printingDump() const { return printingDump_; }

private:
    enum class Verb { Axis, Key, Press, Click, Pointer, Toggle, Slider, Dump, DumpField, Scene };
    struct Event {
        double time = 0;
        int line = 0;
        Verb verb = Verb::Axis;
        std::string name;   // axis name or node path
        std::string field;  // Type.field for DumpField
        float value = 0;
        int code = 0;
        bool on = false;
    };
    void Fire(World& world, const Event& e);
    void Fail(World& world, const Event& e, const std::string& why);

    std::string label_;
    std::set<std::string> knownAxes_;
    std::set<std::string> knownScenes_;
    double waitSince_ = -1;  // when the pending `scene` wait came due (unscaled time), or -1
    std::vector<Event> events_;
    size_t next_ = 0;
    double base_ = 0;        // the clock of the lines now due starts here (a `scene` line moves it)
    std::string lastScene_;  // the scene of the previous frame, to see the next one open
    std::vector<int> releaseNext_;
    std::string error_;
    bool printingDump_ = false;
};

}  // namespace ws
