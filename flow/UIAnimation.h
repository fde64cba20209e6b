#pragma once
// A looping shine over a button: slides the material's main-texture offset from 0.7 down past -0.7
// in steps of 0.1 every 0.05 s, pauses DelayTime seconds, and starts again; the effect image shows
// only while the button is interactable (checked at the start of each sweep).
#include "platform/core/Engine.h"
#include "platform/render/RenderMaterial.h"
#include "platform/ui/UiButton.h"

namespace ws {

class UIAnimation : public Component {
public:
    Ref<SceneNode> EffectImage;
    float DelayTime = 3;
    Ref<RenderMaterial> material;
    float offsetPlus = 0.7f;
    float offsetMinus = -0.7f;
    bool ButtonDisableCheck = true;
    Ref<UiButton> button;

    void OnStart() override {
        ButtonDisableCheck = true;
        StartRoutine(Sweep());
    }

    static void Describe(TypeBuilder<UIAnimation>& t) {
        t.Field("EffectImage", &UIAnimation::EffectImage);
        t.Field("DelayTime", &UIAnimation::DelayTime);
        t.Field("material", &UIAnimation::material);
        t.Field("offsetPlus", &UIAnimation::offsetPlus);
        t.Field("offsetMinus", &UIAnimation::offsetMinus);
        t.Field("ButtonDisableCheck", &UIAnimation::ButtonDisableCheck);
        t.Field("button", &UIAnimation::button);
    }

private:
    TimedRoutine Sweep();
};

}  // namespace ws
