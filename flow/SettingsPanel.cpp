/*
 * Connects the settings widgets to the objects that own the values. The panel holds no copy of a
 * setting: changes go to the owner, and Refresh reads the current values back into sliders,
 * labels, toggles and marks. Moving the controls is a separate mode, kept as a flag on the world's
 * ControlLayout. It starts from the panel and ends through Done, Back or the component being
 * disabled, and each of these saves the layout.
 */
#include "flow/SettingsPanel.h"

#include <algorithm>
#include <cmath>

#include "flow/MusicVolume.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/DriveController.h"
#include "platform/render/SceneQuality.h"
#include "platform/ui/ControlLayout.h"
#include "platform/ui/UiAppearance.h"

namespace ws {

namespace {
// The player's words for a group of controls.
const char* GroupName(const std::string& group) {
    if (group == "wheel") return "the wheel";
    if (group == "pedals") return "the pedals";
    if (group == "tools") return "the machine's buttons";
    if (group == "cab") return "the cab's buttons";
    return "the controls";
}
}  // namespace

void SettingsPanel::OnStart() {
    // The widgets change the settings as the player moves them; Refresh sets them without notifying.
    if (UiSlider* s = musicSlider.get())
        s->onValueChanged.AddListener(*this, [this, s] {
            // The slider's value is a fraction, so 0.226 is stored as 23. Rounding matters because
            // a product just below 29 would be cut to 28 by the cast alone.
            MusicVolume::SetPercent(world(), static_cast<int>(std::lround(s->value() * 100)));
            // Puts the slider on the whole percent that was stored and updates the label beside
            // it.
            Refresh();
        });
    if (UiSlider* s = effectsSlider.get())
        s->onValueChanged.AddListener(*this, [this, s] {
            MusicVolume::SetEffectsPercent(world(), static_cast<int>(std::lround(s->value() * 100)));
            Refresh();
        });
    if (UiToggle* t = paletteToggle.get())
        t->onValueChanged.AddListener(*this, [this, t] { UiAppearance::Of(world()).SetColourBlindSafe(t->isOn()); });
    if (UiToggle* t = mirrorToggle.get())
        t->onValueChanged.AddListener(*this, [this, t] { ControlLayout::Of(world()).SetMirrored(t->isOn()); });
}

void SettingsPanel::Refresh() {
    const int music = MusicVolume::Percent(world());
    // A notifying setter here would run the listener from OnStart, which stores the value and
    // calls Refresh again.
    if (UiSlider* s = musicSlider.get()) s->SetValueWithoutNotify(static_cast<float>(music) / 100);
    if (UiText* t = txtMusic.get()) t->SetText(std::to_string(music) + " %");
    const int effects = MusicVolume::EffectsPercent(world());
    if (UiSlider* s = effectsSlider.get()) s->SetValueWithoutNotify(static_cast<float>(effects) / 100);
    if (UiText* t = txtEffects.get()) t->SetText(std::to_string(effects) + " %");
    if (UiToggle* t = paletteToggle.get()) t->SetIsOnWithoutNotify(UiAppearance::Of(world()).colourBlindSafe());
    if (UiToggle* t = mirrorToggle.get()) t->SetIsOnWithoutNotify(ControlLayout::Of(world()).mirrored());
    const int size = UiAppearance::Of(world()).textSize();
    // Entry i stands for size i, so at most one mark is on; empty entries are skipped.
    for (size_t i = 0; i < textSizeMarks.size(); ++i)
        if (SceneNode* mark = textSizeMarks[i].get()) mark->SetActive(static_cast<int>(i) == size);
    // A missing key gives the middle step, and a stored value outside the range still lights an
    // end mark: 7 counts as 2.
    const int steering = std::clamp(services().settings().GetInt(DriveController::kSensitivityKey, 1), 0, 2);
    for (size_t i = 0; i < steeringMarks.size(); ++i)
        if (SceneNode* mark = steeringMarks[i].get()) mark->SetActive(static_cast<int>(i) == steering);
    // The cast relies on the enum's values following the order of the marks: Auto, Sharp, Fast.
    const int quality = static_cast<int>(SceneQualitySetting::Of(world()).quality());
    for (size_t i = 0; i < qualityMarks.size(); ++i)
        if (SceneNode* mark = qualityMarks[i].get()) mark->SetActive(static_cast<int>(i) == quality);
}

void SettingsPanel::btn_settings() {
    Refresh();
    pnPause->SetActive(false);
    pnSettings->SetActive(true);
}

void SettingsPanel::btn_back() {
    // Has to come first: when editing is on, it shows the settings panel again, which the next
    // line then hides.
    btn_doneLayout();
    pnSettings->SetActive(false);
    pnPause->SetActive(true);
}

void SettingsPanel::TextSize(int size) {
    UiAppearance::Of(world()).SetTextSize(size);
    Refresh();
}

void SettingsPanel::Steering(int step) {
    SettingsStore& store = services().settings();
    store.SetInt(DriveController::kSensitivityKey, std::clamp(step, 0, 2));
    store.Flush();
    Refresh();
}

void SettingsPanel::Quality(int quality) {
    // A value from a scene that knows more choices than this build reads as Auto.
    SceneQualitySetting::Of(world()).Set(quality == 1 ? SceneQuality::Sharp : quality == 2 ? SceneQuality::Fast : SceneQuality::Auto);
    Refresh();
}

void SettingsPanel::btn_editLayout() {
    ControlLayout& layout = ControlLayout::Of(world());
    layout.editing = true;
    // With no group selected, the hint starts with the general instruction, and Larger and Smaller
    // do nothing until a group is chosen.
    layout.selected.clear();
    pnSettings->SetActive(false);
    pnLayoutBar->SetActive(true);
}

void SettingsPanel::btn_doneLayout() {
    ControlLayout& layout = ControlLayout::Of(world());
    // Back calls this too, usually with no editing under way; nothing is saved or switched then.
    if (!layout.editing) return;
    layout.editing = false;
    layout.Save();
    if (SceneNode* bar = pnLayoutBar.get()) bar->SetActive(false);
    pnSettings->SetActive(true);
    Refresh();
}

void SettingsPanel::btn_resetLayout() {
    ControlLayout::Of(world()).Reset();
    Refresh();
}

void SettingsPanel::Resize(float factor) {
    ControlLayout& layout = ControlLayout::Of(world());
    if (!layout.selected.empty()) layout.Resize(layout.selected, factor);
}

void SettingsPanel::btn_larger() { Resize(1.1f); }
// The reciprocal of the larger step, so the two factors cancel out. With 0.9 instead, one step
// each way would leave 0.99 of the size.
void SettingsPanel::btn_smaller() { Resize(1 / 1.1f); }

void SettingsPanel::OnDisable() {
    // Find may return null, in which case there is no editing to end. Unlike btn_doneLayout, this
    // leaves the panels as they are and only clears the flag and saves.
    if (ControlLayout* layout = services().Find<ControlLayout>(); layout && layout->editing) {
        layout->editing = false;
        layout->Save();
    }
}

void SettingsPanel::OnFrame() {
    UiText* hint = txtLayoutHint.get();
    // The text is rewritten each frame while the layout bar is visible, so it follows the
    // selection without being told of a change.
    if (!hint || !pnLayoutBar.get() || !pnLayoutBar->activeInHierarchy()) return;
    const ControlLayout& layout = ControlLayout::Of(world());
    hint->SetText(layout.selected.empty()
                      ? std::string("Drag the controls where you want them")
                      : std::string("Moving ") + GroupName(layout.selected));
}

}  // namespace ws
