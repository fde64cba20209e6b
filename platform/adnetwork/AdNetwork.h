#pragma once
// The ad networks, as a platform service of our own.
//
// The mediation network serves interstitial (full-screen), rewarded (full-screen, grants a reward)
// and banner ads by ad unit id. A load takes `loadSeconds` of real time and fails with the chance
// `failChance`, drawn from an RNG seeded with `seed`, so a run is reproducible. A full-screen ad covers
// the screen until the player closes it; its close button is enabled `closeAfterSeconds` after it
// appears. Every event is delivered on the main thread at the start of a frame, never inside the call
// that caused it. The banner sits at one of nine positions.
//
// The splash network shows one splash ad per run. It needs an application id, read through the
// source given with SetSplashAppIdSource when it first starts (at the first splash request); without
// one it reports an initialisation error and never starts.
//
// Frequency cap: interstitials are held back for `interstitialIntervalSeconds` after one closes,
// counted in real time spent playing or in menus (time while a full-screen ad is up does not count),
// and for `quietAfterSplashSeconds` of real time after the splash ad closes (and while it is up). An
// interstitial inside the cap is not ready (IsInterstitialReady is false and a show fails as "not
// ready"); the loaded ad waits for the cap to pass. The interval defaults to 60 s, the quiet time to
// 0. The ad test screen lifts the cap while it is open.
//
// Report: every ad that comes on screen (splash, interstitial, rewarded, banner) is recorded with the
// scene that was current when it opened and the times it opened and closed on the world's unscaled
// clock; Report() gives one line for each ("ad: interstitial in LoadingScene from 31.50 s to 37.02 s").
//
// Presentation: while a full-screen or splash ad is up, a node "AdOverlay" (kept across scene loads)
// holds its canvas with a "Close" button; the banner is the node "AdBanner". Scripted input can click
// "AdOverlay/Close" like any button.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Signal.h"
#include "platform/core/World.h"

namespace ws {

// In the order the mediation network numbers them.
enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };
const char* BannerPositionName(BannerPosition p);

struct AdInfo {
    std::string adUnitId;
    std::string adFormat;  // "INTER", "REWARDED", "BANNER"
    std::string networkName;
    double revenue = 0;
};
struct AdError {
    int code = 0;
    std::string message;
};
struct AdReward {
    std::string label;
    int amount = 0;
};

// Error codes the network reports.
namespace AdErrorCode {
constexpr int NoFill = 204;           // the load drew a failure
constexpr int NotInitialised = -1;    // no SDK key, or Initialize was not called
constexpr int InvalidUnit = -5;       // empty ad unit id
constexpr int AlreadyShowing = -23;   // another full-screen ad is on screen
constexpr int NotReady = -24;         // shown while nothing was loaded
}  // namespace AdErrorCode

// The network's events: handlers by id, or tied to the life of a subscriber (platform/core/Signal.h).
template <class... A>
using AdEvent = Signal<A...>;

struct FullscreenAdEvents {
    AdEvent<std::string, AdInfo> OnAdLoadedEvent;
    AdEvent<std::string, AdError> OnAdLoadFailedEvent;
    AdEvent<std::string, AdInfo> OnAdDisplayedEvent;
    AdEvent<std::string, AdInfo> OnAdClickedEvent;
    AdEvent<std::string, AdInfo> OnAdHiddenEvent;
    AdEvent<std::string, AdError, AdInfo> OnAdDisplayFailedEvent;
    AdEvent<std::string, AdInfo> OnAdRevenuePaidEvent;
    AdEvent<std::string, AdReward, AdInfo> OnAdReceivedRewardEvent;  // rewarded ads only
};

// Settings of the ad networks and the game's outside links, read from config/ads.json under the
// content root:
//   {"sdkKey": "...", "bannerUnitId": "...", "interstitialUnitId": "...", "rewardedUnitId": "...",
//    "secondNetworkAppId": "...", "privacyPolicy": "https://.../Privacy.html", "moreGames": "https://...",
//    "appDetails": "https://.../store/apps/details?id=", "graceLevels": 2,
//    "network": {"loadSeconds": 1.5, "failChance": 0.2, "seed": 1, "closeAfterSeconds": 5,
//                "splashSeconds": 3, "rewardLabel": "coins", "rewardAmount": 10,
//                "interstitialIntervalSeconds": 60, "quietAfterSplashSeconds": 30}}
// Every key is optional; an AdsManager whose scene leaves a setting empty takes it from here.
struct AdsConfig {
    std::string sdkKey;
    std::string bannerUnitId, interstitialUnitId, rewardedUnitId;
    std::string secondNetworkAppId;
    std::string privacyPolicy;  // the maker's privacy-policy page
    std::string moreGames;      // the more-games link
    std::string appDetails;     // the store's app-details link, ending in "?id="
    // How the networks behave.
    float loadSeconds = 1.5f;
    float failChance = 0;
    unsigned seed = 1;
    float closeAfterSeconds = 5;
    float splashSeconds = 3;
    AdReward reward{"reward", 1};
    float interstitialIntervalSeconds = 60;  // after an interstitial closes, not counting ad time
    float quietAfterSplashSeconds = 0;       // after the splash ad closes
    // The game's rule (AdsManager): no splash ad and no interstitial until the player has completed
    // this many levels.
    int graceLevels = 2;

    // Reads a config file; every problem (unreadable file, bad JSON, unknown key, wrong type) is a
    // diagnostic to `log` naming the file and the key, and leaves that value at its default.
    static AdsConfig Load(const std::filesystem::path& file, Log& log);
    // The world's config: config/ads.json under its content root, read once per root.
    static const AdsConfig& Of(World& world);
};

class AdNetwork : public FrameHook {
public:
    AdNetwork(World& world, AdsConfig config);
    ~AdNetwork() override;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Creates a network for the world, registered as its service and frame hook.
    static std::unique_ptr<AdNetwork> Install(World& world, AdsConfig config);
    // As above, with the world's config (AdsConfig::Of).
    static std::unique_ptr<AdNetwork> Install(World& world);

    const AdsConfig& config() const { return config_; }

    // ---- the mediation network ----
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    AdEvent<> OnSdkInitializedEvent;

    FullscreenAdEvents Interstitial;
    FullscreenAdEvents Rewarded;

    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {}, const std::string& customData = {});
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {}, const std::string& customData = {});

    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    bool BannerVisible(const std::string& adUnitId) const;
    BannerPosition BannerPositionOf(const std::string& adUnitId) const;

    // ---- frequency cap ----
    // True while an interstitial would be held back by the cap.
    bool InterstitialCapped() const;
    // The ad test screen shows ads on demand: the cap does not apply while it is lifted.
    void SetFrequencyCapLifted(bool lifted) { capLifted_ = lifted; }

    // ---- the full-screen ad on screen ----
    bool FullscreenShowing() const { return showing_.active; }
    std::string FullscreenUnit() const { return showing_.unit; }
    bool CloseEnabled() const;
    // The player pressed close: refused (false) until the close button is enabled.
    bool CloseFullscreen();
    // The player tapped the ad itself.
    void ClickFullscreen();

    // ---- the splash network ----
    void SetSplashAppIdSource(std::function<std::string()> source) { splashAppIdSource_ = std::move(source); }
    // Shows the splash ad the first time it is asked (and the network could start); ignored after.
    void ShowSplashAd();
    bool SplashShown() const { return splashShown_; }
    bool SplashStarted() const { return splashState_ == SplashState::Started; }

    // ---- FrameHook ----
    void BeginFrame(World& w) override;

    // Counts for inspection: show requests made and shown, per format ("INTER", "REWARDED").
    int showRequests(const std::string& format) const;
    int shown(const std::string& format) const;

    // Every ad that came on screen, in the order they opened; one still up ends at the clock's now.
    struct Appearance {
        std::string format;  // "splash", "interstitial", "rewarded", "banner"
        std::string scene;   // the current scene when it opened
        double from = 0, to = -1;  // the world's unscaled time; -1: still up
    };
    const std::vector<Appearance>& appearances() const { return appearances_; }
    // One line for each: "ad: FORMAT in SCENE from T0 s to T1 s" (two decimals).
    std::vector<std::string> Report() const;

private:
    enum class State { None, Loading, Ready };
    struct Slot {
        State state = State::None;
        double readyAt = 0;
        std::string format;
    };
    struct Showing {
        bool active = false;
        bool splash = false;
        std::string unit, format;
        double shownAt = 0, closeAt = 0;
    };
    struct Banner {
        BannerPosition position = BannerPosition::TopLeft;
        bool visible = false;
    };
    enum class SplashState { NotStarted, Started, Failed };

    void Load(const std::string& unit, const char* format);
    void Show(const std::string& unit, const char* format);
    FullscreenAdEvents& EventsFor(const std::string& format) { return format == "REWARDED" ? Rewarded : Interstitial; }
    AdInfo Info(const std::string& unit, const std::string& format) const;
    void Post(std::function<void()> event) { pending_.push_back(std::move(event)); }
    void BuildOverlay(const std::string& title);
    void RemoveOverlay();
    void UpdateOverlay();
    void UpdateBannerNode();

    World& world_;
    AdsConfig config_;
    std::mt19937 rng_;
    double now_ = 0;  // real seconds since the network started
    std::string sdkKey_;
    bool initialized_ = false;
    std::map<std::string, Slot> slots_;  // by format + unit
    std::map<std::string, Banner> banners_;
    Showing showing_;
    std::vector<std::function<void()>> pending_;
    std::function<std::string()> splashAppIdSource_;
    SplashState splashState_ = SplashState::NotStarted;
    bool splashShown_ = false;
    void Opened(const std::string& format);
    void Closed(const std::string& format);

    double interstitialClosedAt_ = -1e9, splashClosedAt_ = -1e9;
    double adFree_ = 0;  // real seconds since the network started with no full-screen ad up
    std::vector<Appearance> appearances_;
    bool capLifted_ = false;
    std::map<std::string, int> requests_, shown_;
    Ref<SceneNode> overlay_, closeButton_, banner_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);  // overlay buttons check it
};

}  // namespace ws
