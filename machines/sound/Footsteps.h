#pragma once
// Footsteps of a person walking: the clip of `source` (default: the SoundSource on this node) once for
// every `stride` metres the node covers over the ground, a little higher or lower each time so that no
// two steps sound quite alike. Running shortens nothing: a faster walk simply steps more often.
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"

namespace ws {

class Footsteps : public Component {
public:
    Ref<SoundSource> source;
    float stride = 0.75f;  // metres between two steps

    void OnStart() override;
    void OnLateFrame() override;

    static void Describe(TypeBuilder<Footsteps>& t) {
        t.Field("source", &Footsteps::source).Field("stride", &Footsteps::stride);
    }

private:
    Vec3 last_;
    float walked_ = 0;
    unsigned step_ = 0;
};

}  // namespace ws
