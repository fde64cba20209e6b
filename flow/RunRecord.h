#pragma once
// What happened in the level being played that its clean-run star asks about: knocks into the town,
// vehicle resets, a crane's load swung into something, the tank running low. One record lives with the world; the play
// scene's GameManager begins it afresh for each level, naming the level's clean rule, and the first
// note that breaks that rule is said once in the log ("Clean run lost: ...") and kept as the reason.
#include <string>

#include "flow/StarRules.h"

namespace ws {

class World;

class RunRecord {
public:
    static RunRecord& Of(World& world);
    explicit RunRecord(World& world) : world_(world) {}

    // A new level, judged by `rule`.
    void Begin(CleanRule rule);
    CleanRule rule() const { return rule_; }
    // The level has ended (completed or failed): what happens after it is not part of the run.
    void End() { ended_ = true; }

    // `what` names what was hit ("a building"); `speed` in m/s.
    void NoteKnock(const std::string& what, float speed);
    void NoteReset();
    void NoteSwing(const std::string& what, float speed);
    // The fuel gauge passed a quarter of a tank.
    void NoteFuelLow();

    int knocks() const { return knocks_; }
    int resets() const { return resets_; }
    int swings() const { return swings_; }
    bool fuelLow() const { return fuelLow_; }
    // Why the clean run was lost (empty while it holds).
    const std::string& lostBecause() const { return lost_; }

private:
    void Lost(CleanRule by, const std::string& why);

    World& world_;
    CleanRule rule_ = CleanRule::None;
    int knocks_ = 0, resets_ = 0, swings_ = 0;
    bool fuelLow_ = false;
    bool ended_ = false;
    std::string lost_;
};

}  // namespace ws
