/*
 * Starts fades through the animation parameters of a fader node and reads their progress from its
 * UiGroup, so a routine can start a fade and poll until it is over.
 */
#include "cutscenes/Fader.h"

#include "platform/scene/AnimationDriver.h"
#include "platform/ui/UiGroup.h"

namespace ws {

AnimationDriver& FaderOf(SceneNode& fader) { return fader.RequireComponent<AnimationDriver>("AnimationDriver"); }

void SetFade(SceneNode& fader, bool fadeIn, bool fadeOut) {
    AnimationDriver& d = FaderOf(fader);
    // Both flags are written on every call, so one left set by the previous fade is cleared.
    d.SetBool("FadeIN", fadeIn);
    d.SetBool("FadeOut", fadeOut);
}

float FadeAlpha(SceneNode& fader) {
    const UiGroup* g = fader.GetComponent<UiGroup>();
    return g ? g->alpha : 0.0f;
}

}  // namespace ws
