/*
 * Finds the fader's AnimationDriver and sets its two fade flags together, so callers switch
 * direction in one call.
 */
#include "cutscenes/Fader.h"

#include "platform/scene/AnimationDriver.h"

namespace ws {

AnimationDriver& FaderOf(SceneNode& fader) { return fader.RequireComponent<AnimationDriver>("AnimationDriver"); }

void SetFade(SceneNode& fader, bool fadeIn, bool fadeOut) {
    AnimationDriver& d = FaderOf(fader);
    d.SetBool("FadeIN", fadeIn);
    d.SetBool("FadeOut", fadeOut);
}

}  // namespace ws
