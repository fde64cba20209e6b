/*
 * Wait ends by starting FillBarThenLoad as a second, separate routine.
 */
#include "flow/LoadingScene.h"

#include "flow/FillBar.h"

namespace ws {

TimedRoutine LoadingScene::Wait() {
    co_await WaitSeconds(3);
    StartRoutine(FillBarThenLoad(*this, load_img, "GamePlay"));
}

}  // namespace ws
