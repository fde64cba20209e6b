#pragma once
// Pieces the tractor's loader and tools share: the hydraulic cylinders that follow their arms, the
// turn of one stored Euler component within limits, the slide toward a set point, and the pitch of
// the shared hydraulic sound (raised while a part moves, back to normal when a control is let go).
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"

namespace ws {

// Which stored Euler component a turning part changes.
enum class RotationAxis : int { XAxis = 0, YAxis = 1, ZAxis = 2 };
inline const EnumValues& RotationAxisNames() {
    static const EnumValues names{{"XAxis", 0}, {"YAxis", 1}, {"ZAxis", 2}};
    return names;
}

constexpr float kHydraulicMovingPitch = 1.14f;
constexpr float kHydraulicRestPitch = 1.0f;

// Barrel and rod turn to face each other, each keeping its own up direction; a pair with a missing
// node is left alone.
inline void AlignCylinder(const Ref<SceneNode>& barrel, const Ref<SceneNode>& rod) {
    SceneNode* a = barrel.get();
    SceneNode* b = rod.get();
    if (!a || !b) return;
    a->LookAt(b->position(), a->up());
    b->LookAt(a->position(), b->up());
}

// Changes the chosen component of `stored` by `delta`, clamped to [min, max], then writes the whole
// triple to the part. An axis outside X, Y, Z changes nothing but still writes.
inline void TurnStored(Vec3& stored, RotationAxis axis, float delta, float min, float max) {
    const int i = static_cast<int>(axis);
    if (i >= 0 && i <= 2) stored[i] = Clamp(stored[i] + delta, min, max);
}
inline void TurnStep(const Ref<SceneNode>& part, Vec3& stored, RotationAxis axis, float delta, float min, float max) {
    TurnStored(stored, axis, delta, min, max);
    part->SetLocalEulerAngles(stored);
}

// Moves the part's local position toward `point` by at most `maxDelta`, stopping exactly on it.
inline void SlideStep(const Ref<SceneNode>& part, Vec3 point, float maxDelta) {
    part->SetLocalPosition(MoveTowards(part->localPosition(), point, maxDelta));
}

inline void SetPitch(const Ref<SoundSource>& sound, float pitch) { sound->pitch = pitch; }

// One member of a tool for one frame. Each of its two motions runs while its condition holds and
// raises the pitch; when a motion does not run, letting go of either of the member's keys this frame
// puts the pitch back. `sound` gives the shared hydraulic source (it may be missing: then the frame's
// step ends here, after the motion).
template <class First, class Second, class Sound>
void DriveMember(const InputAxes& in, KeyCode keyA, KeyCode keyB, bool firstHolds, First&& first,
                 bool secondHolds, Second&& second, Sound&& sound) {
    const bool released = in.GetKeyUp(keyA) || in.GetKeyUp(keyB);
    if (firstHolds) {
        first();
        SetPitch(sound(), kHydraulicMovingPitch);
    } else if (released) {
        SetPitch(sound(), kHydraulicRestPitch);
    }
    if (secondHolds) {
        second();
        SetPitch(sound(), kHydraulicMovingPitch);
    } else if (released) {
        SetPitch(sound(), kHydraulicRestPitch);
    }
}

}  // namespace ws
