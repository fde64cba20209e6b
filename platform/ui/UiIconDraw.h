#pragma once
// The pictograms of the machine buttons (UiIcon): the machine's part in a side or top view with the
// moving piece lit in the machine yellow and a white arrow for the way it goes. Private to the UI
// layer (it draws with the immediate-mode GUI's draw lists).
#include "platform/ui/UiLayout.h"

struct ImDrawList;

namespace ws {

class UiIcon;

// Draws `icon` into the upper part of the button rectangle `r`; an unknown shape draws only the
// arrow of its motion, so a button never shows a blank patch.
void DrawUiIcon(ImDrawList& list, const UiIcon& icon, const UiBox& r, float scale, float alpha);

}  // namespace ws
