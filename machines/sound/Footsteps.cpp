#include "machines/sound/Footsteps.h"

#include <algorithm>

namespace ws {

void Footsteps::OnStart() {
    if (!source) source = node().GetComponent<SoundSource>();
    last_ = node().position();
}

void Footsteps::OnLateFrame() {
    const Vec3 now = node().position();
    Vec3 d = now - last_;
    last_ = now;
    d.y = 0;
    const float moved = d.Magnitude();
    if (moved > 2) return;  // set down elsewhere, not walked
    walked_ += moved;
    if (walked_ < std::max(0.1f, stride)) return;
    walked_ = 0;
    SoundSource* s = source.get();
    if (!s) return;
    // A fixed round of small pitch changes: steps differ, runs repeat exactly.
    static constexpr float kPitch[] = {1.0f, 0.93f, 1.06f, 0.97f, 1.03f};
    s->pitch = kPitch[step_++ % 5];
    s->PlayOnceOwn();
}

}  // namespace ws
