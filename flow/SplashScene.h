#pragma once
// The first scene's splash bar: after 5 s it fills by 0.1 every 0.1 s and then loads "MainMenu".
#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"

namespace ws {

class SplashScene : public Component {
public:
    Ref<UiImage> load_img;

    void OnStart() override { StartRoutine(Wait()); }

    static void Describe(TypeBuilder<SplashScene>& t) { t.Field("load_img", &SplashScene::load_img); }

private:
    TimedRoutine Wait();
};

}  // namespace ws
