/*
 * Walks through the stored level's stages by checking each frame whether a node's active state has
 * changed. The start picks the first entry of that level; after that the line moves one entry
 * forward or back, or to -1, which hides the panel and ends the checks. Each move goes through
 * Show, which records the end node's state as the baseline for later comparisons.
 */
#include "flow/ObjectiveLine.h"

#include "flow/GameManager.h"
#include "flow/Preferences.h"

namespace ws {

void ObjectiveLine::OnStart() {
    const int level = Preferences::Instance(world()).Level();
    int first = -1;
    for (size_t i = 0; i < stages.size() && i < stageLevel.size(); ++i)
        if (stageLevel[i] == level) {
            first = static_cast<int>(i);
            break;
        }
    Show(first);
}

SceneNode* ObjectiveLine::EndOf(int index) const {
    return index >= 0 && static_cast<size_t>(index) < stageEnd.size() ? stageEnd[static_cast<size_t>(index)].get() : nullptr;
}

void ObjectiveLine::Show(int index) {
    current_ = index;
    if (index >= 0) {
        SceneNode* end = EndOf(index);
        endWasActive_ = end && end->activeSelf();
        if (began_.size() <= static_cast<size_t>(index)) began_.resize(static_cast<size_t>(index) + 1);
        began_[static_cast<size_t>(index)] = endWasActive_;
    }
    if (UiText* t = txtObjective.get()) t->SetText(index >= 0 ? stages[static_cast<size_t>(index)] : std::string());
    if (SceneNode* p = panel.get()) p->SetActive(index >= 0);
}

void ObjectiveLine::OnFrame() {
    if (current_ < 0) return;
    if (GameManager* gm = GameManager::Instance(); gm && (gm->completed() || gm->over())) return Show(-1);
    const size_t i = static_cast<size_t>(current_);
    // The stage before, if it may come back, and its node has switched back.
    const int before = current_ - 1;
    // Tested before this stage's own end, so going back wins if both nodes switch in one frame.
    // The equal level also means the line has already passed through that stage, so began_ has an
    // entry for it.
    if (before >= 0 && static_cast<size_t>(before) < stageRevert.size() && stageRevert[static_cast<size_t>(before)] &&
        stageLevel[static_cast<size_t>(before)] == stageLevel[i]) {
        if (SceneNode* back = EndOf(before); back && back->activeSelf() == began_[static_cast<size_t>(before)])
            return Show(before);
    }
    SceneNode* end = EndOf(current_);
    if (!end || end->activeSelf() == endWasActive_) return;
    // This stage is done: the next one of the same level, or none.
    const bool more = i + 1 < stages.size() && i + 1 < stageLevel.size() && stageLevel[i + 1] == stageLevel[i];
    Show(more ? current_ + 1 : -1);
}

}  // namespace ws
