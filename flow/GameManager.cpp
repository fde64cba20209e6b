#include "flow/GameManager.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsManager.h"
#include "flow/BestRun.h"
#include "flow/Preferences.h"
#include "flow/RunRecord.h"
#include "platform/links/ExternalLink.h"
#include "platform/ui/UiImage.h"

namespace ws {

Ref<GameManager> GameManager::_Instance;

namespace {
void AskForInterstitial(AdsManager::Moment moment) {
    if (AdsManager* ads = AdsManager::Instance()) ads->AskForInterstitial(moment);
}
void ResultsShown() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ResultsShown();
}
// The level whose kept run the next opening of the play scene plays back (0: none); it outlives the
// scene that asks for it.
struct PlaybackRequest {
    int level = 0;
};
PlaybackRequest& Request(World& world) {
    return world.services().Get<PlaybackRequest>([] { return std::make_shared<PlaybackRequest>(); });
}
}  // namespace

void GameManager::OnStart() {
    services().SetAudioPaused(false);
    startTime_ = time().time;
    if (!levelManager) levelManager = world().FindFirst<LevelManager>();
    const int level = Preferences::Instance(world()).Level();
    PlaybackRequest& request = Request(world());
    const bool watch = request.level == level;
    request.level = 0;
    if (watch) StartPlayback(level);
    if (!player_) {
        recorder_ = std::make_unique<InputRecorder>();
        recorder_->Start(world(), startTime_);
    }
    if (SceneNode* p = pnPlayback.get()) p->SetActive(player_ != nullptr);
    if (SceneNode* b = watchButton.get()) b->SetActive(false);
    RunRecord::Of(world()).Begin(cleanRule());
}

void GameManager::OnDestroy() {
    recorder_.reset();
    player_.reset();
}

// The kept run of `level`, if there is one that still fits the shipped level; otherwise the level is
// played as usual.
void GameManager::StartPlayback(int level) {
    Services& s = services();
    std::optional<BestRun> run = BestRun::Load(BestRun::FileFor(s.settings().file().parent_path(), level), level,
                                               BestRun::ContentTag(s.contentRoot(), level), log());
    if (!run) return;
    auto player = std::make_unique<BestRunPlayer>();
    std::string problem;
    if (!player->Parse(run->events, &problem)) {
        log().Diagf("best run of level {}: {}; it is not played", level, problem);
        return;
    }
    player_ = std::move(player);
    player_->Start(world(), startTime_);
    log().Line(fmt::format("watching the best run of level {} ({})", level, FormatTime(run->milliseconds / 1000.0)));
    ShowPlaybackSpeed();
}

void GameManager::ShowPlaybackSpeed() {
    if (!player_) return;
    if (UiText* t = txtPlayback.get()) t->SetText(player_->Label());
    log().Line(player_->Label());
}

void GameManager::btn_PlaybackNormal() {
    if (!player_) return;
    player_->SetSpeed(1);
    ShowPlaybackSpeed();
}

void GameManager::btn_PlaybackFast() {
    if (!player_) return;
    player_->SetSpeed(2);
    ShowPlaybackSpeed();
}

void GameManager::btn_PlaybackPause() {
    if (!player_) return;
    player_->SetSpeed(player_->speed() == 0 ? 1 : 0);
    ShowPlaybackSpeed();
}

bool GameManager::HasBestRun(int level) {
    Services& s = services();
    return BestRun::Load(BestRun::FileFor(s.settings().file().parent_path(), level), level,
                         BestRun::ContentTag(s.contentRoot(), level), log())
        .has_value();
}

void GameManager::KeepBestRun(int level, int milliseconds) {
    if (!recorder_) return;
    Services& s = services();
    BestRun run;
    run.level = level;
    run.milliseconds = milliseconds;
    run.tag = BestRun::ContentTag(s.contentRoot(), level);
    run.events = recorder_->lines();
    if (run.tag.empty() || !s.settings().readOnlyReason().empty()) return;  // nothing to tie it to, or a second instance
    run.Save(BestRun::FileFor(s.settings().file().parent_path(), level), log());
}

void GameManager::btn_WatchBestRun() {
    Request(world()).level = Preferences::Instance(world()).Level();
    Unpause();
    LeaveLevel();
    world().RequestSceneLoad("LoadingScene");
}

void GameManager::LevelComplete() {
    if (isCompleted) return;
    isCompleted = true;
    RunRecord::Of(world()).End();
    log().Line("Level Complete Fun");
    if (isOver) return;  // a failed level shows no completion
    hudGroup->SetAlpha(0);
    StartRoutine(LevelCompleteRoutine());
}

TimedRoutine GameManager::LevelCompleteRoutine() {
    log().Line("Level Complete");
    if (recorder_) recorder_->Stop();
    Preferences& prefs = Preferences::Instance(world());
    const int levels = levelManager->levelCount();
    // A played-back best run is a film of a win already counted: it unlocks and stores nothing.
    if (!watching() && prefs.Level() == prefs.LevelUnlock() && prefs.LevelUnlock() < levels)
        prefs.SetLevelUnlock(prefs.LevelUnlock() + 1);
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
    RunRecord::Of(world()).End();
    log().Line("Game Over Fun");
    if (isCompleted) return;  // a completed level shows no failure
    StartRoutine(GameOverRoutine());
}

void GameManager::GameOver(const std::string& reason) {
    // A reason is kept only if it arrives before the level is over; one that follows a plain
    // GameOver() is dropped.
    if (!isOver && failReason_.empty()) failReason_ = reason;
    GameOver();
}

int GameManager::level() const { return Preferences::Instance(world()).Level(); }

template <class T>
const T* GameManager::ForLevel(const std::vector<T>& list) const {
    const int n = level();
    return n >= 1 && n <= static_cast<int>(list.size()) ? &list[static_cast<size_t>(n - 1)] : nullptr;
}

float GameManager::par() const {
    const float* p = ForLevel(parTimes);
    return p && *p > 0 ? *p : 0;
}

CleanRule GameManager::cleanRule() const {
    const std::string* name = ForLevel(cleanRules);
    if (!name) return CleanRule::None;
    if (auto rule = ParseCleanRule(*name)) return *rule;
    log().Diagf("GameManager on '{}': cleanRules[{}]: unknown rule \"{}\" (knocks, reset, fuel or swing); "
                "the level gives no clean star", node().Path(), level() - 1, *name);
    return CleanRule::None;
}

std::vector<std::string> GameManager::cleanLoadPaths() const {
    std::vector<std::string> out;
    const std::string* joined = ForLevel(cleanLoads);
    if (!joined) return out;
    for (size_t from = 0; from <= joined->size();) {
        const size_t to = std::min(joined->find(';', from), joined->size());
        if (to > from) out.push_back(joined->substr(from, to - from));
        from = to + 1;
    }
    return out;
}

std::vector<std::string> GameManager::CriteriaTexts() const {
    std::vector<std::string> out{FinishCriterion()};
    if (par() > 0) out.push_back(ParCriterion(FormatPar(par())));
    if (cleanRule() != CleanRule::None) {
        const std::string* text = ForLevel(cleanTexts);
        out.push_back(text && !text->empty() ? *text : "Finish clean");
    }
    return out;
}

// A par is a whole number of seconds, shown without tenths: "1:05".
std::string GameManager::FormatPar(double seconds) {
    const long whole = std::lround(std::max(0.0, seconds));
    if (std::fabs(seconds - static_cast<double>(whole)) > 0.05) return FormatTime(seconds);
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

std::string GameManager::FormatTime(double seconds) {
    // Rounding to tenths comes before the split, so 59.96 s gives 600 tenths and "1:00.0", never
    // "0:60.0". Likewise 67.44 s gives 674 and "1:07.4".
    const long tenths = std::lround(std::max(0.0, seconds) * 10);
    return fmt::format("{}:{:02}.{}", tenths / 600, (tenths / 10) % 60, tenths % 10);
}

// The level-complete panel's results; the best time and the most stars are stored at once.
void GameManager::ShowResults() {
    Preferences& prefs = Preferences::Instance(world());
    const int lv = prefs.Level();
    const double took = playSeconds();
    const int ms = static_cast<int>(std::lround(std::min(took * 1000.0, 2.0e9)));
    const int best = prefs.BestTime(lv);
    // A played-back best run is a film of a win already counted: it stores no time and no stars.
    const bool newBest = !watching() && (best <= 0 || ms < best);
    if (newBest) {
        prefs.SetBestTime(lv, ms);
        KeepBestRun(lv, ms);
    }
    const StarCriteria met = JudgeFinishedRun(took, par(), RunRecord::Of(world()));
    const int earned = met.count();
    if (!watching() && earned > prefs.Stars(lv)) prefs.SetStars(lv, earned);
    std::string missed;
    const auto miss = [&](const std::string& what) { missed += (missed.empty() ? "; missed: " : ", ") + what; };
    if (par() > 0 && !met.inPar) miss("within par " + FormatPar(par()));
    if (cleanRule() != CleanRule::None && !met.clean) miss("clean (" + RunRecord::Of(world()).lostBecause() + ")");
    log().Line(fmt::format("results: level {} in {} (best {}), {} stars{}", lv, FormatTime(took),
                           FormatTime((newBest ? ms : best) / 1000.0), earned, missed));
    if (UiText* t = txtTime.get()) t->SetText("Your time " + FormatTime(took));
    if (UiText* t = txtPar.get()) t->SetText(par() > 0 ? "Par " + FormatPar(par()) : "");
    if (UiText* t = txtBest.get()) t->SetText(newBest ? "New best time!" : "Best " + FormatTime(best / 1000.0));
    for (size_t i = 0; i < stars.size(); ++i)
        if (SceneNode* star = stars[i].get()) star->SetActive(static_cast<int>(i) < earned);
    ShowCriteria(met, took);
    if (SceneNode* b = watchButton.get()) b->SetActive(!watching() && HasBestRun(lv));
}

// One row a criterion: its star lit when met, and what it asked (with why it was missed).
void GameManager::ShowCriteria(const StarCriteria& met, double took) {
    const std::vector<std::string> texts = CriteriaTexts();
    std::vector<std::pair<bool, std::string>> rows{{met.finished, texts[0]}};
    if (par() > 0)
        rows.emplace_back(met.inPar, met.inPar ? texts[1] : texts[1] + ": missed by " + FormatTime(took - par()));
    if (cleanRule() != CleanRule::None) {
        const std::string& clean = texts.back();
        rows.emplace_back(met.clean, met.clean ? clean : clean + ": missed, " + RunRecord::Of(world()).lostBecause());
    }
    for (size_t i = 0; i < criteria.size(); ++i) {
        SceneNode* row = criteria[i].get();
        if (!row) continue;
        row->SetActive(i < rows.size());
        if (i >= rows.size()) continue;
        const auto& [ok, text] = rows[i];
        if (SceneNode* star = row->FindChild("Star"))
            if (auto* img = star->GetComponent<UiImage>()) img->color = ok ? Color{0.95f, 0.71f, 0.11f, 1} : Color{1, 1, 1, 0.19f};
        if (SceneNode* label = row->FindChild("Text"))
            if (auto* t = label->GetComponent<UiText>()) {
                t->SetText(text);
                t->color = ok ? Color{1, 1, 1, 1} : Color{1, 0.62f, 0.5f, 1};
            }
    }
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
