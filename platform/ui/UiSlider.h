#pragma once
// A value from 0 to 1 set by dragging along the node's UiRect in `direction`. SetValue clamps and
// raises onValueChanged when the value changed; SetFromUser does the same but respects interactable.
// `fill` (its UiImage fill amount follows the value) and `handle` are optional drawing helpers.
#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneNode.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

enum class UiSliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class UiSlider : public Component {
public:
    bool interactable = true;
    UiSliderDirection direction = UiSliderDirection::LeftToRight;
    SceneEvent onValueChanged;
    Ref<SceneNode> fill;
    Ref<SceneNode> handle;

    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    bool CanInteract() const;
    bool SetFromUser(float v);

    void OnCreate() override;

    static void Describe(TypeBuilder<UiSlider>& t) {
        t.Field("value", &UiSlider::value_);
        t.Field("interactable", &UiSlider::interactable);
        t.Field("direction", &UiSlider::direction,
                {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
        t.Field("onValueChanged", &UiSlider::onValueChanged);
        t.Field("fill", &UiSlider::fill);
        t.Field("handle", &UiSlider::handle);
        t.Method("SetValue", &UiSlider::SetValue);
    }

private:
    void SyncFill();
    float value_ = 0;
};

}  // namespace ws
