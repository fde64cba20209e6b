#pragma once
// Named axes, keys and on-screen buttons gathered from several providers (keyboard map, touch
// controls, gamepad, scripted input). Each provider owns an InputSource and writes into it; once per
// frame the InputAxes combines them.
//
// Combination rule: for an axis, the provider with the largest deflection wins; two providers pushing
// equally hard in opposite directions cancel to 0, so no provider silently overrides another.
// A key is held while any provider holds it.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

// Key codes in the game's numbering: printable keys are their ASCII codes (digits '0'..'9' are 48..57,
// letters are lower-case 'a'..'z' = 97..122).
namespace Key {
constexpr int Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32;
constexpr int Alpha0 = 48, Alpha1 = 49, Alpha2 = 50, Alpha3 = 51, Alpha4 = 52, Alpha5 = 53, Alpha6 = 54,
              Alpha7 = 55, Alpha8 = 56, Alpha9 = 57;
constexpr int A = 97, B = 98, C = 99, D = 100, E = 101, F = 102, G = 103, H = 104, I = 105, J = 106, K = 107,
              L = 108, M = 109, N = 110, O = 111, P = 112, Q = 113, R = 114, S = 115, T = 116, U = 117,
              V = 118, W = 119, X = 120, Y = 121, Z = 122;
constexpr int Delete = 127;
constexpr int Keypad0 = 256, KeypadPlus = 270, KeypadMinus = 269;
constexpr int UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276;
constexpr int Insert = 277, Home = 278, End = 279, PageUp = 280, PageDown = 281;
constexpr int F1 = 282, F2 = 283, F3 = 284, F4 = 285, F5 = 286, F6 = 287, F7 = 288, F8 = 289, F9 = 290,
              F10 = 291, F11 = 292, F12 = 293;
constexpr int RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307,
              LeftAlt = 308;
}  // namespace Key

// A key code as a scene field: written as a number or a key name in scene files.
struct KeyCode {
    int code = 0;
    constexpr KeyCode() = default;
    constexpr KeyCode(int c) : code(c) {}
    constexpr operator int() const { return code; }
};

// The game's numbering for a key name ("RightShift", "Alpha1", "a", "UpArrow"), or -1.
int KeyCodeFromName(std::string_view name);
// The name of a key code, or its number as text.
std::string KeyCodeName(int code);

struct InputSource {
    std::string name;
    std::map<std::string, float, std::less<>> axes;  // persistent until changed
    std::set<int> held;                              // keys held by this provider
    std::vector<int> taps;                           // keys pressed and released within this frame
    void SetAxis(std::string_view axis, float v);  // clamped to [-1, 1]
    // A pointer movement this frame ("Mouse X" in units of 10 points, wheel notches): not clamped.
    void SetDelta(std::string_view axis, float v);
    void ClearAxes() { axes.clear(); }
    void SetKey(int code, bool down) { if (down) held.insert(code); else held.erase(code); }
    void Tap(int code) { taps.push_back(code); }
};

class InputAxes {
public:
    InputAxes();

    // A named provider's slot; created on first use, kept for the world's life.
    InputSource& Source(std::string_view name);

    // Called once per frame, first thing: combines providers into this frame's view.
    void BeginFrame();
    // A frame no provider takes part in (a skipped scene played out, as if the player had watched it
    // without moving a finger): the axes and keys held at the last frame stay as they were, and no key
    // goes down or up.
    void BeginQuietFrame();

    // [-1, 1] (a delta set with SetDelta may be larger); a name nobody defines reads 0.
    float GetAxis(std::string_view name) const;
    // Whether the game read the axis in one of the last `frames` frames (a machine that listens to it).
    bool ReadRecently(std::string_view name, int frames = 30) const;
    bool GetKey(int code) const { return held_.count(code) != 0; }
    bool GetKeyDown(int code) const { return down_.count(code) != 0; }
    bool GetKeyUp(int code) const { return up_.count(code) != 0; }
    bool AnyKeyDown() const { return !down_.empty(); }

    // Provider names, for diagnostics.
    std::vector<std::string> SourceNames() const;

    // This frame's combined axes and held keys (a recording of the player's input reads them).
    const std::map<std::string, float, std::less<>>& axes() const { return axes_; }
    const std::set<int>& heldKeys() const { return held_; }
    // While set, only the provider of this name is combined (a best run plays back and the player's
    // own input reaches nothing); empty: every provider.
    void SetOnlySource(std::string name) { onlySource_ = std::move(name); }
    const std::string& onlySource() const { return onlySource_; }

private:
    std::vector<std::unique_ptr<InputSource>> sources_;
    std::map<std::string, float, std::less<>> axes_;
    std::set<int> held_, down_, up_, previousHeld_;
    long long frame_ = 0;
    std::string onlySource_;
    mutable std::map<std::string, long long, std::less<>> readAt_;
};

}  // namespace ws
