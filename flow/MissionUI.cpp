/*
 * Shows the stored level's briefing over a stopped game, typing it out a character at a time, with
 * the level's star criteria beside it. Opening the panel sets the time scale to 0 and closing it
 * sets 1, so typing runs on unscaled time.
 */
#include "flow/MissionUI.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "flow/Preferences.h"

namespace ws {

void MissionUI::OnStart() {
    panelMission->SetActive(true);
    int level = Preferences::Instance(world()).Level();
    if (missions.empty()) {
        log().Diagf("MissionUI on '{}': no briefings; the briefing text is left as it is", node().Path());
    } else {
        // Like the level manager, a stored level outside the list shows the nearest briefing.
        const int count = static_cast<int>(missions.size());
        if (level < 1 || level > count) {
            log().Diagf("MissionUI: no briefing for level {} (1..{}); showing the nearest", level, count);
            level = std::clamp(level, 1, count);
        }
        briefing_ = missions[static_cast<size_t>(level - 1)];
        typed_ = 0;
        // A speed of 0 or less turns typing off and shows the whole text at once.
        Reveal(charsPerSecond > 0 ? 0 : briefing_.size());
    }
    ShowCriteria();
    world().time().timeScale = 0;
}

void MissionUI::ShowCriteria() {
    if (criteria.empty()) return;
    const GameManager* gm = GameManager::Instance();
    // Without a game manager the list is empty, so every row is switched off below.
    const std::vector<std::string> texts = gm ? gm->CriteriaTexts() : std::vector<std::string>{};
    for (size_t i = 0; i < criteria.size(); ++i) {
        SceneNode* row = criteria[i].get();
        if (!row) continue;
        // Rows beyond the texts are hidden: three rows with one criterion leave only the first on.
        row->SetActive(i < texts.size());
        if (i >= texts.size()) continue;
        if (SceneNode* label = row->FindChild("Text"))
            if (auto* t = label->GetComponent<UiText>()) t->SetText(texts[i]);
    }
}

// Puts the first `bytes` of the briefing on the label, never cutting a character in two.
void MissionUI::Reveal(size_t bytes) {
    // For a text starting with a two-byte character, a request for 1 byte is widened to 2.
    bytes = std::min(bytes, briefing_.size());
    while (bytes < briefing_.size() && (static_cast<unsigned char>(briefing_[bytes]) & 0xC0) == 0x80) ++bytes;
    shown_ = bytes;
    txtMission->SetText(briefing_.substr(0, bytes));
}

void MissionUI::OnFrame() {
    if (!typing() || !panelMission || !panelMission->activeInHierarchy()) return;
    // The fraction carries over between frames: 30 characters a second at 60 frames a second adds
    // 0.5 a frame, so a new character appears every second frame.
    typed_ += charsPerSecond * time().unscaledDeltaTime;
    // Count characters, not bytes: step over whole UTF-8 sequences.
    size_t bytes = 0;
    for (long n = static_cast<long>(typed_); n > 0 && bytes < briefing_.size(); --n) {
        ++bytes;
        while (bytes < briefing_.size() && (static_cast<unsigned char>(briefing_[bytes]) & 0xC0) == 0x80) ++bytes;
    }
    // The label is set only when the text has grown, not on every frame.
    if (bytes > shown_) Reveal(bytes);
}

void MissionUI::btnShowBriefingWhole() {
    if (typing()) Reveal(briefing_.size());
}

void MissionUI::btnCloseBriefing() {
    panelMission->SetActive(false);
    world().time().timeScale = 1;
}

void MissionUI::btnOpenBriefing() {
    btnShowBriefingWhole();  // read once already: no typing the second time
    panelMission->SetActive(true);
    world().time().timeScale = 0;
}

}  // namespace ws
