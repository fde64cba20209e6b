#pragma once
// How the player wants the UI to look: the text size (three steps) and the marker palette (the usual
// colours, or a palette told apart with every common kind of colour blindness). Kept in the world's
// settings store as "textSize" (0, 1, 2) and "markerPalette" (0 usual, 1 colour-blind safe), each
// change flushed at once.
#include "platform/core/Math.h"

namespace ws {

class World;

class UiAppearance {
public:
    static constexpr int kTextSizes = 3;

    // The world's appearance, read from its settings store at first use (the game makes it at
    // start). Draw code takes Current(): the world's, or the defaults in a world without one.
    static UiAppearance& Of(World& world);
    static const UiAppearance& Current(World& world);
    explicit UiAppearance(World& world);
    UiAppearance() = default;  // the defaults, stored nowhere

    int textSize() const { return textSize_; }
    // What text sizes are multiplied by: 1, 1.2 or 1.4.
    float textScale() const { return 1.0f + 0.2f * static_cast<float>(textSize_); }
    void SetTextSize(int size);  // clamped to 0..2

    bool colourBlindSafe() const { return colourBlind_; }
    void SetColourBlindSafe(bool on);

private:
    World* world_ = nullptr;
    int textSize_ = 0;
    bool colourBlind_ = false;
};

// A marker's colour in the chosen palette. The safe palette gives each kind of marker ("pickup",
// "drop", "goal", "load") a colour of its own and moves other colours to the nearest of a set that
// stays distinct without red-green or blue-yellow vision; greys are kept.
Color MarkerColour(Color usual, const char* kind, bool colourBlindSafe);

}  // namespace ws
