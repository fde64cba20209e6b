#pragma once
// The level-selection screen: one card per level, locked above Preferences.LevelUnlock, with the
// level's picture, name, stars and best time; choosing a level stores it at once and highlights it;
// the play button opens only for an open level. The next level to play (the first open one without
// stars, else the one played last) is chosen as the screen opens, so Play is live at once.
#include <vector>

#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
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
    // Per level (may be left empty): the card's picture, given the level's rendered picture where
    // the game has one (LevelCardPictures), and the line that shows the best time.
    std::vector<Ref<UiImage>> pictures;
    std::vector<Ref<UiText>> bestTimes;

    void OnCreate() override;
    void OnStart() override;

    void btnSelectLevel(int levelNum);
    // The level chosen as the screen opens: the first open level without stars, else the level
    // played last (within the open ones).
    static int NextLevel(int lastPlayed, int unlocked, const std::vector<int>& stars);
    // A card's best-time line: "Best 0:42.3", "Not played yet" for an open level never finished,
    // nothing on a closed one.
    static std::string BestLine(int bestMilliseconds, bool open);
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
        t.Field("pictures", &LevelSelection::pictures);
        t.Field("bestTimes", &LevelSelection::bestTimes);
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
