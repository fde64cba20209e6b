#pragma once
// The bar of the splash and loading screens: fills `bar` evenly from empty, moving from the first
// frame, over `seconds` of game time, and loads `scene` once it is full. Game time: under a cover
// (an ad over the loading screen) the bar stands still, so the next scene never opens under an ad.
#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"

namespace ws {

TimedRoutine FillBarThenLoad(Component& owner, Ref<UiImage> bar, const char* scene, float seconds);

}  // namespace ws
