// Outside links and the ads config file.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/adnetwork/AdNetwork.h"
#include "platform/core/Log.h"
#include "platform/links/ExternalLink.h"
#include "tests/TestUtil.h"

using namespace ws;

// Checks which addresses may be opened, how the ads settings are read from JSON, and how the
// simulated ad network reports its results. The config tests write small files into a temporary
// folder, load them, and compare both the resulting values and the diagnostics caught by a
// LogCapture attached to the same Log. The network tests install an AdNetwork in a World, set the
// key, initialise it, and then step frames by hand, because its events are delivered by frames and
// not by the calls themselves.
TEST(ExternalLink, OnlyPlainHttpAddressesAreOpened) {
    struct Case { const char* url; bool ok; };
    const Case cases[] = {
        {"https://maker.example/Privacy.html", true},
        {"http://store.example/store/apps/details?id=org.worksite.game", true},
        {"HTTPS://Maker.Example:8443/a#b", true},
        {"", false},
        {"ftp://maker.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://maker.example/a b", false},
        {"https://maker.example/$(rm -rf ~)", false},  // a space
        {"https://maker.example/\"; echo", false},
        {"https://maker.example/a\nb", false},
        {"https://ma ker.example/", false},
        {"https://maker.example:/x", false},
        {"https://maker.example:80x/", false},
        {"https://user@maker.example/", false},
        {"https://maker.example/caf\xc3\xa9", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ExternalLink::IsValid(c.url), c.ok) << c.url;
}

TEST(ExternalLink, HeadlessOpeningWritesTheAddressAsADiagnosticOnly) {
    Log out;
    LogCapture log{out};
    EXPECT_TRUE(ExternalLink::Open("https://maker.example/Privacy.html", out));
    EXPECT_FALSE(ExternalLink::Open("file:///etc/passwd", out));
    EXPECT_TRUE(log.lines().empty());  // never a game log line
    // The ASSERT ends the test here on a wrong count, so the indexing below cannot run past the
    // end.
    ASSERT_EQ(log.diagnostics().size(), 2u);
    EXPECT_EQ(log.diagnostics()[0], "open link: https://maker.example/Privacy.html");
    EXPECT_NE(log.diagnostics()[1].find("refused"), std::string::npos);
}

TEST(AdsConfig, ReadsTheShippedConfig) {
    Log out;
    LogCapture log{out};
    // Loads the real file from the content folder, so a change to its intervals, grace or link
    // endings must be matched here.
    AdsConfig c = AdsConfig::Load(std::filesystem::path(WORKSITE_SOURCE_CONTENT) / "config" / "ads.json", out);
    EXPECT_TRUE(log.diagnostics().empty());
    EXPECT_FALSE(c.sdkKey.empty());
    EXPECT_FALSE(c.interstitialUnitId.empty());
    EXPECT_FALSE(c.rewardedUnitId.empty());
    EXPECT_FALSE(c.bannerUnitId.empty());
    EXPECT_FALSE(c.secondNetworkAppId.empty());
    EXPECT_TRUE(ExternalLink::IsValid(c.moreGames));
    EXPECT_TRUE(c.privacyPolicy.ends_with("/Privacy.html"));
    EXPECT_TRUE(ExternalLink::IsValid(c.privacyPolicy));
    EXPECT_NE(c.appDetails.find("/store/apps/details"), std::string::npos);
    // The address must stop right after "?id=" because the package identifier is appended to it
    // when the app's page is opened.
    EXPECT_TRUE(c.appDetails.ends_with("?id="));
    EXPECT_EQ(c.interstitialIntervalSeconds, 60);
    EXPECT_EQ(c.quietAfterSplashSeconds, 30);
    EXPECT_EQ(c.graceLevels, 2);
}

TEST(AdsConfig, ANegativeOrNonNumericGraceOrIntervalIsRefusedNamingTheKey) {
    wstest::TempDir dir;
    struct Case { const char* json; const char* key; };
    const Case cases[] = {
        {R"({"graceLevels": -1})", "graceLevels"},
        {R"({"graceLevels": "2"})", "graceLevels"},
        {R"({"graceLevels": 1.5})", "graceLevels"},
        {R"({"network": {"interstitialIntervalSeconds": -5}})", "network.interstitialIntervalSeconds"},
        {R"({"network": {"interstitialIntervalSeconds": "60"}})", "network.interstitialIntervalSeconds"},
        {R"({"network": {"interstitialIntervalSeconds": null}})", "network.interstitialIntervalSeconds"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.json);
        // The temporary stream is flushed and closed at the end of this statement, before Load
        // opens the file. Opening it also truncates, so one case leaves nothing behind for the
        // next.
        std::ofstream(dir / "ads.json") << k.json;
        Log out;
        LogCapture log{out};
        AdsConfig c = AdsConfig::Load(dir / "ads.json", out);
        // Both fields are checked in every case: the refused key falls back to its default, and
        // the key that is absent has its default too.
        EXPECT_EQ(c.graceLevels, 2);
        EXPECT_EQ(c.interstitialIntervalSeconds, 60);
        ASSERT_EQ(log.diagnostics().size(), 1u);
        EXPECT_NE(log.diagnostics()[0].find(std::string("ads.json: ") + k.key + ": expected"), std::string::npos)
            << log.diagnostics()[0];
        EXPECT_NE(log.diagnostics()[0].find("the default is kept"), std::string::npos);
    }
    // Zero is the lowest accepted value for both keys and must be kept as 0, not replaced by the
    // defaults 2 and 60.
    std::ofstream(dir / "ads.json") << R"({"graceLevels": 0, "network": {"interstitialIntervalSeconds": 0}})";
    Log out;
    AdsConfig c = AdsConfig::Load(dir / "ads.json", out);
    EXPECT_EQ(c.graceLevels, 0);
    EXPECT_EQ(c.interstitialIntervalSeconds, 0);
}

TEST(AdsConfig, BadEntriesAreNamedAndKeepTheirDefaults) {
    wstest::TempDir dir;
    auto write = [&](const std::string& text) {
        std::ofstream(dir / "ads.json") << text;
        return dir / "ads.json";
    };
    Log out;
    {
        LogCapture log{out};
        // Four entries are bad: a number for a string, an unknown key, a chance of 2 and a
        // negative seed. The two good ones, moreGames and loadSeconds, must still be taken, so one
        // bad entry does not discard the rest.
        AdsConfig c = AdsConfig::Load(write(R"({"sdkKey": 5, "moreGames": "https://g.example/",
            "colour": "red", "network": {"failChance": 2, "seed": -1, "loadSeconds": 0.5}})"), out);
        EXPECT_EQ(c.sdkKey, "");
        EXPECT_EQ(c.moreGames, "https://g.example/");
        EXPECT_EQ(c.failChance, 0);
        EXPECT_EQ(c.seed, 1u);
        EXPECT_EQ(c.loadSeconds, 0.5f);
        const auto& d = log.diagnostics();
        ASSERT_EQ(d.size(), 4u);
        for (const char* what : {"sdkKey: expected a string", "colour: unknown key", "network.failChance",
                                 "network.seed"}) {
            bool found = false;
            // Key and file name must stand in the same diagnostic; the order of the four lines is
            // left open.
            for (auto& line : d) found = found || (line.find(what) != std::string::npos && line.find("ads.json") != std::string::npos);
            EXPECT_TRUE(found) << what;
        }
    }
    {
        LogCapture log{out};
        AdsConfig c = AdsConfig::Load(write("{ not json"), out);
        EXPECT_EQ(c.interstitialUnitId, "");
        ASSERT_EQ(log.diagnostics().size(), 1u);
        EXPECT_NE(log.diagnostics()[0].find("not a JSON object"), std::string::npos);
    }
    {
        LogCapture log{out};
        AdsConfig::Load(dir / "missing.json", out);
        ASSERT_EQ(log.diagnostics().size(), 1u);
        EXPECT_NE(log.diagnostics()[0].find("missing.json: cannot be read"), std::string::npos);
    }
}

TEST(AdNetwork, LoadFailuresFollowTheSeedSoRunsRepeat) {
    // Each run builds its own World and network, so nothing but the seed passes from one run to
    // the next.
    auto run = [](unsigned seed) {
        World w;
        AdsConfig c;
        c.loadSeconds = 0;
        c.failChance = 0.5f;
        // With no wait before closing, CloseFullscreen can succeed in the same frame as the show.
        c.closeAfterSeconds = 0;
        // The default interval of 60 s would make a loaded ad read as not ready after the first
        // one closes, and the loop would no longer use it up.
        c.interstitialIntervalSeconds = 0;
        c.seed = seed;
        auto net = AdNetwork::Install(w, c);
        net->SetSdkKey("k");
        net->InitializeSdk();
        std::string outcomes;
        net->Interstitial.OnAdLoadedEvent.Add([&](const std::string&, const AdInfo&) { outcomes += 'L'; });
        net->Interstitial.OnAdLoadFailedEvent.Add([&](const std::string&, const AdError&) { outcomes += 'F'; });
        for (int i = 0; i < 24; ++i) {
            // Each pass asks for one load and adds one letter, L or F. A loaded ad is shown and
            // closed so that the next pass has to load again; 24 passes therefore give 24 letters.
            net->LoadInterstitial("u");
            w.Frame(wstest::kFrame);
            if (net->IsInterstitialReady("u")) {
                net->ShowInterstitial("u");
                net->CloseFullscreen();
            }
            w.Frame(wstest::kFrame);
        }
        return outcomes;
    };
    std::string a = run(7);
    EXPECT_EQ(a.size(), 24u);
    EXPECT_EQ(a, run(7));
    // Both outcomes must occur, or equal strings would prove little. The seed is fixed, so this
    // cannot pass on one run and fail on another.
    EXPECT_NE(a.find('L'), std::string::npos);
    EXPECT_NE(a.find('F'), std::string::npos);
}

TEST(AdNetwork, EventsArriveAtTheNextFrameNotInsideTheCall) {
    World w;
    AdsConfig c;
    c.loadSeconds = 0;
    auto net = AdNetwork::Install(w, c);
    net->SetSdkKey("k");
    net->InitializeSdk();
    net->LoadInterstitial("u");
    // With a load time of 0 the ad becomes ready in this frame.
    w.Frame(wstest::kFrame);
    ASSERT_TRUE(net->IsInterstitialReady("u"));
    int displayed = 0, failed = 0;
    net->Interstitial.OnAdDisplayedEvent.Add([&](const std::string&, const AdInfo&) { ++displayed; });
    net->Interstitial.OnAdDisplayFailedEvent.Add([&](const std::string&, const AdError&, const AdInfo&) { ++failed; });
    // The first show takes the only loaded ad, yet the counter stays at 0 until the frame runs.
    // The second show finds none, and its failure is delivered in that same frame, giving one
    // event of each kind.
    net->ShowInterstitial("u");
    EXPECT_EQ(displayed, 0);
    net->ShowInterstitial("u");  // nothing loaded any more
    w.Frame(wstest::kFrame);
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(failed, 1);
    // Banners sit where they were created.
    net->CreateBanner("b", BannerPosition::BottomCenter);
    net->ShowBanner("b");
    EXPECT_TRUE(net->BannerVisible("b"));
    EXPECT_EQ(net->BannerPositionOf("b"), BannerPosition::BottomCenter);
    net->HideBanner("b");
    EXPECT_FALSE(net->BannerVisible("b"));
}
