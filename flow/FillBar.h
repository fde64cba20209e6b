#pragma once
// The bar of the splash and loading screens: fills `bar` by 0.1 every 0.1 s of game time (the first
// step at once; the bar keeps its fill within 0..1) and loads `scene` once the bar is full.
#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"

namespace ws {

TimedRoutine FillBarThenLoad(Component& owner, Ref<UiImage> bar, const char* scene);

}  // namespace ws
