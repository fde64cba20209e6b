/*
 * Waits first, then starts the bar filling as a separate routine.
 */
#include "flow/SplashScene.h"

#include "flow/FillBar.h"

namespace ws {

TimedRoutine SplashScene::Wait() {
    co_await WaitSeconds(5);
    StartRoutine(FillBarThenLoad(*this, load_img, "MainMenu"));
}

}  // namespace ws
