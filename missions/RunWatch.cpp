/*
 * Decides which bodies carry a KnockSensor and at what speed each sensor reacts. OnStart copies
 * the rule into knocks_ or loads_, and OnFrame works from those two alone, so a rule that sets
 * neither leaves it idle. Watch is the single place where sensors are added and set up.
 */
#include "missions/RunWatch.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "missions/KnockSensor.h"
#include "flow/RunRecord.h"
#include "platform/physics/DriveController.h"
#include "platform/movers/WalkController.h"

namespace ws {

void RunWatch::OnStart() {
    const GameManager& gm = GameManager::Current();
    const CleanRule rule = gm.cleanRule();
    knocks_ = rule == CleanRule::Knocks;
    if (rule == CleanRule::Swing) loads_ = gm.cleanLoadPaths();
}

void RunWatch::NoteReset() { RunRecord::Of(world()).NoteReset(); }

void RunWatch::Watch(SceneNode& body, bool load, float minSpeed) {
    // An existing sensor is reused, so a body that is watched again gets new settings, not a
    // second sensor.
    KnockSensor* s = body.GetComponent<KnockSensor>();
    if (!s) s = &body.AddComponent<KnockSensor>();
    s->load = load;
    s->minSpeed = minSpeed;
}

void RunWatch::OnFrame() {
    // The index moves on only when nothing was erased, since erasing slides the next path into
    // slot i. Paths not found stay for the next frame.
    for (size_t i = 0; i < loads_.size();) {
        if (SceneNode* n = world().Find(loads_[i])) {
            Watch(*n, true, swingSpeed);
            loads_.erase(loads_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    if (!knocks_) return;
    SceneNode* held = watched_.get();
    if (held) {
        auto* d = held->GetComponent<DriveController>();
        auto* w = held->GetComponent<WalkController>();
        const bool still = (d && d->canControl && d->IsActiveAndEnabled()) || (w && w->canControl && w->IsActiveAndEnabled());
        if (still) return;
    }
    // With knockSpeed 8, a top speed of 10 km/h gives min(8, 5) = 5 km/h, or about 1.39 m/s; a top
    // speed of 40 gives 8 km/h, or about 2.22 m/s.
    for (DriveController* d : world().FindAll<DriveController>())
        if (d->canControl && d->IsActiveAndEnabled()) {
            // A slow machine (an excavator on its tracks) is gentle at half its top speed.
            Watch(d->node(), false, std::min(knockSpeed, 0.5f * d->maxSpeed) / 3.6f);
            watched_ = &d->node();
            return;
        }
    for (WalkController* w : world().FindAll<WalkController>())
        if (w->canControl && w->IsActiveAndEnabled()) {
            Watch(w->node(), false, walkKnockSpeed);
            watched_ = &w->node();
            return;
        }
}

}  // namespace ws
