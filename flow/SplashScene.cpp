/*
 * Runs a coroutine that fills load_img and then loads "MainMenu".
 */
#include "flow/SplashScene.h"

#include "flow/FillBar.h"

namespace ws {

void SplashScene::OnStart() { StartRoutine(FillBarThenLoad(*this, load_img, "MainMenu", kSeconds)); }

}  // namespace ws
