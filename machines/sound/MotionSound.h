#pragma once
// A looping work sound that follows how the machine's parts move: hydraulic whine under the joints of
// an arm, a drill's hammering, a winch paying out rope, a bucket scraping the ground. Every frame it
// measures how fast each watched node turns, slides or stretches (and how fast the rope changes length) and sets
// the loop's volume and pitch from it: louder and higher the more parts move and the faster the
// quickest of them goes. The loop starts when something moves and stops once all is still again.
//
// A particle emitter counts as a part working flat out while it emits (water from a cannon, concrete
// down a chute). With `belowHeight` set, it sounds only while the first watched node is below that
// world height (a bucket's teeth in the soil). With `once`, the clip is not looped but given once each
// time the parts start moving after standing still for half a second (a lift's whole cycle). The
// node carrying it follows the part at work (the first watched node, else the rope or the emitter),
// so the sound comes from where the work is.
#include <vector>

#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/ParticleEmitter.h"
#include "platform/physics/RopeSim.h"

namespace ws {

class MotionSound : public Component {
public:
    Ref<SoundSource> source;                // the loop; default: the SoundSource on this node
    std::vector<Ref<SceneNode>> nodes;      // parts whose motion is heard
    Ref<RopeSim> rope;                      // a rope whose winding is heard, or none
    Ref<ParticleEmitter> emitter;           // an emitter heard while it emits, or none
    float fullSpeed = 30;    // degrees (or, for sliding, 1/45 m) a second at which a part counts fully
    float volume = 0.3f;     // at full work
    float minPitch = 0.9f, maxPitch = 1.25f;
    float belowHeight = 1e9f;
    float smoothing = 0.08f;  // seconds to follow a change
    bool once = false;

    void OnStart() override;
    void OnLateFrame() override;
    void OnDisable() override;
    // 0 (still) .. 1 (full work), as last heard.
    float level() const { return level_; }

    static void Describe(TypeBuilder<MotionSound>& t);

private:
    void FollowTheWork();
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Pose> last_;
    float ropeLength_ = 0;
    float level_ = 0, drive_ = 0;
    float still_ = 1;  // seconds without motion
};

}  // namespace ws
