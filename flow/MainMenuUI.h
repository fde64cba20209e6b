#pragma once
// The main menu: play, privacy policy, more games and rate buttons; asks the splash network for its
// ad in every immediate-mode pass (it shows one per run).
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiText.h"

namespace ws {

class MainMenuUI : public Component {
public:
    SoundClip BtnClickClip;
    // The stars earned over the campaign's `levelCount` levels, "17 / 42" (may be left empty).
    Ref<UiText> txtTotalStars;
    int levelCount = 14;
    // A flag scenes and other code may set for the first menu of a run; the menu itself never reads it.
    static inline bool firstLoad = false;

    void OnStart() override;
    void OnGui() override;

    void PlaySound();
    void btn_Play();
    void btn_Privacy();
    void btn_More_Fun();
    void btn_rate_Now();

    static void Describe(TypeBuilder<MainMenuUI>& t) {
        t.Field("BtnClickClip", &MainMenuUI::BtnClickClip);
        t.Field("txtTotalStars", &MainMenuUI::txtTotalStars);
        t.Field("levelCount", &MainMenuUI::levelCount);
        t.Method("PlaySound", &MainMenuUI::PlaySound);
        t.Method("btn_Play", &MainMenuUI::btn_Play);
        t.Method("btn_Privacy", &MainMenuUI::btn_Privacy);
        t.Method("btn_More_Fun", &MainMenuUI::btn_More_Fun);
        t.Method("btn_rate_Now", &MainMenuUI::btn_rate_Now);
    }

private:
    Ref<SoundSource> srcBtnClick;
};

}  // namespace ws
