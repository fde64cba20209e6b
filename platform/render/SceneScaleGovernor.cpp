#include "platform/render/SceneScaleGovernor.h"

#include <algorithm>
#include <cmath>

namespace ws {

SceneScaleGovernor::SceneScaleGovernor(const Tuning& tuning) : tuning_(tuning) {
    tuning_.floor = std::clamp(tuning_.floor, 0.25f, 1.0f);
}

void SceneScaleGovernor::SetQuality(SceneQuality quality) {
    if (quality == quality_) return;
    quality_ = quality;
    if (quality == SceneQuality::Sharp) scale_ = 1;
    if (quality == SceneQuality::Fast) scale_ = tuning_.floor;
    // Auto starts from where the scale stands; the frames since are measured afresh.
    since_ = -1;
    frames_.clear();
}

float SceneScaleGovernor::Frame(double now, double seconds) {
    if (quality_ != SceneQuality::Auto) return scale_;
    if (!std::isfinite(seconds) || seconds < 0) return scale_;
    if (since_ < 0 || now < since_) {
        since_ = now;
        frames_.clear();
    }
    if (seconds <= tuning_.hitch) frames_.push_back(seconds);
    if (now - since_ >= tuning_.interval && static_cast<int>(frames_.size()) >= tuning_.fewestFrames) {
        // The median: a single hitch (a scene load, a texture upload) does not move the scale.
        auto mid = frames_.begin() + static_cast<std::ptrdiff_t>(frames_.size() / 2);
        std::nth_element(frames_.begin(), mid, frames_.end());
        Choose(*mid);
        since_ = now;
        frames_.clear();
    }
    return scale_;
}

void SceneScaleGovernor::Choose(double median) {
    const double target = tuning_.target;
    if (median <= 0) return;
    // The pixels' cost goes with the square of the scale; aim a little under the target. Taking all
    // of the frame as pixels' cost moves the scale less than needed when part of it is not, so a
    // slow frame rate is met over a few seconds rather than overshot.
    const auto aimed = static_cast<float>(scale_ * std::sqrt(0.9 * target / median));
    float next = scale_;
    if (median > 1.05 * target) next = std::min(aimed, scale_ - 0.02f);
    else if (median < 0.8 * target) next = std::min(aimed, scale_ + tuning_.raiseStep);
    // Whole hundredths, so that a steady frame rate keeps one size of target.
    next = std::round(next * 100) / 100;
    scale_ = std::clamp(next, tuning_.floor, 1.0f);
}

}  // namespace ws
