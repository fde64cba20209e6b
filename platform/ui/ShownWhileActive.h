#pragma once
// Keeps a group of controls on screen exactly while another node is active: a machine's buttons for a
// part that comes and goes (a tool that is fitted or taken off) show only while the part is there.
// It sits on a node that stays active (the panel), so it can switch `group` back on.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneNode.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class ShownWhileActive : public Component {
public:
    Ref<SceneNode> group;
    Ref<SceneNode> source;

    void OnFrame() override {
        SceneNode* g = group.get();
        SceneNode* s = source.get();
        if (g && s && g->activeSelf() != s->activeInHierarchy()) g->SetActive(s->activeInHierarchy());
    }
    static void Describe(TypeBuilder<ShownWhileActive>& t) {
        t.Field("group", &ShownWhileActive::group).Field("source", &ShownWhileActive::source);
    }
};

}  // namespace ws
