/*
 * Loads the player's text size and marker palette from the settings store, writes changes back,
 * and maps marker colours to the chosen palette. Setters update memory first and touch the store
 * only when the object belongs to a world.
 */
#include "platform/ui/UiAppearance.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/core/World.h"

namespace ws {

UiAppearance& UiAppearance::Of(World& world) {
    return world.services().Get<UiAppearance>([&] { return std::make_shared<UiAppearance>(world); });
}

// Only looks the service up and never creates it, so drawing does not read settings; the shared
// defaults have no world.
const UiAppearance& UiAppearance::Current(World& world) {
    static const UiAppearance defaults;
    const UiAppearance* look = world.services().Find<UiAppearance>();
    return look ? *look : defaults;
}

UiAppearance::UiAppearance(World& world) : world_(&world) {
    const SettingsStore& s = world.services().settings();
    // A stored value outside 0..2 is pulled into range, so textScale() stays between 1 and 1.4.
    textSize_ = std::clamp(s.GetInt("textSize", 0), 0, kTextSizes - 1);
    colourBlind_ = s.GetInt("markerPalette", 0) == 1;
}

void UiAppearance::SetTextSize(int size) {
    textSize_ = std::clamp(size, 0, kTextSizes - 1);
    if (!world_) return;
    SettingsStore& s = world_->services().settings();
    s.SetInt("textSize", textSize_);
    s.Flush();
}

void UiAppearance::SetColourBlindSafe(bool on) {
    colourBlind_ = on;
    if (!world_) return;
    SettingsStore& s = world_->services().settings();
    s.SetInt("markerPalette", on ? 1 : 0);
    s.Flush();
}

namespace {
Color Hex(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255, static_cast<float>((rgb >> 8) & 0xff) / 255,
            static_cast<float>(rgb & 0xff) / 255, alpha};
}
// A palette chosen to stay distinct for the common colour vision deficiencies.
constexpr unsigned kOrange = 0xE69F00, kSkyBlue = 0x56B4E9, kGreen = 0x009E73, kYellow = 0xF0E442,
                   kVermillion = 0xD55E00, kPurple = 0xCC79A7;
}  // namespace

// A known kind decides the colour whatever `usual` is; otherwise the hue picks it. Alpha is kept
// in every case, so fading markers still fade.
Color MarkerColour(Color usual, const char* kind, bool colourBlindSafe) {
    if (!colourBlindSafe) return usual;
    const char* k = kind ? kind : "";
    if (!std::strcmp(k, "pickup")) return Hex(kSkyBlue, usual.a);
    if (!std::strcmp(k, "drop")) return Hex(kOrange, usual.a);
    if (!std::strcmp(k, "goal")) return Hex(kYellow, usual.a);
    if (!std::strcmp(k, "load")) return Hex(kPurple, usual.a);
    const float hi = std::max({usual.r, usual.g, usual.b}), lo = std::min({usual.r, usual.g, usual.b});
    // This also keeps hi - lo from being zero in the divisions below.
    if (hi - lo < 0.15f) return usual;  // white, greys and black read the same to everyone
    float hue;  // degrees
    // Adding 6 before the modulo wraps negative hues: magenta (1, 0, 1) gives -1 + 6 = 5, so 300
    // degrees and purple. Left at -60 it would pass the first test below and turn vermillion.
    if (hi == usual.r) hue = 60 * std::fmod((usual.g - usual.b) / (hi - lo) + 6, 6.0f);
    else if (hi == usual.g) hue = 60 * ((usual.b - usual.r) / (hi - lo) + 2);
    else hue = 60 * ((usual.r - usual.g) / (hi - lo) + 4);
    // Tested in rising order, so each limit is the upper end of its band; red spans the wrap and
    // needs both ends. Pure green, at 120 degrees, falls under 170 and becomes kGreen.
    unsigned to = hue < 18 || hue >= 330 ? kVermillion
                : hue < 42             ? kOrange
                : hue < 70             ? kYellow
                : hue < 170            ? kGreen
                : hue < 265            ? kSkyBlue
                                       : kPurple;
    return Hex(to, usual.a);
}

}  // namespace ws
