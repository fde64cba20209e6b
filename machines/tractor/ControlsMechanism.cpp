/*
 * Maps a panel id to one animation flag and, separately, to which of two buttons is visible.
 * openPanel and closePanel touch only the animation, FronBtn and RearBtn only the buttons, so
 * moving a panel and swapping its buttons takes two calls.
 */
#include "machines/tractor/ControlsMechanism.h"

#include <string>

namespace ws {

void ControlsMechanism::SetPanel(int id, bool open, const char* conditionLine) {
    if (id == kFrontPanel) {
        FrontPanelAnim->SetBool("Open", open);
    } else if (id == kRearPanel) {
        // Only the rear panel writes this line, for example conditionopen0; an id other than 0 or
        // 1 reaches neither branch.
        log().Line(conditionLine + std::to_string(id));
        RarePAnelAnim->SetBool("Open", open);
    }
}

void ControlsMechanism::openPanel(int id) {
    log().Line("functionopen");
    SetPanel(id, true, "conditionopen");
}

void ControlsMechanism::closePanel(int id) {
    log().Line("function");
    SetPanel(id, false, "conditionclose");
}

void ControlsMechanism::ShowOneOf(const Ref<SceneNode>& openButton, const Ref<SceneNode>& closeButton, int id) {
    // Any other id has to stop here, since both tests below would be false and hide both buttons.
    if (id != 0 && id != 1) return;
    openButton->SetActive(id == 1);
    closeButton->SetActive(id == 0);
}

void ControlsMechanism::FronBtn(int id) { ShowOneOf(FrontOpen, FronClose, id); }
void ControlsMechanism::RearBtn(int id) { ShowOneOf(RearOpen, RearClose, id); }

void ControlsMechanism::Describe(TypeBuilder<ControlsMechanism>& t) {
    using C = ControlsMechanism;
    t.Field("RarePAnelAnim", &C::RarePAnelAnim).Field("FrontPanelAnim", &C::FrontPanelAnim);
    t.Field("FrontOpen", &C::FrontOpen).Field("FronClose", &C::FronClose);
    t.Field("RearOpen", &C::RearOpen).Field("RearClose", &C::RearClose);
    t.Method("openPanel", &C::openPanel).Method("closePanel", &C::closePanel);
    t.Method("FronBtn", &C::FronBtn).Method("RearBtn", &C::RearBtn);
}

}  // namespace ws
