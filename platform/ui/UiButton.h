#pragma once
// A pressable button. The pointer (window or scripted input) calls PointerDown / PointerUp; a release
// on a pressed button clicks it. Click() is the one way a click happens: it does nothing unless the
// button CanInteract() (interactable, active and enabled in the hierarchy, no non-interactable group
// above). The renderer tints the node's UiImage with Tint().
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class UiButton : public Component {
public:
    bool interactable = true;
    SceneEvent onClick;
    SceneEvent onPointerDown;
    SceneEvent onPointerUp;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool CanInteract() const;
    // Invokes onClick when the button can interact; returns whether it did.
    bool Click();
    // Pointer pressed on / released from the button (hold buttons listen to these).
    bool PointerDown();
    // Released: raises onPointerUp; when the press began on this button and `over` it, also clicks.
    bool PointerUp(bool over = true);
    // Down, up and click in one go (a tap).
    bool Press();

    bool pressed() const { return pressed_; }

    // Told of every pointer press (down=true) and release that a button takes, whoever made it (the
    // window's pointer or a script): a recording of the player's input listens here.
    static inline std::function<void(UiButton&, bool down)> pointerObserver;
    // The colour to multiply the node's image with, for the current state.
    Color Tint() const;

    void SetInteractable(bool on) { interactable = on; }
    void OnDisable() override { pressed_ = false; }

    static void Describe(TypeBuilder<UiButton>& t) {
        t.Field("interactable", &UiButton::interactable);
        t.Field("onClick", &UiButton::onClick);
        t.Field("onPointerDown", &UiButton::onPointerDown);
        t.Field("onPointerUp", &UiButton::onPointerUp);
        t.Field("normalColor", &UiButton::normalColor);
        t.Field("pressedColor", &UiButton::pressedColor);
        t.Field("disabledColor", &UiButton::disabledColor);
        t.Method("SetInteractable", &UiButton::SetInteractable);
        t.Method("Click", &UiButton::ClickFromEvent);
    }

private:
    void ClickFromEvent() { Click(); }
    bool pressed_ = false;
};

}  // namespace ws
