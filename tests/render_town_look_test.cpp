// The town as a player first sees it: the parked service vehicles are the real machines, and the
// lit walls of the level-4 start view are clean (no shadow speckles where a face shadows itself).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include <stb/stb_image.h>
#include "tests/GameRun.h"

namespace {

TEST(TownLook, ParkedServiceVehiclesAreTheirMachines) {
    nlohmann::json scene = nlohmann::json::parse(wstest::Slurp(wstest::ContentPath("scenes/GamePlay.json")));
    const nlohmann::json* town = nullptr;
    for (const auto& n : scene.at("nodes"))
        if (n.value("name", "") == "Town") town = &n;
    ASSERT_NE(town, nullptr);
    const std::pair<const char*, const char*> parked[] = {{"ParkedCrane", "prefabs/machines/MobileCrane.json"},
                                                          {"ParkedAmbulance", "prefabs/machines/Ambulance.json"},
                                                          {"ParkedFireTruck", "prefabs/machines/FireTruck.json"}};
    for (auto [name, prefab] : parked) {
        const nlohmann::json* found = nullptr;
        for (const auto& c : town->at("children"))
            if (c.value("name", "") == name) found = &c;
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->value("prefab", ""), prefab) << name;
    }
}

// The fire house's long red wall fills the top left of level 4's first view, lit by the sun. A wall
// that shadows itself shows dark speckles: its pixels then spread far from their mean.
TEST(TownLook, TheLitRedWallOfLevelFourHasNoShadowSpeckles) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY set: the window tests run under xvfb-run";
    wstest::TempDir dir;
    std::ofstream(dir / "close.txt") << "0.3 click Canvas/Mission/Close\n";
    const std::string shot = (dir / "level4.png").string();
    wstest::GameRun r = wstest::Play(dir, {"--data-dir", (dir / "data").string(), "--scene", "GamePlay", "--set", "level=4",
                                           "--set", "levelUnlock=4", "--set", "quality=1", "--input", (dir / "close.txt").string(), "--screenshot",
                                           shot, "--at", "2.5", "--seconds", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(w, 1280);
    // The wall's red between its windows, right of the reset button and under the objective line
    // (frames, glass and sky are left out). Light falls off
    // smoothly across a flat wall; shadow speckles are darker reds next to lit ones, so what counts
    // is how much a pixel differs from its right-hand neighbour.
    auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3; };
    auto red = [](const unsigned char* p) { return p[0] > 2 * p[1] && p[0] > 2 * p[2]; };
    auto luma = [](const unsigned char* p) { return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]; };
    double jumps = 0, big = 0;
    int pairs = 0, seen = 0;
    for (int y = 74; y < 152; ++y)
        for (int x = 375; x < 515; ++x, ++seen) {
            const unsigned char *p = at(x, y), *q = at(x + 1, y);
            if (!red(p) || !red(q)) continue;
            const double d = std::fabs(luma(p) - luma(q));
            jumps += d;
            big += d > 12 ? 1 : 0;
            ++pairs;
        }
    stbi_image_free(px);
    ASSERT_GT(pairs, seen / 3) << "the patch is not the red wall: the view has moved";
    EXPECT_LT(jumps / pairs, 1.0) << "neighbouring pixels of a flat lit wall differ by " << jumps / pairs << " on average";
    EXPECT_LT(big / pairs, 0.01) << big << " of " << pairs << " neighbouring pixels jump from lit to shadowed";
}

}  // namespace
