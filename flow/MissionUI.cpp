#include "flow/MissionUI.h"

#include <algorithm>

#include "flow/Preferences.h"

namespace ws {

void MissionUI::OnStart() {
    panelMission->SetActive(true);
    int level = Preferences::Instance(world()).Level();
    if (missions.empty()) {
        Log::Diagf("MissionUI on '{}': no briefings; the briefing text is left as it is", node().Path());
    } else {
        // Like the level manager, a stored level outside the list shows the nearest briefing.
        const int count = static_cast<int>(missions.size());
        if (level < 1 || level > count) {
            Log::Diagf("MissionUI: no briefing for level {} (1..{}); showing the nearest", level, count);
            level = std::clamp(level, 1, count);
        }
        txtMission->SetText(missions[static_cast<size_t>(level - 1)]);
    }
    world().time().timeScale = 0;
}

void MissionUI::btnCloseBriefing() {
    panelMission->SetActive(false);
    world().time().timeScale = 1;
}

void MissionUI::btnOpenBriefing() {
    panelMission->SetActive(true);
    world().time().timeScale = 0;
}

}  // namespace ws
