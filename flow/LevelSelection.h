#pragma once
// The level-selection screen: one button per level, locked above Preferences.LevelUnlock; choosing a
// level stores it at once and highlights it; the play button opens only for an open level.
#include <vector>

#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace ws {

class LevelSelection : public Component {
public:
    SoundClip BtnClickClip;
    std::vector<Ref<UiButton>> levels;  // entry n-1 is level n; each has a child "lock" with a UiImage
    ImageRef lockSprite;
    bool multipleLocks = false;
    std::vector<ImageRef> multipleLockSprite;
    Ref<UiButton> play_btnn;
    std::vector<Ref<SceneNode>> Select_lvl_img;
    std::vector<Ref<SceneNode>> flayer_img;
    // The stars earned over all the levels, "17 / 42" (may be left empty).
    Ref<UiText> txtTotalStars;

    void OnCreate() override;
    void OnStart() override;

    void btnSelectLevel(int levelNum);
    void PlayBtn_Function();
    void btn_back();
    void UnlockAllLevels() {}

    static void Describe(TypeBuilder<LevelSelection>& t) {
        t.Field("BtnClickClip", &LevelSelection::BtnClickClip);
        t.Field("levels", &LevelSelection::levels);
        t.Field("lockSprite", &LevelSelection::lockSprite);
        t.Field("multipleLocks", &LevelSelection::multipleLocks);
        t.Field("multipleLockSprite", &LevelSelection::multipleLockSprite);
        t.Field("play_btnn", &LevelSelection::play_btnn);
        t.Field("Select_lvl_img", &LevelSelection::Select_lvl_img);
        t.Field("flayer_img", &LevelSelection::flayer_img);
        t.Field("txtTotalStars", &LevelSelection::txtTotalStars);
        t.Method("btnSelectLevel", &LevelSelection::btnSelectLevel);
        t.Method("PlayBtn_Function", &LevelSelection::PlayBtn_Function);
        t.Method("btn_back", &LevelSelection::btn_back);
        t.Method("UnlockAllLevels", &LevelSelection::UnlockAllLevels);
    }

private:
    static void ShowStars(SceneNode& button, int earned);

public:
    // "17 / 42": the stars earned of the three per level.
    static std::string TotalText(int earned, int levels);

private:
    Ref<SoundSource> srcBtnClick;  // added at start; nothing plays it
};

}  // namespace ws
