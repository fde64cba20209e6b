// The ad network: our own layer that behaves like a real one, with no network.
//   config ........................... the ads config file, read once per world
//   the network ...................... loading, showing and closing ads; rewards; timings
//   presentation ..................... the ad drawn on the canvas
#include "platform/adnetwork/AdNetwork.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiModal.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace ws {

namespace fs = std::filesystem;
using nlohmann::json;

// The enum's value is the index into the table, so the names, the bound of 9 and the anchors in
// UpdateBannerNode must change together. Value 7 gives BottomCenter; 9 or a negative value gives
// "?".
const char* BannerPositionName(BannerPosition p) {
    static const char* names[] = {"TopLeft", "TopCenter", "TopRight", "Centered", "CenterLeft", "CenterRight",
                                  "BottomLeft", "BottomCenter", "BottomRight"};
    int i = static_cast<int>(p);
    return i >= 0 && i < 9 ? names[i] : "?";
}

// ---------------------------------------------------------------- config

namespace {

// Reads typed values out of a parsed object for AdsConfig::Load. An absent key leaves the target
// untouched in silence; a wrong type or range also leaves it untouched but is logged, so the
// defaults survive a partly wrong file. It holds references, so it must not outlive the path and
// log it was built from.
struct ConfigReader {
    const fs::path& file;
    Log& log;
    void Problem(const std::string& where, const std::string& what) const {
        log.Diagf("ads config {}: {}: {}; the default is kept", file.string(), where, what);
    }
    void String(const json& obj, const char* key, std::string& out, const std::string& where) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_string()) return Problem(where + key, "expected a string");
        out = it->get<std::string>();
    }
    void Number(const json& obj, const char* key, float& out, float lo, float hi, const std::string& where) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_number()) return Problem(where + key, "expected a number");
        double v = it->get<double>();
        // Both bounds are accepted, and the negated form also turns away a NaN, which fails both
        // comparisons.
        if (!(v >= lo && v <= hi)) return Problem(where + key, fmt::format("expected a number from {} to {}", lo, hi));
        out = static_cast<float>(v);
    }
    void Unsigned(const json& obj, const char* key, unsigned& out, const std::string& where) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        // A value written as 3.0 is a float to the parser and is refused, as is 4294967296, one
        // above the largest 32-bit value. The checks run on long long so that the cast below
        // cannot lose bits.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 0xffffffffLL)
            return Problem(where + key, "expected a whole number from 0 to 4294967295");
        out = static_cast<unsigned>(it->get<long long>());
    }
    void Count(const json& obj, const char* key, int& out, const std::string& where) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1000)
            return Problem(where + key, "expected a whole number from 0 to 1000");
        out = it->get<int>();
    }
    void Int(const json& obj, const char* key, int& out, const std::string& where) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_number_integer()) return Problem(where + key, "expected a whole number");
        out = it->get<int>();
    }
    // Compares against the list the caller gives and logs strangers without rejecting the file. A
    // key added to Load must join that list too, or it is read and still reported as unknown.
    void Unknown(const json& obj, std::initializer_list<const char*> known, const std::string& where) const {
        for (auto& [k, v] : obj.items()) {
            bool ok = false;
            for (const char* n : known) ok = ok || k == n;
            if (!ok) Problem(where + k, "unknown key");
        }
    }
};

// The world's config and the content root it was read from.
struct LoadedConfig {
    fs::path root;
    AdsConfig config;
};

}  // namespace

// Falls back instead of failing: an unreadable file, or one that is not a JSON object, returns the
// defaults with one log line, and a bad value inside a good file costs just that value.
AdsConfig AdsConfig::Load(const fs::path& file, Log& log) {
    AdsConfig c;
    std::ifstream in(file);
    if (!in) {
        log.Diagf("ads config {}: cannot be read; ads and outside links are off", file.string());
        return c;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log.Diagf("ads config {}: not a JSON object; ads and outside links are off", file.string());
        return c;
    }
    ConfigReader r{file, log};
    r.Unknown(j, {"sdkKey", "bannerUnitId", "interstitialUnitId", "rewardedUnitId", "secondNetworkAppId",
                  "privacyPolicy", "moreGames", "appDetails", "graceLevels", "network"}, "");
    r.String(j, "sdkKey", c.sdkKey, "");
    r.String(j, "bannerUnitId", c.bannerUnitId, "");
    r.String(j, "interstitialUnitId", c.interstitialUnitId, "");
    r.String(j, "rewardedUnitId", c.rewardedUnitId, "");
    r.String(j, "secondNetworkAppId", c.secondNetworkAppId, "");
    r.String(j, "privacyPolicy", c.privacyPolicy, "");
    r.String(j, "moreGames", c.moreGames, "");
    r.String(j, "appDetails", c.appDetails, "");
    r.Count(j, "graceLevels", c.graceLevels, "");
    if (auto it = j.find("network"); it != j.end()) {
        if (!it->is_object()) {
            r.Problem("network", "expected an object");
        } else {
            const json& n = *it;
            r.Unknown(n, {"loadSeconds", "failChance", "seed", "closeAfterSeconds", "splashSeconds", "rewardLabel",
                          "rewardAmount", "interstitialIntervalSeconds", "quietAfterSplashSeconds"}, "network.");
            r.Number(n, "loadSeconds", c.loadSeconds, 0, 3600, "network.");
            r.Number(n, "failChance", c.failChance, 0, 1, "network.");
            r.Unsigned(n, "seed", c.seed, "network.");
            r.Number(n, "closeAfterSeconds", c.closeAfterSeconds, 0, 3600, "network.");
            r.Number(n, "splashSeconds", c.splashSeconds, 0, 3600, "network.");
            r.String(n, "rewardLabel", c.reward.label, "network.");
            r.Int(n, "rewardAmount", c.reward.amount, "network.");
            r.Number(n, "interstitialIntervalSeconds", c.interstitialIntervalSeconds, 0, 86400, "network.");
            r.Number(n, "quietAfterSplashSeconds", c.quietAfterSplashSeconds, 0, 86400, "network.");
        }
    }
    return c;
}

// When the root differs, the new values are assigned into the same shared object, so a reference
// obtained earlier stays valid and shows the new contents. An installed AdNetwork keeps the copy
// it was given.
const AdsConfig& AdsConfig::Of(World& world) {
    const fs::path& root = world.services().contentRoot();
    auto read = [&] { return std::make_shared<LoadedConfig>(LoadedConfig{root, Load(root / "config" / "ads.json", world.services().log())}); };
    LoadedConfig& c = world.services().Get<LoadedConfig>(read);
    if (c.root != root) c = *read();  // the content root was changed since
    return c.config;
}

// ---------------------------------------------------------------- the network

AdNetwork::AdNetwork(World& world, AdsConfig config) : world_(world), config_(std::move(config)), rng_(config_.seed) {}

// The service is cleared only while it still points here, since a network installed later may have
// taken the place.
AdNetwork::~AdNetwork() {
    world_.RemoveHook(this);
    if (world_.Service<AdNetwork>() == this) world_.SetService<AdNetwork>(nullptr);
}

// The caller owns the network, while the world holds bare pointers to it as hook and service. The
// destructor takes both back, so the world has to be alive when the network is destroyed.
std::unique_ptr<AdNetwork> AdNetwork::Install(World& world, AdsConfig config) {
    auto n = std::make_unique<AdNetwork>(world, std::move(config));
    world.AddHook(n.get());
    world.SetService<AdNetwork>(n.get());
    return n;
}

std::unique_ptr<AdNetwork> AdNetwork::Install(World& world) { return Install(world, AdsConfig::Of(world)); }

AdInfo AdNetwork::Info(const std::string& unit, const std::string& format) const {
    return AdInfo{unit, format, "worksite-house", format == "REWARDED" ? 0.02 : 0.01};
}

// Repeated calls do nothing once it has succeeded. Without a key the network stays uninitialised,
// so a later call with a key can still succeed. The event is posted and reaches its listeners in
// BeginFrame, not inside this call.
void AdNetwork::InitializeSdk() {
    if (initialized_) return;
    if (sdkKey_.empty()) {
        world_.services().log().Diag("ad network: no SDK key was given; ads cannot load");
        return;
    }
    initialized_ = true;
    Post([this] { OnSdkInitializedEvent.Raise(); });
}

// Starts a load by marking the slot; BeginFrame finishes it once readyAt has passed. Refusals are
// posted as load-failed events, so a caller hears of them later and not from inside its own call.
void AdNetwork::Load(const std::string& unit, const char* format) {
    FullscreenAdEvents& ev = EventsFor(format);
    auto fail = [&](int code, std::string msg) {
        Post([&ev, unit, code, msg] { ev.OnAdLoadFailedEvent.Raise(unit, AdError{code, msg}); });
    };
    if (!initialized_) return fail(AdErrorCode::NotInitialised, "the SDK is not initialised");
    if (unit.empty()) return fail(AdErrorCode::InvalidUnit, "empty ad unit id");
    // The format is part of the key, so one unit id used for both formats has two separate slots.
    Slot& s = slots_[std::string(format) + ":" + unit];
    if (s.state != State::None) return;  // already loading or loaded: one ad per unit
    s.state = State::Loading;
    s.format = format;
    s.readyAt = now_ + config_.loadSeconds;
}

void AdNetwork::LoadInterstitial(const std::string& unit) { Load(unit, "INTER"); }
void AdNetwork::LoadRewardedAd(const std::string& unit) { Load(unit, "REWARDED"); }

// Tells whether interstitials are held back, using two clocks. The interval since the last one
// runs on adFree_, which stands still while a full-screen ad is up: closed at 50 with an interval
// of 30, the next is allowed at 80, however long a rewarded ad ran in between. The quiet time
// after a splash runs on now_, and a splash still on screen counts too, as its closing time is not
// yet recorded. The 1e-6 absorbs rounding from summed frame times.
bool AdNetwork::InterstitialCapped() const {
    if (capLifted_) return false;
    return adFree_ + 1e-6 < interstitialClosedAt_ + config_.interstitialIntervalSeconds ||
           now_ + 1e-6 < splashClosedAt_ + config_.quietAfterSplashSeconds ||
           (config_.quietAfterSplashSeconds > 0 && showing_.active && showing_.splash);
}

bool AdNetwork::IsInterstitialReady(const std::string& unit) const {
    if (InterstitialCapped()) return false;
    auto it = slots_.find("INTER:" + unit);
    return it != slots_.end() && it->second.state == State::Ready;
}

bool AdNetwork::IsRewardedAdReady(const std::string& unit) const {
    auto it = slots_.find("REWARDED:" + unit);
    return it != slots_.end() && it->second.state == State::Ready;
}

// Counts the request before the checks, so refused shows are included in showRequests. The outcome
// is posted as events: display-failed on a refusal, displayed and then revenue on success.
void AdNetwork::Show(const std::string& unit, const char* format) {
    ++requests_[format];
    FullscreenAdEvents& ev = EventsFor(format);
    AdInfo info = Info(unit, format);
    Slot& s = slots_[std::string(format) + ":" + unit];
    // A capped request gets the same NotReady error as a missing ad, but a loaded ad stays in its
    // slot for a later try.
    const bool capped = format == std::string("INTER") && InterstitialCapped();
    if (s.state != State::Ready || capped) {
        Post([&ev, unit, info] {
            ev.OnAdDisplayFailedEvent.Raise(unit, AdError{AdErrorCode::NotReady, "no ad is loaded"}, info);
        });
        return;
    }
    // Refusing here, before the slot is emptied, keeps the loaded ad for later.
    if (showing_.active) {
        Post([&ev, unit, info] {
            ev.OnAdDisplayFailedEvent.Raise(unit, AdError{AdErrorCode::AlreadyShowing, "another ad is on screen"}, info);
        });
        return;
    }
    s.state = State::None;  // the loaded ad is used up
    ++shown_[format];
    showing_ = Showing{true, false, unit, format, now_, now_ + config_.closeAfterSeconds};
    Opened(format);
    BuildOverlay(std::string(format == std::string("REWARDED") ? "Rewarded ad" : "Advertisement"));
    Post([&ev, unit, info] {
        ev.OnAdDisplayedEvent.Raise(unit, info);
        ev.OnAdRevenuePaidEvent.Raise(unit, info);
    });
}

void AdNetwork::ShowInterstitial(const std::string& unit, const std::string&, const std::string&) { Show(unit, "INTER"); }
void AdNetwork::ShowRewardedAd(const std::string& unit, const std::string&, const std::string&) { Show(unit, "REWARDED"); }

bool AdNetwork::CloseEnabled() const { return showing_.active && now_ + 1e-6 >= showing_.closeAt; }

// Ends whichever ad is on screen, called by the close button or by BeginFrame for a splash, and
// refuses until closeAt is reached. The state is copied before it is cleared, since the steps
// below still need the old unit and format.
bool AdNetwork::CloseFullscreen() {
    if (!CloseEnabled()) return false;
    Showing s = showing_;
    showing_ = Showing{};
    RemoveOverlay();
    Closed(s.format);
    // A splash starts the quiet time and leaves without an event; the interstitial interval is
    // untouched.
    if (s.splash) {
        splashClosedAt_ = now_;
        return true;
    }
    // Taken from adFree_, the clock InterstitialCapped compares it with. A rewarded ad does not
    // restart the interval.
    if (s.format == "INTER") interstitialClosedAt_ = adFree_;
    FullscreenAdEvents& ev = EventsFor(s.format);
    AdInfo info = Info(s.unit, s.format);
    AdReward reward = config_.reward;
    const bool rewarded = s.format == "REWARDED";
    Post([&ev, s, info, reward, rewarded] {
        // The reward goes out before the hidden event, so a listener on hidden can already know
        // whether it was earned.
        if (rewarded) ev.OnAdReceivedRewardEvent.Raise(s.unit, reward, info);
        ev.OnAdHiddenEvent.Raise(s.unit, info);
    });
    return true;
}

// A click on the ad's body is reported but does not close it; clicks on a splash are dropped.
void AdNetwork::ClickFullscreen() {
    if (!showing_.active || showing_.splash) return;
    FullscreenAdEvents& ev = EventsFor(showing_.format);
    AdInfo info = Info(showing_.unit, showing_.format);
    std::string unit = showing_.unit;
    Post([&ev, unit, info] { ev.OnAdClickedEvent.Raise(unit, info); });
}

void AdNetwork::CreateBanner(const std::string& unit, BannerPosition position) {
    if (unit.empty()) {
        world_.services().log().Diag("ad network: banner not created: empty ad unit id");
        return;
    }
    banners_[unit].position = position;
}

void AdNetwork::ShowBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    if (it == banners_.end()) return;
    // Recorded on the change from hidden to visible, so showing a visible banner again does not
    // open a second appearance.
    if (!it->second.visible) Opened("BANNER");
    it->second.visible = true;
    UpdateBannerNode();
}

void AdNetwork::HideBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    if (it == banners_.end()) return;
    if (it->second.visible) Closed("BANNER");
    it->second.visible = false;
    UpdateBannerNode();
}

bool AdNetwork::BannerVisible(const std::string& unit) const {
    auto it = banners_.find(unit);
    return it != banners_.end() && it->second.visible;
}

BannerPosition AdNetwork::BannerPositionOf(const std::string& unit) const {
    auto it = banners_.find(unit);
    return it == banners_.end() ? BannerPosition::TopLeft : it->second.position;
}

// Shows the splash ad at most once. The first call asks for the application id, and an empty one
// switches splash ads off. If another ad is up, the call returns with splashShown_ still false, so
// a later call tries again without repeating the start.
void AdNetwork::ShowSplashAd() {
    if (splashState_ == SplashState::Failed || splashShown_) return;
    if (splashState_ == SplashState::NotStarted) {
        std::string appId = splashAppIdSource_ ? splashAppIdSource_() : std::string();
        if (appId.empty()) {
            splashState_ = SplashState::Failed;
            world_.services().log().Diag("splash ad network: initialisation error: no application id; splash ads are off for this run");
            return;
        }
        splashState_ = SplashState::Started;
    }
    if (showing_.active) return;  // a full-screen ad is up; ask again later
    splashShown_ = true;
    showing_ = Showing{true, true, {}, "SPLASH", now_, now_ + config_.splashSeconds};
    Opened("SPLASH");
    world_.services().log().Diag("splash ad network: showing the splash ad");
    BuildOverlay("Splash ad");
}

int AdNetwork::showRequests(const std::string& format) const {
    auto it = requests_.find(format);
    return it == requests_.end() ? 0 : it->second;
}

int AdNetwork::shown(const std::string& format) const {
    auto it = shown_.find(format);
    return it == shown_.end() ? 0 : it->second;
}

namespace {
const char* ReportName(const std::string& format) {
    if (format == "INTER") return "interstitial";
    if (format == "REWARDED") return "rewarded";
    if (format == "SPLASH") return "splash";
    return "banner";
}
}  // namespace

// Starts a record for Report. The -1 marks it as open until Closed writes the end time.
void AdNetwork::Opened(const std::string& format) {
    appearances_.push_back(Appearance{ReportName(format), world_.currentScene(), world_.time().unscaledTime, -1});
}

// Searches from the newest record for an open one of this kind, because a banner can stay open
// while full-screen ads come and go. Finding none changes nothing.
void AdNetwork::Closed(const std::string& format) {
    const std::string name = ReportName(format);
    for (auto it = appearances_.rbegin(); it != appearances_.rend(); ++it)
        if (it->format == name && it->to < 0) {
            it->to = world_.time().unscaledTime;
            return;
        }
}

std::vector<std::string> AdNetwork::Report() const {
    std::vector<std::string> lines;
    for (const Appearance& a : appearances_)
        lines.push_back(fmt::format("ad: {} in {} from {:.2f} s to {:.2f} s", a.format, a.scene.empty() ? "(none)" : a.scene,
                                    a.from, a.to < 0 ? world_.time().unscaledTime : a.to));
    return lines;
}

// Moves the network forward one frame: clocks, finished loads, the splash's own closing, the
// overlay, then the posted events. Events come last so that what the earlier steps posted is
// delivered in this same frame and listeners find those steps done. Unscaled time keeps ads
// running while the game's time is slowed or paused.
void AdNetwork::BeginFrame(World& w) {
    now_ += w.time().unscaledDeltaTime;
    if (!showing_.active) adFree_ += w.time().unscaledDeltaTime;
    // Loads that finished: success or a drawn failure.
    for (auto& [key, s] : slots_) {
        if (s.state != State::Loading || now_ + 1e-6 < s.readyAt) continue;
        // Cuts at the first colon, which ends the format, so a unit id with colons survives:
        // INTER:a:b gives a:b.
        std::string unit = key.substr(key.find(':') + 1);
        FullscreenAdEvents& ev = EventsFor(s.format);
        std::uniform_real_distribution<double> roll(0.0, 1.0);
        // With a chance of 0 no number is drawn. The roll lies in [0, 1), so a chance of 1 fails
        // each load, and 0.25 fails on a roll of 0.1 and passes on 0.6. A failed slot returns to
        // None and can be loaded again.
        if (config_.failChance > 0 && roll(rng_) < config_.failChance) {
            s.state = State::None;
            Post([&ev, unit] { ev.OnAdLoadFailedEvent.Raise(unit, AdError{AdErrorCode::NoFill, "no fill"}); });
        } else {
            s.state = State::Ready;
            AdInfo info = Info(unit, s.format);
            Post([&ev, unit, info] { ev.OnAdLoadedEvent.Raise(unit, info); });
        }
    }
    // The splash ad closes by itself.
    if (showing_.active && showing_.splash && now_ + 1e-6 >= showing_.closeAt) CloseFullscreen();
    UpdateOverlay();
    // Deliver what happened since the last frame, in order; handlers may post more for the next frame.
    auto events = std::move(pending_);
    // A moved-from container has no guaranteed contents, so it is emptied explicitly before
    // handlers post into it.
    pending_.clear();
    for (auto& e : events) e();
}

// ---------------------------------------------------------------- presentation

namespace {
UiText& Label(SceneNode& n, std::string text, float size) {
    auto& t = n.AddComponent<UiText>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = Color{1, 1, 1, 1};
    return t;
}
UiRect& Rect(SceneNode& n, Vec3 anchor, Vec3 size, Vec3 offset = {}) {
    auto& r = n.AddComponent<UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.size = size;
    r.offset = offset;
    return r;
}
}  // namespace

// Draws the full-screen ad for Show and ShowSplashAd. showing_ must be set before the call, as the
// closing UpdateOverlay reads it for the countdown. The root is kept across scenes so that a scene
// change does not take the ad down while showing_ is still active.
void AdNetwork::BuildOverlay(const std::string& title) {
    RemoveOverlay();
    // Above every game canvas; the backdrop takes every touch while the ad is up.
    SceneNode& root = world_.CreateNode("AdOverlay");
    root.KeepAcrossScenes();
    root.AddComponent<UiCanvas>().sortOrder = 10000;
    overlay_ = root;

    SceneNode& ad = world_.CreateNode("Ad", &root);
    ad.AddComponent<UiImage>().color = Color{0.08f, 0.1f, 0.14f, 0.96f};
    ad.AddComponent<UiModal>();  // nothing of the game is drawn or touched under the ad
    auto& adButton = ad.AddComponent<UiButton>();
    // The listeners sit on nodes held by the world, which may outlive this network. The token lets
    // a late click do nothing instead of reaching a destroyed object.
    std::weak_ptr<char> alive = alive_;
    adButton.onClick.AddListener([this, alive] {
        if (!alive.expired()) ClickFullscreen();
    });
    Label(world_.CreateNode("Title", &ad), title, 56);

    SceneNode& close = world_.CreateNode("Close", &root);
    Rect(close, {1, 1, 0}, {96, 96, 0}, {-24, -24, 0});
    close.AddComponent<UiImage>().color = Color{0.25f, 0.25f, 0.3f, 1};
    auto& closeButton = close.AddComponent<UiButton>();
    closeButton.interactable = false;
    closeButton.onClick.AddListener([this, alive] {
        if (!alive.expired()) CloseFullscreen();
    });
    Label(world_.CreateNode("Label", &close), "", 36);
    closeButton_ = close;
    UpdateOverlay();
}

void AdNetwork::RemoveOverlay() {
    if (SceneNode* n = overlay_.get()) world_.Destroy(*n);
    overlay_ = nullptr;
    closeButton_ = nullptr;
}

void AdNetwork::UpdateOverlay() {
    SceneNode* close = closeButton_.get();
    if (!close || !showing_.active) return;
    const bool enabled = CloseEnabled();
    // A splash's button stays disabled even after closeAt, since BeginFrame does the closing.
    if (auto* b = close->GetComponent<UiButton>()) b->interactable = enabled && !showing_.splash;
    if (SceneNode* label = close->FindChild("Label"))
        if (auto* t = label->GetComponent<UiText>()) {
            // The splash ad closes by itself; a full-screen ad counts down to its close button.
            int left = static_cast<int>(std::ceil(showing_.closeAt - now_ - 1e-6));
            // The remaining time is rounded up: with closeAt 15, the label at 10.2 reads 5. The
            // small subtraction keeps a rounding error just above 3 from showing 4, and max keeps
            // the count from going negative.
            t->text = enabled ? "X" : std::to_string(std::max(left, 0));
        }
}

void AdNetwork::UpdateBannerNode() {
    const Banner* shown = nullptr;
    // One strip serves all banners; with several visible, the last in the map's order is the one
    // drawn.
    for (auto& [unit, b] : banners_)
        if (b.visible) shown = &b;
    if (!shown) {
        if (SceneNode* n = banner_.get()) world_.Destroy(*n);
        banner_ = nullptr;
        return;
    }
    // Built when a banner first becomes visible and reused until none is; calls in between just
    // rewrite its rectangle.
    if (!banner_) {
        SceneNode& root = world_.CreateNode("AdBanner");
        root.KeepAcrossScenes();
        root.AddComponent<UiCanvas>().sortOrder = 9999;
        SceneNode& strip = world_.CreateNode("Banner", &root);
        strip.AddComponent<UiRect>();
        strip.AddComponent<UiImage>().color = Color{0.95f, 0.75f, 0.1f, 1};
        Label(world_.CreateNode("Label", &strip), "Advertisement", 28).color = Color{0, 0, 0, 1};
        banner_ = root;
    }
    // Nine anchors, in the network's order.
    static const Vec3 anchors[] = {{0, 1, 0}, {0.5f, 1, 0}, {1, 1, 0}, {0.5f, 0.5f, 0}, {0, 0.5f, 0},
                                   {1, 0.5f, 0}, {0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}};
    SceneNode* strip = banner_->FindChild("Banner");
    if (!strip) return;
    auto* r = strip->GetComponent<UiRect>();
    // The clamp keeps an out-of-range value inside the table; 7 gives {0.5, 0, 0}, the bottom
    // centre.
    const Vec3 a = anchors[std::clamp(static_cast<int>(shown->position), 0, 8)];
    r->anchorMin = r->anchorMax = r->pivot = a;
    r->size = {640, 100, 0};
    r->offset = {};
}

}  // namespace ws
