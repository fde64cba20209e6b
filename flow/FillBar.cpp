/*
 * Coroutine that steps a bar, whose own fill is the only progress kept, then requests the scene.
 */
#include "flow/FillBar.h"

namespace ws {

TimedRoutine FillBarThenLoad(Component& owner, Ref<UiImage> bar, const char* scene) {
    for (;;) {
        bar->SetFillAmount(bar->fillAmount() + 0.1f);
        if (bar->fillAmount() >= 1) {
            owner.world().RequestSceneLoad(scene);
            co_return;
        }
        co_await WaitSeconds(0.1f);
    }
}

}  // namespace ws
