#pragma once
// A picture (or a plain coloured rectangle when no sprite is set) filling the node's UiRect.
// fillAmount (always within 0..1) shows only part of it, growing in fillDirection; loading bars use it.
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Fadable.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

enum class UiFillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom, Radial };

class UiImage : public Component, public Fadable {
public:
    ImageRef sprite;  // content path; empty: a rectangle of `color`
    Color color{1, 1, 1, 1};
    UiFillDirection fillDirection = UiFillDirection::LeftToRight;
    // Whether the pointer can hit this image (and so block what is below it).
    bool raycastTarget = true;

    float fillAmount() const { return Clamp01(fillAmount_); }
    void SetFillAmount(float v) { fillAmount_ = Clamp01(v); }
    void OnCreate() override { fillAmount_ = Clamp01(fillAmount_); }
    void SetFade(float a) override { color.a = Clamp01(a); }
    int fadeRank() const override { return 1; }

    static void Describe(TypeBuilder<UiImage>& t) {
        t.Field("sprite", &UiImage::sprite);
        t.Field("color", &UiImage::color);
        t.Field("fillAmount", &UiImage::fillAmount_);
        t.Field("fillDirection", &UiImage::fillDirection,
                {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}, {"Radial", 4}});
        t.Field("raycastTarget", &UiImage::raycastTarget);
        t.Method("SetFillAmount", &UiImage::SetFillAmount);
    }

private:
    float fillAmount_ = 1;
};

}  // namespace ws
