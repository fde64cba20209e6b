/*
 * Counts what goes wrong during a level and settles the clean run on the first event that breaks
 * its rule. A note does nothing once the level has ended; otherwise it updates its own tally, then
 * passes its kind and a reason to Lost. So the tallies cover every kind, while only the matching
 * kind can lose the star.
 */
#include "flow/RunRecord.h"

#include <cmath>

#include "platform/core/World.h"

namespace ws {

RunRecord& RunRecord::Of(World& world) {
    return world.services().Get<RunRecord>([&] { return std::make_shared<RunRecord>(world); });
}

void RunRecord::Begin(CleanRule rule) {
    rule_ = rule;
    ended_ = false;
    knocks_ = resets_ = swings_ = 0;
    fuelLow_ = false;
    lost_.clear();
}

void RunRecord::Lost(CleanRule by, const std::string& why) {
    // A non-empty reason doubles as the lost flag, so a second breach is neither logged nor
    // announced.
    if (by != rule_ || !lost_.empty()) return;
    lost_ = why;
    world_.services().log().Line("Clean run lost: " + why);
    // The fuel gauge's warning pulse says it for the fuel; the rest would go unseen until the end.
    if (by != CleanRule::Fuel) world_.services().Notify("Clean-run star lost: " + why);
}

namespace {
// 5 m/s reads as "18 km/h".
std::string KmH(float metresPerSecond) { return std::to_string(std::lround(metresPerSecond * 3.6f)) + " km/h"; }
}  // namespace

void RunRecord::NoteKnock(const std::string& what, float speed) {
    if (ended_) return;
    ++knocks_;
    Lost(CleanRule::Knocks, "hit " + what + " at " + KmH(speed));
}

void RunRecord::NoteReset() {
    if (ended_) return;
    ++resets_;
    Lost(CleanRule::Reset, "the machine was reset");
}

void RunRecord::NoteSwing(const std::string& what, float speed) {
    if (ended_) return;
    ++swings_;
    Lost(CleanRule::Swing, "the load swung into " + what + " at " + KmH(speed));
}

void RunRecord::NoteFuelLow() {
    if (ended_) return;
    fuelLow_ = true;
    Lost(CleanRule::Fuel, "the fuel fell below a quarter");
}

}  // namespace ws
