#pragma once
// Groups a UI subtree: its alpha multiplies down the tree (a child group's alpha times its parents'),
// and a group that is not interactable makes every button, toggle and slider below it ignore input.
// An element whose combined alpha is 0 is invisible and is not hit by the pointer; scripted clicks
// and code still reach it while it is interactable.
#include "platform/core/Component.h"
#include "platform/core/Fadable.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class UiGroup : public Component, public Fadable {
public:
    float alpha = 1;
    bool interactable = true;
    // False: the pointer passes through this subtree.
    bool blocksRaycasts = true;

    void SetAlpha(float a) { alpha = Clamp01(a); }
    void SetFade(float a) override { SetAlpha(a); }
    int fadeRank() const override { return 0; }

    static void Describe(TypeBuilder<UiGroup>& t) {
        t.Field("alpha", &UiGroup::alpha);
        t.Field("interactable", &UiGroup::interactable);
        t.Field("blocksRaycasts", &UiGroup::blocksRaycasts);
    }
};

// Product of the alphas of the active, enabled groups on this node and its ancestors (0..1).
float UiEffectiveAlpha(const SceneNode& node);
// False when a group on this node or an ancestor is active, enabled and not interactable.
bool UiGroupsAllowInteraction(const SceneNode& node);

}  // namespace ws
