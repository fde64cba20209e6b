/*
 * Goes through the direct children of this node's parent and deactivates other active ones
 * carrying the component; without a parent nothing happens.
 */
#include "flow/InstructionPanel.h"

namespace ws {

void InstructionPanel::OnEnable() {
    SceneNode* parent = node().parent();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        SceneNode* other = parent->child(i);
        if (other != &node() && other->activeSelf() && other->GetComponent<InstructionPanel>()) other->SetActive(false);
    }
}

}  // namespace ws
