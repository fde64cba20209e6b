/*
 * Fills the level cards from the stored progress, then selects a level through btnSelectLevel, the
 * handler that also serves a choice made later. The selection travels to the play scene through
 * Preferences alone, so the play button only has to request the next scene.
 */
#include "flow/LevelSelection.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/Preferences.h"
#include "platform/ui/UiImage.h"

namespace ws {

void LevelSelection::OnCreate() {
    if (Preferences::Instance(world()).RemoveAds() == 0)
        if (AdsManager* ads = AdsManager::Instance()) ads->AskForInterstitial(AdsManager::Moment::BetweenLevels);
}

void LevelSelection::OnStart() {
    srcBtnClick = &node().AddComponent<SoundSource>();
    world().time().timeScale = 1;
    Preferences& prefs = Preferences::Instance(world());
    const int count = static_cast<int>(levels.size());
    // Must come before the loop, which reads the unlock count back to decide which cards are
    // locked.
    if (prefs.UnlockLevels() == 1) prefs.SetLevelUnlock(count);
    for (int j = 0; j < count; ++j) {
        UiButton& button = NeedEntry(levels, j, "levels");
        ShowStars(button.node(), prefs.Stars(j + 1));
        SceneNode* lock = button.node().FindChild("lock");
        // j counts from 0 and levels from 1: with 3 levels unlocked, j = 2 (level 3) is open and j
        // = 3 (level 4) is locked.
        if (j > Preferences::Instance(world()).LevelUnlock() - 1) {
            button.SetEnabled(false);
            if (!lock) throw MissingReference("levels[" + std::to_string(j) + "]/lock");
            UiImage* img = lock->GetComponent<UiImage>();
            if (!img) throw MissingReference("levels[" + std::to_string(j) + "]/lock UiImage");
            if (multipleLocks) {
                if (j >= static_cast<int>(multipleLockSprite.size()))
                    throw MissingReference("multipleLockSprite[" + std::to_string(j) + "]");
                img->sprite = multipleLockSprite[static_cast<size_t>(j)];
            } else {
                img->sprite = lockSprite;
            }
        } else {
            button.SetEnabled(true);
            // The lock child is required on open cards too; a missing one ends the handler here,
            // before later cards are filled and a level is selected.
            if (!lock) throw MissingReference("levels[" + std::to_string(j) + "]/lock");
            lock->SetActive(false);
        }
    }
    std::vector<int> stars;
    for (int j = 1; j <= count; ++j) stars.push_back(prefs.Stars(j));
    for (int j = 0; j < count && j < static_cast<int>(bestTimes.size()); ++j)
        if (UiText* t = bestTimes[static_cast<size_t>(j)].get()) t->SetText(BestLine(prefs.BestTime(j + 1), j < prefs.LevelUnlock()));
    // The cap keeps a stored unlock count above the number of cards from selecting a level without
    // one. This call also overwrites the stored level, even if the player then picks nothing.
    if (count > 0) btnSelectLevel(NextLevel(prefs.Level(), std::min(prefs.LevelUnlock(), count), stars));
    if (UiText* t = txtTotalStars.get()) t->SetText(TotalText(prefs.TotalStars(count), count));
}

std::string LevelSelection::TotalText(int earned, int levels) {
    return std::to_string(earned) + " / " + std::to_string(3 * levels);
}

// With levels 1 to 4 open and level 2 played last, stars {3, 1, 0, 0} give level 3, while {3, 1,
// 2, 1} leave no gap and give level 2.
int LevelSelection::NextLevel(int lastPlayed, int unlocked, const std::vector<int>& stars) {
    // At least 1, because std::clamp below needs its upper bound not to be under its lower one.
    unlocked = std::max(1, unlocked);
    for (int n = 1; n <= unlocked && n <= static_cast<int>(stars.size()); ++n)
        if (stars[static_cast<size_t>(n - 1)] == 0) return n;
    return std::clamp(lastPlayed, 1, unlocked);
}

std::string LevelSelection::BestLine(int bestMilliseconds, bool open) {
    if (!open) return "";
    // A stored time of 0 or less counts as no finished run. Dividing by 1000.0 keeps the fraction:
    // 67400 ms becomes 67.4 s.
    if (bestMilliseconds <= 0) return "Not played yet";
    return "Best " + GameManager::FormatTime(bestMilliseconds / 1000.0);
}

// A level button's "Stars" row (children "Star1" to "Star3"), when it has one: the stars earned are
// gold, the others faint.
void LevelSelection::ShowStars(SceneNode& button, int earned) {
    SceneNode* row = button.FindChild("Stars");
    if (!row) return;
    for (int k = 1; k <= 3; ++k)
        if (SceneNode* star = row->FindChild("Star" + std::to_string(k)))
            if (auto* img = star->GetComponent<UiImage>())
                img->color = k <= earned ? Color{0.95f, 0.71f, 0.11f, 1} : Color{1, 1, 1, 0.19f};
}

void LevelSelection::btnSelectLevel(int levelNum) {
    Preferences& prefs = Preferences::Instance(world());
    prefs.SetLevel(levelNum);
    // A locked level can still be stored and highlighted; only the play button holds it back.
    play_btnn->interactable = prefs.LevelUnlock() >= levelNum;
    for (int j = 0; j < static_cast<int>(levels.size()); ++j) {
        const bool on = j == levelNum - 1;
        // Both picture lists need an entry for every card, as a short list or an empty entry
        // throws partway through the switch.
        NeedEntry(Select_lvl_img, j, "Select_lvl_img").SetActive(on);
        NeedEntry(flayer_img, j, "flayer_img").SetActive(on);
    }
}

void LevelSelection::PlayBtn_Function() { world().RequestSceneLoad("LoadingScene"); }

void LevelSelection::btn_back() { world().RequestSceneLoad("MainMenu"); }

}  // namespace ws
