// The scene's scale follows the frame time: down when frames run long, up again when they run short,
// never under its floor; Sharp and Fast hold their scales.
#include <gtest/gtest.h>

#include <limits>

#include "platform/render/SceneScaleGovernor.h"

namespace ws {
namespace {

// Frames of `ms` milliseconds each, for `seconds` on a clock that starts at `clock` and moves on.
float RunFrames(SceneScaleGovernor& g, double& clock, double ms, double seconds) {
    float scale = g.scale();
    for (double end = clock + seconds; clock < end;) {
        clock += ms / 1000;
        scale = g.Frame(clock, ms / 1000);
    }
    return scale;
}

TEST(SceneScaleGovernor, LowersWhenFramesRunLongAndRisesWhenTheyRunShort) {
    SceneScaleGovernor g;
    double clock = 100;
    EXPECT_EQ(RunFrames(g, clock, 10, 3), 1.0f) << "frames with room to spare keep the full scale";
    // 25 ms frames: down within the first second, and further the next.
    const float first = RunFrames(g, clock, 25, 1.05);
    EXPECT_LT(first, 0.95f);
    EXPECT_GE(first, g.tuning().floor);
    const float second = RunFrames(g, clock, 25, 1.0);
    EXPECT_LT(second, first) << "still too slow: lower again";
    // Short frames: back up a step at a time, to the full scale and no further.
    const float up = RunFrames(g, clock, 8, 1.05);
    EXPECT_GT(up, second);
    EXPECT_LE(up - second, g.tuning().raiseStep + 1e-4f) << "rises by small steps";
    EXPECT_EQ(RunFrames(g, clock, 8, 20), 1.0f);
}

TEST(SceneScaleGovernor, NeverGoesUnderItsFloorAndHoldsNearTheTarget) {
    SceneScaleGovernor g;
    double clock = 0;
    EXPECT_EQ(RunFrames(g, clock, 120, 30), g.tuning().floor) << "however slow the frames";
    EXPECT_FLOAT_EQ(g.tuning().floor, 0.6f);
    // Frames just under the target neither raise nor lower the scale.
    SceneScaleGovernor steady;
    RunFrames(steady, clock, 25, 1.05);
    const float held = steady.scale();
    EXPECT_EQ(RunFrames(steady, clock, 15.5, 10), held);
}

TEST(SceneScaleGovernor, LongHitchesDoNotMoveIt) {
    for (double hitch : {0.2, 2.0}) {  // a texture upload, a scene load: one frame each
        SceneScaleGovernor g;
        for (double t : {0.0, 0.01, 0.02, 1.0}) g.Frame(t, 0.01);  // a choice at 1 s: a new second begins
        double clock = 1.0 + hitch;
        g.Frame(clock, hitch);
        EXPECT_EQ(g.scale(), 1.0f) << "right after a frame of " << hitch << " s";
        EXPECT_EQ(RunFrames(g, clock, 10, 1.1), 1.0f) << "a second after a frame of " << hitch << " s";
    }
}

TEST(SceneScaleGovernor, SharpAndFastHoldTheirScales) {
    SceneScaleGovernor g;
    double clock = 0;
    g.SetQuality(SceneQuality::Sharp);
    EXPECT_EQ(RunFrames(g, clock, 60, 5), 1.0f);
    g.SetQuality(SceneQuality::Fast);
    EXPECT_EQ(g.scale(), g.tuning().floor);
    EXPECT_EQ(RunFrames(g, clock, 5, 5), g.tuning().floor);
    // Back to Auto: it starts from where it stands and follows the frames again.
    g.SetQuality(SceneQuality::Auto);
    EXPECT_GT(RunFrames(g, clock, 5, 1.05), g.tuning().floor);
}

TEST(SceneScaleGovernor, IgnoresTimesThatAreNoTimes) {
    SceneScaleGovernor g;
    double clock = 0;
    for (double bad : {-1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        clock += 0.5;
        EXPECT_EQ(g.Frame(clock, bad), 1.0f);
    }
    EXPECT_EQ(RunFrames(g, clock, 10, 2), 1.0f);
}

}  // namespace
}  // namespace ws
