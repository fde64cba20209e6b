#pragma once
// Chooses the scale the 3D scene is drawn at (a share of the window's width and height) from the
// frame times it is told, once a second: when the frames of the last second ran longer than the
// target, the scale goes down about as far as the pixels' share of the cost suggests; when they ran
// well under it, the scale goes back up a little at a time. It never leaves [floor, 1]. Sharp holds
// 1 and Fast holds the floor whatever the frames do.
//
// The time given for a frame is the time the frame kept the game busy (its game logic, drawing and
// waits for the driver), not the idle time of a frame cap: a frame capped at 60 a second that is
// busy for 9 ms has room to spare.
#include <vector>

#include "platform/render/SceneQuality.h"

namespace ws {

class SceneScaleGovernor {
public:
    struct Tuning {
        double target = 1.0 / 60;  // seconds a frame may take
        float floor = 0.6f;        // the lowest scale
        double interval = 1.0;     // seconds between choices
        float raiseStep = 0.05f;   // the most the scale rises in one choice
        // Frames longer than this are hitches (a scene loading, the window hidden), not the steady
        // cost of drawing: they are left out. A choice needs a few frames measured.
        double hitch = 0.25;
        int fewestFrames = 3;
    };

    SceneScaleGovernor() : SceneScaleGovernor(Tuning{}) {}
    explicit SceneScaleGovernor(const Tuning& tuning);

    void SetQuality(SceneQuality quality);
    SceneQuality quality() const { return quality_; }
    // One frame that kept the game busy for `seconds`, ending at `now` (seconds on any steady
    // clock). Returns the scale for the frames that follow.
    float Frame(double now, double seconds);
    float scale() const { return scale_; }
    const Tuning& tuning() const { return tuning_; }

private:
    void Choose(double median);

    Tuning tuning_;
    SceneQuality quality_ = SceneQuality::Auto;
    float scale_ = 1;
    double since_ = -1;  // when the current second of frames began (-1: no frame yet)
    std::vector<double> frames_;
};

}  // namespace ws
