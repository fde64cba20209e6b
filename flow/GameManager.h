#pragma once
// The play scene's manager of a level's end and of the in-game buttons: the level-complete, game-over
// and pause panels, unlocking the next level, interstitials, and leaving the scene.
#include <memory>

#include "flow/BestRunPlayer.h"
#include "flow/LevelManager.h"
#include "flow/InputRecorder.h"
#include "flow/StarRules.h"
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
    // Results: the level's time beside its par and the best so far on the level-complete panel, a
    // star for each criterion met (finished; within the par time; clean by the level's rule) with the
    // criteria listed one a row, and why a failed level failed on the game-over panel. Each may be
    // left empty.
    Ref<UiText> txtTime;
    Ref<UiText> txtPar;
    Ref<UiText> txtBest;
    std::vector<Ref<SceneNode>> stars;
    // Rows of the criteria, each with a child "Star" (a UiImage lit when met) and "Text" (a UiText).
    std::vector<Ref<SceneNode>> criteria;
    Ref<UiText> txtFailReason;
    // Best runs: "Watch best run" on the level-complete panel (shown while the level has a kept run),
    // and the playback bar with its speed line, shown while a kept run plays back. Each may be empty.
    Ref<SceneNode> watchButton;
    Ref<SceneNode> pnPlayback;
    Ref<UiText> txtPlayback;
    // Per level, in level order: the par time in seconds (0 or missing: no time star), the clean rule
    // ("knocks", "reset", "fuel", "swing"; empty or missing: no clean star), how the clean criterion
    // reads, and for "swing" the paths of the crane loads watched (separated by ';').
    std::vector<float> parTimes;
    std::vector<std::string> cleanRules;
    std::vector<std::string> cleanTexts;
    std::vector<std::string> cleanLoads;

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
    void OnDestroy() override;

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
    // Plays the level's kept best run back from the level's start (the scene opens again).
    void btn_WatchBestRun();
    void btn_PlaybackNormal();  // 1x
    void btn_PlaybackFast();    // 2x
    void btn_PlaybackPause();   // paused, or 1x again when paused

    // Whether this run is the playback of a kept best run (it unlocks nothing and stores nothing).
    bool watching() const { return player_ != nullptr; }

    bool completed() const { return isCompleted; }
    bool over() const { return isOver; }
    // Seconds of game time the level has been played (the briefing and the pause panel stop it).
    double playSeconds() const { return time().time - startTime_; }
    // The stored level's par (0: none), clean rule, the loads its rule watches, and its three
    // criteria as the briefing words them (the par's and the clean one left out when it has none).
    float par() const;
    CleanRule cleanRule() const;
    std::vector<std::string> cleanLoadPaths() const;
    std::vector<std::string> CriteriaTexts() const;
    // "1:07.4"
    static std::string FormatTime(double seconds);
    // "1:05" for whole seconds, else as FormatTime.
    static std::string FormatPar(double seconds);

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
        t.Field("txtPar", &GameManager::txtPar);
        t.Field("txtBest", &GameManager::txtBest);
        t.Field("stars", &GameManager::stars);
        t.Field("criteria", &GameManager::criteria);
        t.Field("parTimes", &GameManager::parTimes);
        t.Field("cleanRules", &GameManager::cleanRules);
        t.Field("cleanTexts", &GameManager::cleanTexts);
        t.Field("cleanLoads", &GameManager::cleanLoads);
        t.Field("txtFailReason", &GameManager::txtFailReason);
        t.Field("watchButton", &GameManager::watchButton);
        t.Field("pnPlayback", &GameManager::pnPlayback);
        t.Field("txtPlayback", &GameManager::txtPlayback);
        t.Method("LevelComplete", &GameManager::LevelComplete);
        t.Method("GameOver", &GameManager::GameOver);
        t.Method("btn_pause", &GameManager::btn_pause);
        t.Method("btn_resume", &GameManager::btn_resume);
        t.Method("btn_Replay", &GameManager::btn_Replay);
        t.Method("btn_Next", &GameManager::btn_Next);
        t.Method("btn_MainMenu", &GameManager::btn_MainMenu);
        t.Method("btn_moreFun", &GameManager::btn_moreFun);
        t.Method("btn_WatchBestRun", &GameManager::btn_WatchBestRun);
        t.Method("btn_PlaybackNormal", &GameManager::btn_PlaybackNormal);
        t.Method("btn_PlaybackFast", &GameManager::btn_PlaybackFast);
        t.Method("btn_PlaybackPause", &GameManager::btn_PlaybackPause);
    }

private:
    TimedRoutine LevelCompleteRoutine();
    TimedRoutine GameOverRoutine();
    TimedRoutine MainMenuRoutine();
    void Unpause();
    void LeaveLevel();
    void ShowResults();
    void KeepBestRun(int level, int milliseconds);
    bool HasBestRun(int level);
    void StartPlayback(int level);
    void ShowPlaybackSpeed();
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<BestRunPlayer> player_;
    void ShowCriteria(const StarCriteria& met, double took);
    int level() const;  // the stored level, 1-based
    template <class T>
    const T* ForLevel(const std::vector<T>& list) const;
    static Ref<GameManager> _Instance;
    bool isCompleted = false;
    bool isOver = false;
    double startTime_ = 0;
    std::string failReason_;
};

}  // namespace ws
