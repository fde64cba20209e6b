#pragma once
// The full-screen fader of the intros: an AnimationDriver with the bool parameters "FadeIN" (to black)
// and "FadeOut" (back to the picture). A fader node without its driver is a missing reference.
#include "platform/core/SceneNode.h"

namespace ws {

class AnimationDriver;

AnimationDriver& FaderOf(SceneNode& fader);
// Sets "FadeIN" and then "FadeOut".
void SetFade(SceneNode& fader, bool fadeIn, bool fadeOut);
// The fader's opacity now: 0 once the picture is fully visible (a fader without its group reads 0).
// An intro hands control to the player only then, whatever the length of the fade:
//     while (FadeAlpha(*fader) > 0) co_await NextFrame();
float FadeAlpha(SceneNode& fader);

}  // namespace ws
