#pragma once
// The sound of a place behind everything else: `bed` (a flat loop: far traffic, wind) plays while the
// node is active, and `calls` (a bird, a gull, a far horn) gives its clip now and then, at a gap drawn
// between `minGap` and `maxGap` seconds, a little higher or lower and louder or softer each time. The
// draws come from `seed`, so a run sounds the same every time it is played.
#include <random>

#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"

namespace ws {

class AmbientSound : public Component {
public:
    Ref<SoundSource> bed;
    Ref<SoundSource> calls;
    float minGap = 2.5f, maxGap = 7;
    int seed = 1;

    void OnEnable() override;
    void OnFrame() override;

    static void Describe(TypeBuilder<AmbientSound>& t) {
        using C = AmbientSound;
        t.Field("bed", &C::bed).Field("calls", &C::calls).Field("minGap", &C::minGap).Field("maxGap", &C::maxGap);
        t.Field("seed", &C::seed);
    }

private:
    float Draw(float lo, float hi);
    std::minstd_rand rng_;
    float wait_ = 0;
    float callVolume_ = 1;
};

}  // namespace ws
