#pragma once
// A headless world with its own settings directory and ad network, for the game-flow and ads tests.
#include <memory>

#include "ads/AdsManager.h"
#include "flow/Preferences.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/core/Engine.h"
#include "tests/TestUtil.h"

namespace wstest {

// Test ad settings: loads finish on the next frame and never fail unless asked; close at once; no
// grace and no interval between interstitials unless a test asks for them.
inline ws::AdsConfig TestAdsConfig() {
    ws::AdsConfig c;
    c.sdkKey = "test-sdk-key";
    c.bannerUnitId = "banner-unit";
    c.interstitialUnitId = "inter-unit";
    c.rewardedUnitId = "rewarded-unit";
    c.secondNetworkAppId = "splash-app";
    c.moreGames = "https://games.example/more";
    c.appDetails = "https://store.example/store/apps/details?id=";
    c.privacyPolicy = "https://maker.example/Privacy.html";
    c.loadSeconds = 0;
    c.closeAfterSeconds = 0;
    c.splashSeconds = 1;
    c.interstitialIntervalSeconds = 0;
    c.graceLevels = 0;
    return c;
}

struct FlowWorld {
    TempDir dir;
    ws::World w;
    std::unique_ptr<ws::AdNetwork> net;

    explicit FlowWorld(ws::AdsConfig cfg = TestAdsConfig()) {
        w.services().SetDataDirectory(dir.path());
        net = ws::AdNetwork::Install(w, std::move(cfg));
    }

    ws::Preferences& prefs() { return ws::Preferences::Instance(w); }
    // What a restarted game reads back from the store: a new world on the same data directory.
    ws::Preferences& ReadAgain() {
        restarted = std::make_unique<ws::World>();
        restarted->services().SetDataDirectory(dir.path());
        return ws::Preferences::Instance(*restarted);
    }
    std::unique_ptr<ws::World> restarted;
    // An AdsManager on its own node, started and with its first ads loaded.
    ws::AdsManager& Ads(bool rewarded = true) {
        w.BeginLoadBatch();  // fields are set before the manager hears of its creation
        auto& n = w.CreateNode("Ads");
        auto& a = n.AddComponent<ws::AdsManager>();
        a.isRewardedUsed = rewarded;
        w.EndLoadBatch();
        w.RunFrames(2, kFrame);
        return a;
    }
    // Closes the full-screen ad on screen (if any); one frame delivers its events (and starts the next
    // load), a second lets a zero-time load finish.
    void CloseAd() {
        net->CloseFullscreen();
        w.RunFrames(2, kFrame);
    }
    void Seconds(float s) { w.RunSeconds(s, kFrame); }
};

}  // namespace wstest
