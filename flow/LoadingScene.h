#pragma once
// The loading bar between the menus and the play scene: after 3 s it fills by 0.1 every 0.1 s and
// then loads "GamePlay".
#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"

namespace ws {

class LoadingScene : public Component {
public:
    Ref<UiImage> load_img;

    void OnStart() override { StartRoutine(Wait()); }

    static void Describe(TypeBuilder<LoadingScene>& t) { t.Field("load_img", &LoadingScene::load_img); }

private:
    TimedRoutine Wait();
};

}  // namespace ws
