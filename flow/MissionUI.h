#pragma once
// The play scene's mission briefing: shown with the stored level's text as the scene opens, holding
// the global time scale at 0 until the player closes it.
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

    void OnStart() override;
    void btnCloseBriefing();
    void btnOpenBriefing();

    static void Describe(TypeBuilder<MissionUI>& t) {
        t.Field("txtMission", &MissionUI::txtMission);
        t.Field("panelMission", &MissionUI::panelMission);
        t.Field("missions", &MissionUI::missions);
        t.Method("btnCloseBriefing", &MissionUI::btnCloseBriefing);
        t.Method("btnOpenBriefing", &MissionUI::btnOpenBriefing);
    }
};

}  // namespace ws
