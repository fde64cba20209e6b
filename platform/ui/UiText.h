/*
 * Holds a label's string, size, colour and placement as plain data, with setters for the text and
 * its fade and a description that exposes them by name.
 */
#pragma once
// A text label drawn inside the node's UiRect.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Fadable.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

// The numbers in Describe follow this order, row by row from TopLeft 0 to BottomRight 8, so
// reordering means changing both.
enum class UiTextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class UiText : public Component, public Fadable {
public:
    std::string text;
    float fontSize = 24;  // reference pixels
    Color color{0, 0, 0, 1};
    UiTextAlign alignment = UiTextAlign::Center;

    void SetText(std::string t) { text = std::move(t); }
    // Replaces the colour's alpha instead of multiplying it: a label that began at 0.5 ends at 1
    // after SetFade(1).
    void SetFade(float a) override { color.a = Clamp01(a); }
    int fadeRank() const override { return 2; }

    static void Describe(TypeBuilder<UiText>& t) {
        t.Field("text", &UiText::text);
        t.Field("fontSize", &UiText::fontSize);
        t.Field("color", &UiText::color);
        t.Field("alignment", &UiText::alignment,
                {{"TopLeft", 0}, {"Top", 1}, {"TopRight", 2}, {"Left", 3}, {"Center", 4}, {"Right", 5},
                 {"BottomLeft", 6}, {"Bottom", 7}, {"BottomRight", 8}});
        t.Method("SetText", &UiText::SetText);
    }
};

}  // namespace ws
