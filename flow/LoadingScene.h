#pragma once
// The loading bar between the menus and the play scene: it fills evenly from its first frame and
// loads "GamePlay" 3.9 s after the scene starts (its 3 s wait and the 0.9 s it used to take to fill),
// long enough to read its line. The level's interstitial is asked for here, so that it is up (and the
// bar stands still under it) before the play scene opens, never over the level.
#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"

namespace ws {

class LoadingScene : public Component {
public:
    Ref<UiImage> load_img;
    static constexpr float kSeconds = 3.9f;

    void OnStart() override;

    static void Describe(TypeBuilder<LoadingScene>& t) { t.Field("load_img", &LoadingScene::load_img); }
};

}  // namespace ws
