#pragma once
// Watches the level being played for its clean-run rule: puts a KnockSensor on the machine or person
// in the player's hands as control passes (rule "knocks"), and on the level's crane loads (rule
// "swing"). The rule and the loads are the GameManager's for the stored level; resets and the fuel are
// told to it by the reset button's event
// (NoteReset) and by the fuel gauge.
#include "platform/core/Engine.h"

namespace ws {

class RunWatch : public Component {
public:
    float knockSpeed = 8;       // km/h: a machine meeting a building, vehicle or person faster knocks
                                // it (a slow machine: faster than half its top speed)
    float walkKnockSpeed = 2;   // m/s: a person walking into one at nearly full pace
    float swingSpeed = 2;       // m/s: a crane's load meeting anything faster has swung into it

    void OnStart() override;
    void OnFrame() override;
    // The reset button was used.
    void NoteReset();

    static void Describe(TypeBuilder<RunWatch>& t) {
        t.Field("knockSpeed", &RunWatch::knockSpeed)
            .Field("walkKnockSpeed", &RunWatch::walkKnockSpeed)
            .Field("swingSpeed", &RunWatch::swingSpeed);
        t.Method("NoteReset", &RunWatch::NoteReset);
    }

private:
    void Watch(SceneNode& body, bool load, float minSpeed);
    Ref<SceneNode> watched_;  // the controlled body watched last
    std::vector<std::string> loads_;  // paths of the loads not found yet
    bool knocks_ = false;
};

}  // namespace ws
