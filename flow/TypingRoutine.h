#pragma once
// The typing of the HUD texts: appends `message` to a label one 16-bit text unit at a time, waiting
// one frame and then `letterPause` seconds after each. The label is read back before each append, so
// whatever else writes to it stays. A character outside the basic multilingual plane takes two steps
// (its two units); it appears whole at the second so that the label always holds valid text.
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/UiText.h"

namespace ws {

TimedRoutine TypeText(Ref<UiText> label, std::string message, float letterPause);
// One step of the typing: appends unit i of `units` to the label (the first half of a pair adds nothing).
void AppendTextUnit(UiText& label, const std::u16string& units, size_t i);
// UTF-8 to 16-bit units and back (invalid bytes become U+FFFD).
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

}  // namespace ws
