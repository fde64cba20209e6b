/*
 * Turns a level's rule name into a CleanRule and judges a finished run's stars from its time and
 * RunRecord.
 */
#include "flow/StarRules.h"

#include "flow/RunRecord.h"

namespace ws {

// An empty name succeeds as None, while nullopt marks an unknown word, so a caller can tell the
// two apart.
std::optional<CleanRule> ParseCleanRule(std::string_view name) {
    if (name.empty()) return CleanRule::None;
    if (name == "knocks") return CleanRule::Knocks;
    if (name == "reset") return CleanRule::Reset;
    if (name == "fuel") return CleanRule::Fuel;
    if (name == "swing") return CleanRule::Swing;
    return std::nullopt;
}

StarCriteria JudgeFinishedRun(double seconds, float par, const RunRecord& record) {
    StarCriteria c;
    c.finished = true;
    // The limit is inclusive: with par 60, a run of 60.0 s passes and 60.1 s does not.
    c.inPar = par > 0 && seconds <= par;
    switch (record.rule()) {
        case CleanRule::None: c.clean = false; break;
        case CleanRule::Knocks: c.clean = record.knocks() == 0; break;
        case CleanRule::Reset: c.clean = record.resets() == 0; break;
        case CleanRule::Swing: c.clean = record.swings() == 0; break;
        case CleanRule::Fuel: c.clean = !record.fuelLow(); break;
    }
    return c;
}

std::string FinishCriterion() { return "Finish the level"; }
std::string ParCriterion(const std::string& parText) { return "Finish within " + parText; }

}  // namespace ws
