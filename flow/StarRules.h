#pragma once
// A level's three stars, one a criterion: finishing it; finishing within its par time; and finishing
// clean by the level's own rule (no knocks into buildings, vehicles or people above a gentle speed; no
// machine reset; fuel left above a quarter; the crane's load never swung into anything).
#include <optional>
#include <string>
#include <string_view>

namespace ws {

class RunRecord;

enum class CleanRule { None, Knocks, Reset, Fuel, Swing };

// "knocks", "reset", "fuel", "swing" (and "" for none); anything else has no rule.
std::optional<CleanRule> ParseCleanRule(std::string_view name);

struct StarCriteria {
    bool finished = false;
    bool inPar = false;
    bool clean = false;
    int count() const { return int(finished) + int(inPar) + int(clean); }
};

// A finished run of `seconds` against `par` (0: no time star) and the level's clean rule as the record
// saw it (a level without a rule gives no clean star).
StarCriteria JudgeFinishedRun(double seconds, float par, const RunRecord& record);

// The three criteria as the briefing and the results panel word them; `parText` is the par time shown.
std::string FinishCriterion();
std::string ParCriterion(const std::string& parText);

}  // namespace ws
