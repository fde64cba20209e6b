#include "flow/GameManager.h"

#include "ads/AdsManager.h"
#include "flow/Preferences.h"
#include "platform/services/ExternalLink.h"

namespace ws {

Ref<GameManager> GameManager::_Instance;

namespace {
void AskForInterstitial() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}
}  // namespace

void GameManager::OnStart() {
    services().SetAudioPaused(false);
    if (!levelManager) levelManager = world().FindFirst<LevelManager>();
}

void GameManager::LevelComplete() {
    if (isCompleted) return;
    isCompleted = true;
    Log::Line("Level Complete Fun");
    if (isOver) return;  // a failed level shows no completion
    hudGroup->SetAlpha(0);
    StartRoutine(LevelCompleteRoutine());
}

TimedRoutine GameManager::LevelCompleteRoutine() {
    Log::Line("Level Complete");
    Preferences& prefs = Preferences::Instance(world());
    const int levels = levelManager->levelCount();
    if (prefs.Level() == prefs.LevelUnlock() && prefs.LevelUnlock() < levels) prefs.SetLevelUnlock(prefs.LevelUnlock() + 1);
    pnGamePlay->SetActive(false);
    pnLevelComplete->SetActive(true);
    if (prefs.Level() >= levels) nextButton->SetActive(false);
    co_await WaitSeconds(1);
    if (Preferences::Instance(world()).RemoveAds() == 0) AskForInterstitial();
}

void GameManager::GameOver() {
    if (isOver) return;
    isOver = true;
    Log::Line("Game Over Fun");
    if (isCompleted) return;  // a completed level shows no failure
    StartRoutine(GameOverRoutine());
}

TimedRoutine GameManager::GameOverRoutine() {
    pnGameOver->SetActive(true);
    pnGamePlay->SetActive(false);
    co_await WaitSeconds(1);
    hudGroup->SetAlpha(0);
    if (Preferences::Instance(world()).RemoveAds() == 0) AskForInterstitial();
}

void GameManager::btn_pause() {
    // The level keeps running behind the pause panel: time scale and sound are left alone.
    hudGroup->SetAlpha(0);
    pnGamePlay->SetActive(false);
    pnPause->SetActive(true);
    if (Preferences::Instance(world()).RemoveAds() == 0) AskForInterstitial();
}

void GameManager::btn_resume() {
    world().time().timeScale = 1;
    hudGroup->SetAlpha(1);
    pnGamePlay->SetActive(true);
    pnPause->SetActive(false);
}

void GameManager::btn_Replay() {
    world().time().timeScale = 1;
    world().RequestSceneLoad("LoadingScene");
}

void GameManager::btn_Next() {
    Preferences& prefs = Preferences::Instance(world());
    if (prefs.Level() < levelManager->levelCount()) prefs.SetLevel(prefs.Level() + 1);
    world().RequestSceneLoad("LoadingScene");
    world().time().timeScale = 1;
}

void GameManager::btn_MainMenu() {
    world().time().timeScale = 1;
    StartRoutine(MainMenuRoutine());
}

TimedRoutine GameManager::MainMenuRoutine() {
    co_await WaitSeconds(0.1f);
    world().RequestSceneLoad("MainMenu");
}

void GameManager::btn_moreFun() {
    if (AdsManager* ads = AdsManager::Instance()) ExternalLink::Open(ads->moreFun);
}

}  // namespace ws
