/*
 * Runs the game's ads through one network: OnCreate finds or installs it, hands over the keys,
 * hooks the handlers and starts the first loads. Only the first instance does this; a later one
 * destroys its own node. From then on the network's events drive loading, since a closed or failed
 * ad asks for the next. LevelStarted, ResultsShown and LevelLeft set flags that AskForInterstitial
 * reads before it passes a request on to ShowInterstitial.
 */
#include "ads/AdsManager.h"

#include "platform/links/ExternalLink.h"

namespace ws {

CompleteRewarded AdsManager::OnRewardedVideoCompleted;
Ref<AdsManager> AdsManager::_instance;

AdsManager* AdsManager::Instance() {
    return _instance.get();
}

void AdsManager::FillFromConfig() {
    // The scene may leave the ad settings empty; they then come from the content's ads config.
    const AdsConfig& c = network_ ? network_->config() : AdsConfig::Of(world());
    // Only empty fields are written, so a value set in the scene wins: with just bannerUnitId
    // filled there, the other five settings come from the config.
    auto fill = [](std::string& field, const std::string& value) {
        if (field.empty()) field = value;
    };
    fill(sdkKey, c.sdkKey);
    fill(moreFun, c.moreGames);
    fill(bannerUnitId, c.bannerUnitId);
    fill(interstitialUnitId, c.interstitialUnitId);
    fill(rewardedUnitId, c.rewardedUnitId);
    fill(secondNetworkAppId, c.secondNetworkAppId);
}

void AdsManager::OnCreate() {
    AdsManager* live = _instance.get();
    if (live && live != this) {
        // Returning here leaves network_ null in the duplicate, so its OnDestroy unhooks nothing,
        // and the comparison there keeps the first manager registered.
        node().Destroy();  // the first one stays in charge; the network is not started again
        return;
    }
    _instance = this;
    node().KeepAcrossScenes();

    network_ = world().Service<AdNetwork>();
    // network_ never owns; ownNetwork_ is set only when the world had no network, and keeps the
    // installed one alive as long as this component.
    if (!network_) {
        ownNetwork_ = AdNetwork::Install(world());
        network_ = ownNetwork_.get();
    }
    // Has to follow the choice of network_, whose config it reads, and precede the use of the SDK
    // key and unit ids below.
    FillFromConfig();
    started_ = true;
    graceOverAtLaunch_ = !InGrace();

    network_->SetSplashAppIdSource([] {
        AdsManager* a = AdsManager::Instance();
        return a ? a->secondNetworkAppId : std::string();
    });
    int id = network_->OnSdkInitializedEvent.Add([] {});
    unregister_.push_back([n = network_, id] { n->OnSdkInitializedEvent.Remove(id); });
    network_->SetSdkKey(sdkKey);
    network_->InitializeSdk();
    Initialiaze();
}

void AdsManager::Unregister() {
    for (auto& u : unregister_) u();
    unregister_.clear();
}

void AdsManager::OnDestroy() {
    if (_instance.get() == this) _instance = nullptr;
    if (network_) {
        // Must run while the network still exists, because the closures refer to its events. An
        // own network is destroyed after this body, with the members; the world's may live on and
        // must not keep handlers of this object.
        Unregister();
        network_->SetSplashAppIdSource(nullptr);
    }
    // ownNetwork_ goes with this component.
}

namespace {
// Registers a member handler on an event; the handler is skipped once the manager is gone.
template <class Ev, class M>
std::function<void()> Hook(Ev& ev, AdsManager* self, M method) {
    int id = ev.Subscribe(*self, [self, method](const auto&... a) {
        RunGuarded(self, "ad event", [&] { (self->*method)(a...); });
    });
    // Holds the event by reference, so the returned closure may be called only while the event's
    // owner exists.
    return [&ev, id] { ev.Remove(id); };
}
}  // namespace

// Needs network_ to be set and adds a full set of handlers on each call, so it belongs at the end
// of OnCreate. Handlers are hooked before the first load, so that a failure of that load already
// reaches the retry.
void AdsManager::Initialiaze() {
    AdNetwork& n = *network_;
    auto& i = n.Interstitial;
    unregister_.push_back(Hook(i.OnAdLoadedEvent, this, &AdsManager::OnInterstitialLoadedEvent));
    unregister_.push_back(Hook(i.OnAdLoadFailedEvent, this, &AdsManager::OnInterstitialLoadFailedEvent));
    unregister_.push_back(Hook(i.OnAdDisplayedEvent, this, &AdsManager::OnInterstitialDisplayedEvent));
    unregister_.push_back(Hook(i.OnAdClickedEvent, this, &AdsManager::OnInterstitialClickedEvent));
    unregister_.push_back(Hook(i.OnAdHiddenEvent, this, &AdsManager::OnInterstitialHiddenEvent));
    unregister_.push_back(Hook(i.OnAdDisplayFailedEvent, this, &AdsManager::OnInterstitialAdFailedToDisplayEvent));
    LoadInterstitial();
    if (isRewardedUsed) {
        auto& r = n.Rewarded;
        unregister_.push_back(Hook(r.OnAdLoadedEvent, this, &AdsManager::OnRewardedAdLoadedEvent));
        unregister_.push_back(Hook(r.OnAdLoadFailedEvent, this, &AdsManager::OnRewardedAdLoadFailedEvent));
        unregister_.push_back(Hook(r.OnAdDisplayedEvent, this, &AdsManager::OnRewardedAdDisplayedEvent));
        unregister_.push_back(Hook(r.OnAdClickedEvent, this, &AdsManager::OnRewardedAdClickedEvent));
        unregister_.push_back(Hook(r.OnAdRevenuePaidEvent, this, &AdsManager::OnRewardedAdRevenuePaidEvent));
        unregister_.push_back(Hook(r.OnAdHiddenEvent, this, &AdsManager::OnRewardedAdHiddenEvent));
        unregister_.push_back(Hook(r.OnAdDisplayFailedEvent, this, &AdsManager::OnRewardedAdFailedToDisplayEvent));
        unregister_.push_back(Hook(r.OnAdReceivedRewardEvent, this, &AdsManager::OnRewardedAdReceivedRewardEvent));
        LoadRewardedAd();
    }
    n.CreateBanner(bannerUnitId, bannerPosition);
}

void AdsManager::LoadInterstitial() {
    if (network_) network_->LoadInterstitial(interstitialUnitId);
}

void AdsManager::LoadRewardedAd() {
    if (isRewardedUsed && network_) network_->LoadRewardedAd(rewardedUnitId);
}

// Applies none of the game's own rules; the grace and the limit between levels are enforced in
// AskForInterstitial. The cap is queried here only to pick the log text, and a null network_ ends
// in the last branch.
void AdsManager::ShowInterstitial() {
    // A trace for developers (stderr): which requests found an ad ready and which were dropped.
    if (network_ && network_->IsInterstitialReady(interstitialUnitId)) {
        log().Diagf("ads: interstitial asked for: one is ready ('{}')", interstitialUnitId);
        network_->ShowInterstitial(interstitialUnitId);
    } else if (network_ && network_->InterstitialCapped()) {
        log().Diag("ads: interstitial asked for: held back by the frequency cap");
    } else {
        log().Diag("ads: interstitial asked for: none is loaded");
    }
}

bool AdsManager::isRewardedAvailable() {
    return isRewardedUsed && network_ && network_->IsRewardedAdReady(rewardedUnitId);
}

void AdsManager::ShowRewarded() {
    if (!isRewardedUsed) return;
    if (isRewardedAvailable()) {
        log().Diagf("ads: rewarded ad asked for: one is ready ('{}')", rewardedUnitId);
        network_->ShowRewardedAd(rewardedUnitId);
    } else {
        log().Diag("ads: rewarded ad asked for: none is loaded");
    }
}

void AdsManager::ShowBanner() {
    if (network_) network_->ShowBanner(bannerUnitId);
}

void AdsManager::HideBanner() {
    if (network_) network_->HideBanner(bannerUnitId);
}

void AdsManager::RateUs() {
    const AdsConfig& c = network_ ? network_->config() : AdsConfig::Of(world());
    // The package identifier is appended as it is, so appDetails has to end exactly where the
    // identifier belongs.
    ExternalLink::Open(c.appDetails + ExternalLink::PackageIdentifier(), log());
}

void AdsManager::MoreFun() { ExternalLink::Open(moreFun, log()); }

void AdsManager::ShowSplashAd() {
    // Only at a launch after the grace: completing level 2 does not bring one up on the way back.
    if (network_ && graceOverAtLaunch_) network_->ShowSplashAd();
}

// With graceLevels at 2, a new player has level 1 open and completing it opens 2, both within the
// grace; completing level 2 opens 3, and 3 <= 2 is false, so the grace ends. With 0 there is no
// grace at all, as the stored level defaults to 1.
bool AdsManager::InGrace() {
    // The stored highest open level (the preferences write it through): completing level n opens n + 1.
    const int open = services().settings().GetInt("levelUnlock", 1);
    const int grace = network_ ? network_->config().graceLevels : AdsConfig::Of(world()).graceLevels;
    return open <= grace;
}

bool AdsManager::AskForInterstitial(Moment moment) {
    // Checked before the results panel, so a request made during the grace is dropped and never
    // becomes owed.
    if (InGrace()) {
        log().Diag("ads: interstitial asked for: not yet, the first levels are played without ads");
        return false;
    }
    if (resultsUp_) {
        log().Diag("ads: interstitial asked for: waits until the player leaves the results");
        owed_ = true;
        return false;
    }
    // A request marked InLevel still counts as between levels when no level is running, and so
    // falls under the same limit.
    const bool between = moment == Moment::BetweenLevels || !inLevel_;
    if (between && shownBetweenLevels_) {
        log().Diag("ads: interstitial asked for: one was shown since the last level");
        return false;
    }
    // ShowInterstitial returns nothing, so success is read from the network's count: 4 before and
    // 5 after means an ad came up. Only a success uses up the gap; after a dropped request the
    // next one may try again.
    const int before = network_ ? network_->shown("INTER") : 0;
    ShowInterstitial();
    const bool shown = network_ && network_->shown("INTER") > before;
    if (shown && between) shownBetweenLevels_ = true;
    return shown;
}

// Starts a new round: an ad still owed is dropped instead of appearing over the level, and the
// next gap gets its own allowance.
void AdsManager::LevelStarted() {
    inLevel_ = true;
    resultsUp_ = false;
    owed_ = false;
    shownBetweenLevels_ = false;
}

void AdsManager::ResultsShown() {
    inLevel_ = false;
    resultsUp_ = true;
}

bool AdsManager::LevelLeft() {
    inLevel_ = false;
    resultsUp_ = false;
    // resultsUp_ is already false here, otherwise AskForInterstitial would postpone the request
    // again. The debt is cleared before the attempt, so it gets one try and lapses if no ad is
    // ready.
    if (!std::exchange(owed_, false)) return false;
    return AskForInterstitial(Moment::BetweenLevels);
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {}
// A failed load is retried after a delay, as often as it fails, whereas a closed ad or a display
// failure reloads at once.
void AdsManager::OnInterstitialLoadFailedEvent(const std::string&, const AdError&) { Invoke("LoadInterstitial", 3); }
void AdsManager::OnInterstitialAdFailedToDisplayEvent(const std::string&, const AdError&, const AdInfo&) { LoadInterstitial(); }
void AdsManager::OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) {}
void AdsManager::OnInterstitialClickedEvent(const std::string&, const AdInfo&) {}
void AdsManager::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) { LoadInterstitial(); }
void AdsManager::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {}
void AdsManager::OnRewardedAdLoadFailedEvent(const std::string&, const AdError&) { Invoke("LoadRewardedAd", 3); }
void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdError&, const AdInfo&) { LoadRewardedAd(); }
void AdsManager::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {}
void AdsManager::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {}
void AdsManager::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) { LoadRewardedAd(); }
void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
    OnRewardedVideoCompleted.Raise();
}
void AdsManager::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo&) {}

// The load-failed handlers pass "LoadInterstitial" and "LoadRewardedAd" to Invoke as strings, so a
// rename has to change both places.
void AdsManager::Describe(TypeBuilder<AdsManager>& t) {
    t.Field("sdkKey", &AdsManager::sdkKey);
    t.Field("moreFun", &AdsManager::moreFun);
    t.Field("bannerPosition", &AdsManager::bannerPosition,
            {{"TopLeft", 0}, {"TopCenter", 1}, {"TopRight", 2}, {"Centered", 3}, {"CenterLeft", 4},
             {"CenterRight", 5}, {"BottomLeft", 6}, {"BottomCenter", 7}, {"BottomRight", 8}});
    t.Field("bannerUnitId", &AdsManager::bannerUnitId);
    t.Field("interstitialUnitId", &AdsManager::interstitialUnitId);
    t.Field("isRewardedUsed", &AdsManager::isRewardedUsed);
    t.Field("rewardedUnitId", &AdsManager::rewardedUnitId);
    t.Field("secondNetworkAppId", &AdsManager::secondNetworkAppId);
    t.Method("Initialiaze", &AdsManager::Initialiaze);
    t.Method("LoadInterstitial", &AdsManager::LoadInterstitial);
    t.Method("LoadRewardedAd", &AdsManager::LoadRewardedAd);
    t.Method("ShowInterstitial", &AdsManager::ShowInterstitial);
    t.Method("ShowRewarded", &AdsManager::ShowRewarded);
    t.Method("ShowBanner", &AdsManager::ShowBanner);
    t.Method("HideBanner", &AdsManager::HideBanner);
    t.Method("RateUs", &AdsManager::RateUs);
    t.Method("MoreFun", &AdsManager::MoreFun);
    t.Method("ShowSplashAd", &AdsManager::ShowSplashAd);
}

}  // namespace ws
