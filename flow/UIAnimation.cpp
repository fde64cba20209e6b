/*
 * Runs the sweep as one endless coroutine; with the button disabled it still waits out every step
 * but leaves the material alone.
 */
#include "flow/UIAnimation.h"

namespace ws {

TimedRoutine UIAnimation::Sweep() {
    for (;;) {
        offsetPlus = 0.7f;
        // Without a button, the flag keeps its last value.
        if (UiButton* b = button.get()) {
            ButtonDisableCheck = b->interactable;
            EffectImage->SetActive(ButtonDisableCheck);
        }
        while (offsetPlus >= offsetMinus) {
            co_await WaitSeconds(0.05f);
            offsetPlus -= 0.1f;
            if (ButtonDisableCheck) material->SetMainTextureOffset(offsetPlus, 0);
        }
        co_await WaitSeconds(DelayTime);
    }
}

}  // namespace ws
