#pragma once
// The HUD's objective line: a short text that follows the level's stage. Every stage of every level
// is one entry of three lists, in level order: its text, its level, and the node whose switching (on
// or off) ends it; a stage without a node lasts until the level ends. The line shows the first
// unfinished stage of the stored level, and nothing once the level has ended. A stage marked in
// `stageRevert` comes back when its node switches back (the bus that drives on past the stop is
// told to stop at the shelter again, not to let the passengers off).
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/UiText.h"

namespace ws {

class ObjectiveLine : public Component {
public:
    Ref<UiText> txtObjective;
    Ref<SceneNode> panel;  // shown while there is a stage to show
    std::vector<std::string> stages;
    std::vector<int> stageLevel;
    std::vector<Ref<SceneNode>> stageEnd;
    std::vector<int> stageRevert;  // 1: the stage comes back when its node switches back

    void OnStart() override;
    void OnFrame() override;

    // The stage shown (an index into the lists), or -1.
    int current() const { return current_; }

    static void Describe(TypeBuilder<ObjectiveLine>& t) {
        t.Field("txtObjective", &ObjectiveLine::txtObjective);
        t.Field("panel", &ObjectiveLine::panel);
        t.Field("stages", &ObjectiveLine::stages);
        t.Field("stageLevel", &ObjectiveLine::stageLevel);
        t.Field("stageEnd", &ObjectiveLine::stageEnd);
        t.Field("stageRevert", &ObjectiveLine::stageRevert);
    }

private:
    void Show(int index);
    SceneNode* EndOf(int index) const;
    int current_ = -1;
    bool endWasActive_ = false;
    std::vector<bool> began_;  // per stage shown so far: whether its node was on when it began
};

}  // namespace ws
