#pragma once
// The settings panel, opened from the pause panel (the level stays paused all the while): the music
// and the sound effects' volumes, the text size (three steps), how quickly the machines steer (three
// steps: gentle, normal, quick), the colour-blind safe marker palette, the picture (Auto: the scene's
// resolution follows the frame rate, Sharp: always full, Fast: always the lowest; the UI stays sharp in
// all three), and the on-screen controls: mirror them left to right, move and resize them, or put them
// back as they were.
//
// "Move controls" hides the panel and shows the level's controls with the layout bar: each group of
// controls (the wheel, the pedals, the machine's buttons) is dragged where the thumbs want it, and
// the bar's Smaller / Larger change the group touched last; Done comes back to the panel. Back
// returns to the pause panel. Every choice is stored at once with the player's progress.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace ws {

class SettingsPanel : public Component {
public:
    Ref<SceneNode> pnPause;
    Ref<SceneNode> pnSettings;
    Ref<SceneNode> pnLayoutBar;
    Ref<UiSlider> musicSlider;
    Ref<UiText> txtMusic;
    Ref<UiSlider> effectsSlider;
    Ref<UiText> txtEffects;
    Ref<UiToggle> paletteToggle;
    Ref<UiToggle> mirrorToggle;
    std::vector<Ref<SceneNode>> textSizeMarks;  // one per size, shown on the chosen one
    std::vector<Ref<SceneNode>> steeringMarks;  // one per steering step, shown on the chosen one
    std::vector<Ref<SceneNode>> qualityMarks;   // Auto, Sharp, Fast: shown on the chosen one
    Ref<UiText> txtLayoutHint;

    void OnStart() override;
    void OnFrame() override;
    // Leaving the scene never leaves the controls in layout editing.
    void OnDisable() override;

    void btn_settings();
    void btn_back();
    void TextSize(int size);
    void Steering(int step);
    void Quality(int quality);  // 0 Auto, 1 Sharp, 2 Fast
    void btn_editLayout();
    void btn_doneLayout();
    void btn_resetLayout();
    void btn_larger();
    void btn_smaller();

    static void Describe(TypeBuilder<SettingsPanel>& t) {
        using C = SettingsPanel;
        t.Field("pnPause", &C::pnPause).Field("pnSettings", &C::pnSettings).Field("pnLayoutBar", &C::pnLayoutBar);
        t.Field("musicSlider", &C::musicSlider).Field("txtMusic", &C::txtMusic);
        t.Field("effectsSlider", &C::effectsSlider).Field("txtEffects", &C::txtEffects);
        t.Field("paletteToggle", &C::paletteToggle).Field("mirrorToggle", &C::mirrorToggle);
        t.Field("textSizeMarks", &C::textSizeMarks).Field("txtLayoutHint", &C::txtLayoutHint);
        t.Field("steeringMarks", &C::steeringMarks);
        t.Field("qualityMarks", &C::qualityMarks);
        t.Method("btn_settings", &C::btn_settings);
        t.Method("btn_back", &C::btn_back);
        t.Method("TextSize", &C::TextSize);
        t.Method("Steering", &C::Steering);
        t.Method("Quality", &C::Quality);
        t.Method("btn_editLayout", &C::btn_editLayout);
        t.Method("btn_doneLayout", &C::btn_doneLayout);
        t.Method("btn_resetLayout", &C::btn_resetLayout);
        t.Method("btn_larger", &C::btn_larger);
        t.Method("btn_smaller", &C::btn_smaller);
    }

private:
    void Refresh();
    void Resize(float factor);
};

}  // namespace ws
