// Logic of the UI widgets: interaction rules, value clamping and change notification.
#include "platform/core/SceneNode.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiToggle.h"

namespace ws {

float UiEffectiveAlpha(const SceneNode& node) {
    float a = 1;
    for (const SceneNode* n = &node; n; n = n->parent())
        for (UiGroup* g : n->GetComponents<UiGroup>())
            if (g->enabled()) a *= Clamp01(g->alpha);
    return a;
}

// One enabled, non-interactable group on the node or an ancestor is enough to refuse; a group
// further down cannot allow it again.
bool UiGroupsAllowInteraction(const SceneNode& node) {
    for (const SceneNode* n = &node; n; n = n->parent())
        for (UiGroup* g : n->GetComponents<UiGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

// ---------------------------------------------------------------- button

bool UiButton::CanInteract() const {
    return interactable && IsActiveAndEnabled() && UiGroupsAllowInteraction(node());
}

bool UiButton::Click() {
    if (!CanInteract()) return false;
    onClick.Invoke();
    return true;
}

bool UiButton::PointerDown() {
    if (!CanInteract()) return false;
    pressed_ = true;
    if (pointerObserver) pointerObserver(*this, true);
    onPointerDown.Invoke();
    return true;
}

// `over` decides only whether the release also clicks. The result says whether a press was
// pending, even if the click is then refused.
bool UiButton::PointerUp(bool over) {
    bool was = pressed_;
    // Cleared before the callbacks run, so a nested PointerUp finds no press and returns false.
    pressed_ = false;
    if (!was) return false;
    if (pointerObserver) pointerObserver(*this, false);
    // A release always reaches a button that saw the press, so hold buttons never stick down.
    onPointerUp.Invoke();
    // Click checks CanInteract again, so an onPointerUp handler that turns `interactable` off also
    // stops onClick.
    if (over) Click();
    return true;
}

bool UiButton::Press() {
    if (!PointerDown()) return false;
    PointerUp(true);
    return true;
}

// Disabled wins over pressed: a held button that loses interaction shows disabledColor while
// pressed_ stays set.
Color UiButton::Tint() const {
    if (!CanInteract()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

// ---------------------------------------------------------------- toggle

bool UiToggle::CanInteract() const {
    return interactable && IsActiveAndEnabled() && UiGroupsAllowInteraction(node());
}

void UiToggle::ShowCheckmark() {
    if (SceneNode* c = checkmark.get()) c->SetActive(isOn_);
}

void UiToggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheckmark();
}

void UiToggle::SetIsOn(bool on) {
    // Setting the current state raises nothing, which also ends loops between handlers that set
    // each other's toggles.
    if (isOn_ == on) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke();
    (on ? onTurnedOn : onTurnedOff).Invoke();
}

bool UiToggle::Click() {
    if (!CanInteract()) return false;
    SetIsOn(!isOn_);
    return true;
}

// True means the input was accepted, not that the state changed.
bool UiToggle::SetFromUser(bool on) {
    if (!CanInteract()) return false;
    SetIsOn(on);
    return true;
}

// ---------------------------------------------------------------- slider

float UiSlider::value() const { return Clamp01(value_); }

void UiSlider::SyncFill() {
    if (SceneNode* f = fill.get())
        if (auto* img = f->GetComponent<UiImage>()) img->SetFillAmount(value());
}

void UiSlider::OnCreate() {
    // Describe binds the "value" field straight to value_, past SetValue's clamp, so the range is
    // enforced here, without an event.
    value_ = Clamp01(value_);
    SyncFill();
}

void UiSlider::SetValueWithoutNotify(float v) {
    value_ = Clamp01(v);
    SyncFill();
}

void UiSlider::SetValue(float v) {
    float before = value();
    SetValueWithoutNotify(v);
    // Compares clamped values: at 1, SetValue(1.5) stores 1 again and raises nothing.
    if (value() != before) onValueChanged.Invoke();
}

bool UiSlider::CanInteract() const {
    return interactable && IsActiveAndEnabled() && UiGroupsAllowInteraction(node());
}

bool UiSlider::SetFromUser(float v) {
    if (!CanInteract()) return false;
    SetValue(v);
    return true;
}

}  // namespace ws
