#include "flow/GameManager.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsManager.h"
#include "flow/Preferences.h"
#include "platform/links/ExternalLink.h"

namespace ws {

Ref<GameManager> GameManager::_Instance;

namespace {
void AskForInterstitial(AdsManager::Moment moment) {
    if (AdsManager* ads = AdsManager::Instance()) ads->AskForInterstitial(moment);
}
void ResultsShown() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ResultsShown();
}
}  // namespace

void GameManager::OnStart() {
    services().SetAudioPaused(false);
    startTime_ = time().time;
    if (!levelManager) levelManager = world().FindFirst<LevelManager>();
}

void GameManager::LevelComplete() {
    if (isCompleted) return;
    isCompleted = true;
    log().Line("Level Complete Fun");
    if (isOver) return;  // a failed level shows no completion
    hudGroup->SetAlpha(0);
    StartRoutine(LevelCompleteRoutine());
}

TimedRoutine GameManager::LevelCompleteRoutine() {
    log().Line("Level Complete");
    Preferences& prefs = Preferences::Instance(world());
    const int levels = levelManager->levelCount();
    if (prefs.Level() == prefs.LevelUnlock() && prefs.LevelUnlock() < levels) prefs.SetLevelUnlock(prefs.LevelUnlock() + 1);
    pnGamePlay->SetActive(false);
    ShowResults();
    pnLevelComplete->SetActive(true);
    ResultsShown();
    if (prefs.Level() >= levels) nextButton->SetActive(false);
    // The level stands still behind the panel, so the second counts real time. The ad asked for
    // here waits until the player leaves the panel.
    co_await WaitRealSeconds(1);
    if (Preferences::Instance(world()).RemoveAds() == 0) AskForInterstitial(AdsManager::Moment::BetweenLevels);
}

void GameManager::GameOver() {
    if (isOver) return;
    isOver = true;
    log().Line("Game Over Fun");
    if (isCompleted) return;  // a completed level shows no failure
    StartRoutine(GameOverRoutine());
}

void GameManager::GameOver(const std::string& reason) {
    if (!isOver && failReason_.empty()) failReason_ = reason;
    GameOver();
}

int GameManager::StarsFor(double seconds, float par) {
    if (!(par > 0)) return 0;
    if (seconds <= par) return 3;
    if (seconds <= 1.5 * par) return 2;
    return 1;
}

std::string GameManager::FormatTime(double seconds) {
    const long tenths = std::lround(std::max(0.0, seconds) * 10);
    return fmt::format("{}:{:02}.{}", tenths / 600, (tenths / 10) % 60, tenths % 10);
}

// The level-complete panel's results; the best time and the stars are stored at once.
void GameManager::ShowResults() {
    Preferences& prefs = Preferences::Instance(world());
    const int level = prefs.Level();
    const double took = playSeconds();
    const int ms = static_cast<int>(std::lround(std::min(took * 1000.0, 2.0e9)));
    const int best = prefs.BestTime(level);
    const bool newBest = best <= 0 || ms < best;
    if (newBest) prefs.SetBestTime(level, ms);
    const float par = level >= 1 && level <= static_cast<int>(parTimes.size()) ? parTimes[static_cast<size_t>(level - 1)] : 0;
    const int earned = StarsFor(took, par);
    if (earned > prefs.Stars(level)) prefs.SetStars(level, earned);
    log().Line(fmt::format("results: level {} in {} (best {}), {} stars", level, FormatTime(took),
                          FormatTime((newBest ? ms : best) / 1000.0), earned));
    if (UiText* t = txtTime.get()) t->SetText("Time " + FormatTime(took));
    if (UiText* t = txtBest.get()) t->SetText(newBest ? "New best time!" : "Best " + FormatTime(best / 1000.0));
    for (size_t i = 0; i < stars.size(); ++i)
        if (SceneNode* star = stars[i].get()) star->SetActive(static_cast<int>(i) < earned);
}

TimedRoutine GameManager::GameOverRoutine() {
    if (UiText* t = txtFailReason.get()) t->SetText(failReason_.empty() ? "The level was not finished" : failReason_);
    pnGameOver->SetActive(true);
    pnGamePlay->SetActive(false);
    ResultsShown();
    co_await WaitRealSeconds(1);  // real time: the level stands still behind the panel
    hudGroup->SetAlpha(0);
    if (Preferences::Instance(world()).RemoveAds() == 0) AskForInterstitial(AdsManager::Moment::BetweenLevels);
}

// Leaving the pause panel, whichever way: the level's clock and its sound run again.
void GameManager::Unpause() {
    world().time().timeScale = 1;
    services().SetAudioPaused(false);
}

void GameManager::btn_pause() {
    // The level stands still behind the pause panel: no machine moves, no clock runs, no sound plays.
    world().time().timeScale = 0;
    services().SetAudioPaused(true);
    hudGroup->SetAlpha(0);
    pnGamePlay->SetActive(false);
    pnPause->SetActive(true);
    if (Preferences::Instance(world()).RemoveAds() == 0) AskForInterstitial(AdsManager::Moment::InLevel);
}

// The player leaves the level: an interstitial asked for over the results comes up now, above the
// level, and the results panel goes so that no ad is ever drawn over it.
void GameManager::LeaveLevel() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->LevelLeft()) return;
    if (SceneNode* p = pnLevelComplete.get()) p->SetActive(false);
    if (SceneNode* p = pnGameOver.get()) p->SetActive(false);
}

void GameManager::btn_resume() {
    Unpause();
    hudGroup->SetAlpha(1);
    pnGamePlay->SetActive(true);
    pnPause->SetActive(false);
}

void GameManager::btn_Replay() {
    Unpause();
    LeaveLevel();
    world().RequestSceneLoad("LoadingScene");
}

void GameManager::btn_Next() {
    Preferences& prefs = Preferences::Instance(world());
    if (prefs.Level() < levelManager->levelCount()) prefs.SetLevel(prefs.Level() + 1);
    world().RequestSceneLoad("LoadingScene");
    Unpause();
    LeaveLevel();
}

void GameManager::btn_MainMenu() {
    Unpause();
    LeaveLevel();
    StartRoutine(MainMenuRoutine());
}

TimedRoutine GameManager::MainMenuRoutine() {
    co_await WaitRealSeconds(0.1f);  // real time: a panel or an ad may still hold the level still
    world().RequestSceneLoad("MainMenu");
}

void GameManager::btn_moreFun() {
    if (AdsManager* ads = AdsManager::Instance()) ExternalLink::Open(ads->moreFun, log());
}

}  // namespace ws
