#pragma once
// The play scene's manager of a level's end and of the in-game buttons: the level-complete, game-over
// and pause panels, unlocking the next level, interstitials, and leaving the scene.
#include "flow/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiText.h"

namespace ws {

class GameManager : public Component {
public:
    Ref<SceneNode> pnLevelComplete;
    Ref<SceneNode> pnGamePlay;
    Ref<SceneNode> pnGameOver;
    Ref<SceneNode> pnPause;
    Ref<SceneNode> nextButton;
    Ref<LevelManager> levelManager;
    Ref<UiGroup> hudGroup;
    // Results: the level's time and the best so far on the level-complete panel, one to three stars
    // against the level's par time (seconds per level, in level order; 0 or missing: no stars), and
    // why a failed level failed on the game-over panel. Each may be left empty.
    Ref<UiText> txtTime;
    Ref<UiText> txtBest;
    std::vector<Ref<SceneNode>> stars;
    std::vector<float> parTimes;
    Ref<UiText> txtFailReason;

    // The newest GameManager created (nullptr once it is gone).
    static GameManager* Instance() { return _Instance.get(); }
    // The play scene's manager for a handler that cannot go on without it: a missing one is a missing
    // reference (the handler ends there).
    static GameManager& Current() {
        if (GameManager* g = _Instance.get()) return *g;
        throw MissingReference("GameManager.Instance");
    }

    void OnCreate() override { _Instance = this; }
    void OnStart() override;

    void LevelComplete();
    void GameOver();
    // Fails the level saying why ("Out of fuel"); the first reason given is the one shown.
    void GameOver(const std::string& reason);
    void btn_pause();
    void btn_resume();
    void btn_Replay();
    void btn_Next();
    void btn_MainMenu();
    void btn_moreFun();

    bool completed() const { return isCompleted; }
    bool over() const { return isOver; }
    // Seconds of game time the level has been played (the briefing and the pause panel stop it).
    double playSeconds() const { return time().time - startTime_; }
    // Stars for a time against a par: 3 within par, 2 within one and a half times par, 1 otherwise;
    // 0 without a par.
    static int StarsFor(double seconds, float par);
    // "1:07.4"
    static std::string FormatTime(double seconds);

    static void Describe(TypeBuilder<GameManager>& t) {
        t.Field("pnLevelComplete", &GameManager::pnLevelComplete);
        t.Field("pnGamePlay", &GameManager::pnGamePlay);
        t.Field("pnGameOver", &GameManager::pnGameOver);
        t.Field("pnPause", &GameManager::pnPause);
        t.Field("nextButton", &GameManager::nextButton);
        t.Field("levelManager", &GameManager::levelManager);
        t.Field("isCompleted", &GameManager::isCompleted);
        t.Field("isOver", &GameManager::isOver);
        t.Field("hudGroup", &GameManager::hudGroup);
        t.Field("txtTime", &GameManager::txtTime);
        t.Field("txtBest", &GameManager::txtBest);
        t.Field("stars", &GameManager::stars);
        t.Field("parTimes", &GameManager::parTimes);
        t.Field("txtFailReason", &GameManager::txtFailReason);
        t.Method("LevelComplete", &GameManager::LevelComplete);
        t.Method("GameOver", &GameManager::GameOver);
        t.Method("btn_pause", &GameManager::btn_pause);
        t.Method("btn_resume", &GameManager::btn_resume);
        t.Method("btn_Replay", &GameManager::btn_Replay);
        t.Method("btn_Next", &GameManager::btn_Next);
        t.Method("btn_MainMenu", &GameManager::btn_MainMenu);
        t.Method("btn_moreFun", &GameManager::btn_moreFun);
    }

private:
    TimedRoutine LevelCompleteRoutine();
    TimedRoutine GameOverRoutine();
    TimedRoutine MainMenuRoutine();
    void Unpause();
    void LeaveLevel();
    void ShowResults();
    static Ref<GameManager> _Instance;
    bool isCompleted = false;
    bool isOver = false;
    double startTime_ = 0;
    std::string failReason_;
};

}  // namespace ws
