/*
 * A coroutine sets the bar's fill once a frame and requests the scene on the frame it completes.
 */
#include "flow/FillBar.h"

#include <algorithm>

namespace ws {

TimedRoutine FillBarThenLoad(Component& owner, Ref<UiImage> bar, const char* scene, float seconds) {
    const double start = owner.time().time;
    for (;;) {
        const double elapsed = owner.time().time - start;
        // Zero, negative or NaN seconds count as full at once, so the division below never sees
        // them.
        const bool full = !(seconds > 0) || elapsed + 1e-4 >= seconds;
        bar->SetFillAmount(full ? 1.0f : std::clamp(static_cast<float>(elapsed / seconds), 0.0f, 1.0f));
        if (full) {
            owner.world().RequestSceneLoad(scene);
            co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace ws
