#include "machines/sound/MotionSound.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {
// Sliding (or stretching, as a rope drawn as a scaled node) counts like turning: a metre a second is as busy as 45 degrees a second.
constexpr float kDegreesPerMetre = 45;

// The angle between two rotations in degrees, exact for the small turns of one frame.
float TurnDegrees(const Quat& a, const Quat& b) {
    const Quat d = a.Inverse() * b;
    const float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(v, std::fabs(d.w)) * kRad2Deg;
}
}  // namespace

void MotionSound::Describe(TypeBuilder<MotionSound>& t) {
    using C = MotionSound;
    t.Field("source", &C::source).Field("nodes", &C::nodes).Field("rope", &C::rope);
    t.Field("fullSpeed", &C::fullSpeed).Field("volume", &C::volume);
    t.Field("minPitch", &C::minPitch).Field("maxPitch", &C::maxPitch);
    t.Field("belowHeight", &C::belowHeight).Field("smoothing", &C::smoothing);
    t.Field("emitter", &C::emitter).Field("once", &C::once);
}

void MotionSound::OnStart() {
    if (!source) source = node().GetComponent<SoundSource>();
    last_.clear();
    for (auto& n : nodes) {
        SceneNode* p = n.get();
        last_.push_back(p ? Pose{p->localPosition(), p->localRotation(), p->localScale()} : Pose{});
    }
    if (RopeSim* r = rope.get()) ropeLength_ = r->length();
}

void MotionSound::OnLateFrame() {
    const float dt = world().time().deltaTime;
    SoundSource* s = source.get();
    if (!s || dt <= 0) return;
    // How busy each part is (0..1), how many move, and the busiest.
    float busiest = 0;
    int moving = 0;
    auto count = [&](float speed) {
        const float d = std::clamp(speed / std::max(1e-3f, fullSpeed), 0.0f, 1.0f);
        busiest = std::max(busiest, d);
        moving += d > 0.05f ? 1 : 0;
    };
    for (size_t i = 0; i < nodes.size() && i < last_.size(); ++i) {
        SceneNode* p = nodes[i].get();
        if (!p) continue;
        Pose now{p->localPosition(), p->localRotation(), p->localScale()};
        const float slid = (now.position - last_[i].position).Magnitude() + (now.scale - last_[i].scale).Magnitude();
        count((TurnDegrees(last_[i].rotation, now.rotation) + slid * kDegreesPerMetre) / dt);
        last_[i] = now;
    }
    if (RopeSim* r = rope.get()) {
        const float len = r->length();
        count(std::fabs(len - ropeLength_) * kDegreesPerMetre / dt);
        ropeLength_ = len;
    }
    if (ParticleEmitter* e = emitter.get(); e && e->emitting && e->IsActiveAndEnabled()) count(fullSpeed);
    SceneNode* first = nodes.empty() ? nullptr : nodes[0].get();
    if (first && belowHeight < 1e8f && first->position().y > belowHeight) moving = 0;
    if (once) {
        if (moving && still_ >= 0.5f) {
            FollowTheWork();
            s->volume = volume;
            s->PlayOnceOwn();
        }
        still_ = moving ? 0 : still_ + dt;
        return;
    }
    const float want = moving ? std::clamp(0.6f * busiest + 0.2f * static_cast<float>(moving), 0.0f, 1.0f) : 0.0f;
    const float wantDrive = moving ? std::clamp(0.75f * busiest + 0.12f * static_cast<float>(moving - 1), 0.0f, 1.0f) : drive_;
    const float k = 1 - std::exp(-dt / std::max(1e-3f, smoothing));
    level_ += (want - level_) * k;
    drive_ += (wantDrive - drive_) * k;
    s->volume = volume * level_;
    s->pitch = minPitch + (maxPitch - minPitch) * drive_;
    if (level_ > 0.01f && !s->isPlaying()) s->Play();
    else if (level_ < 0.003f && want == 0 && s->isPlaying()) s->Stop();
    if (s->isPlaying()) FollowTheWork();
}

void MotionSound::FollowTheWork() {
    // The sound comes from the part at work: the first watched node, else the rope or the emitter.
    // (Only while it sounds: moving a node costs its subtree's world poses.)
    SceneNode* at = !nodes.empty() ? nodes[0].get() : nullptr;
    if (!at && rope) at = &rope->node();
    if (!at && emitter) at = &emitter->node();
    if (at) node().SetPosition(at->position());
}

void MotionSound::OnDisable() {
    level_ = 0;
    if (SoundSource* s = source.get(); s && s->isPlaying()) s->Stop();
}

}  // namespace ws
