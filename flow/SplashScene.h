#pragma once
// The first scene's splash bar: it fills evenly from its first frame and loads "MainMenu" 5.9 s after
// the scene starts (the splash's own 5 s wait and its 0.9 s fill, kept, now visibly moving).
#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"

namespace ws {

class SplashScene : public Component {
public:
    Ref<UiImage> load_img;
    static constexpr float kSeconds = 5.9f;

    void OnStart() override;

    static void Describe(TypeBuilder<SplashScene>& t) { t.Field("load_img", &SplashScene::load_img); }
};

}  // namespace ws
