#pragma once
// The clank of a load being taken: the clip of `source` (default: the SoundSource on this node) once
// whenever a hook takes a load. A hook here is this node taking a load as its child (a crane's hook
// block), its Connectable tying one on (the gantry's spreader), or `magnet` getting a hold (a load
// under a lifting magnet). A load let go and taken again clanks again, but not twice within a second.
#include "machines/lifting/Connectable.h"
#include "machines/lifting/Magnet.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"

namespace ws {

class TakeSound : public Component {
public:
    Ref<SoundSource> source;
    Ref<Magnet> magnet;

    void OnStart() override;
    void OnLateFrame() override;

    static void Describe(TypeBuilder<TakeSound>& t) {
        t.Field("source", &TakeSound::source).Field("magnet", &TakeSound::magnet);
    }

private:
    struct Hold {
        size_t children = 0;
        bool tied = false, held = false;
    };
    Hold Now() const;
    Hold last_;
    float sinceClank_ = 1e9f;
};

}  // namespace ws
