#pragma once
// The full-screen fader of the intros: an AnimationDriver with the bool parameters "FadeIN" (to black)
// and "FadeOut" (back to the picture). A fader node without its driver is a missing reference.
#include "platform/core/SceneNode.h"

namespace ws {

class AnimationDriver;

AnimationDriver& FaderOf(SceneNode& fader);
// Sets "FadeIN" and then "FadeOut".
void SetFade(SceneNode& fader, bool fadeIn, bool fadeOut);

}  // namespace ws
