#pragma once
// The play scene's mission briefing: shown with the stored level's text as the scene opens, holding
// the global time scale at 0 until the player closes it. The briefing types itself in real time (game
// time stands still behind it), `charsPerSecond` characters a second (0: all at once); a tap on the
// panel shows it whole.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/UiText.h"

namespace ws {

class MissionUI : public Component {
public:
    Ref<UiText> txtMission;
    Ref<SceneNode> panelMission;
    std::vector<std::string> missions;  // entry n-1 is level n's briefing
    float charsPerSecond = 45;
    // What each star asks, one a row (a child "Text" with a UiText); the rows are filled from the
    // GameManager's criteria for the level and rows beyond them hidden. May be left empty.
    std::vector<Ref<SceneNode>> criteria;

    void OnStart() override;
    void OnFrame() override;
    void btnCloseBriefing();
    void btnOpenBriefing();
    void btnShowBriefingWhole();
    bool typing() const { return shown_ < briefing_.size(); }

    static void Describe(TypeBuilder<MissionUI>& t) {
        t.Field("txtMission", &MissionUI::txtMission);
        t.Field("panelMission", &MissionUI::panelMission);
        t.Field("missions", &MissionUI::missions);
        t.Field("charsPerSecond", &MissionUI::charsPerSecond);
        t.Field("criteria", &MissionUI::criteria);
        t.Method("btnCloseBriefing", &MissionUI::btnCloseBriefing);
        t.Method("btnOpenBriefing", &MissionUI::btnOpenBriefing);
        t.Method("btnShowBriefingWhole", &MissionUI::btnShowBriefingWhole);
    }

private:
    void Reveal(size_t bytes);
    void ShowCriteria();
    std::string briefing_;
    size_t shown_ = 0;    // bytes of the briefing on the label
    double typed_ = 0;    // characters due so far
};

}  // namespace ws
