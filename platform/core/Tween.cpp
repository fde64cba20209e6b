/*
 * Animates scene nodes and plain floats over time. The service's factory functions queue a tween
 * with a target and a duration, and a handle then finds it by id to adjust or stop it. On each
 * service Advance a live tween uses up its delay, captures its start value and applies eased
 * values until its loops are done, after which its completion action runs. Stopping a tween only
 * marks it killed; the entry stays in the list until the end of the next Advance, so every lookup
 * has to skip marked ones.
 */
#include "platform/core/Tween.h"

#include <algorithm>

#include "platform/core/Guard.h"
#include "platform/core/SceneNode.h"

namespace ws {

enum class TweenKind { Move, LocalMove, LocalMoveAxis, LocalRotate, Rotate, LookAt, Scale, ScaleY, Value };

struct Tween {
    unsigned long long id = 0;
    TweenKind kind = TweenKind::Move;
    SceneNode* node = nullptr;
    // Guards the raw node pointer: once this has expired, node must not be dereferenced.
    std::weak_ptr<char> life;  // the node's (or value owner's) lifetime
    // The single-number kinds (LocalMoveAxis, ScaleY, Value) use only the x of from and to,
    // whichever axis they move.
    Vec3 from{}, to{}, target{}, up{0, 1, 0};
    Quat qfrom{}, qto{};
    int axis = 0;
    float duration = 0, elapsed = 0, delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1, completed = 0;
    LoopType loopType = LoopType::Restart;
    // backwards means the current pass runs from end to start, as every second Yoyo pass does.
    bool started = false, backwards = false, killed = false;
    std::function<void()> onComplete;
    std::function<void(float)> set;

    // Fixes the start and end values at the first advance rather than at creation, so a delayed
    // tween starts from wherever the node is by then. It reads the node, so callers check life
    // first.
    void Capture() {
        switch (kind) {
            case TweenKind::Move: from = node->position(); to = target; break;
            case TweenKind::LocalMove: from = node->localPosition(); to = target; break;
            case TweenKind::LocalMoveAxis: from.x = node->localPosition()[axis]; to.x = target.x; break;
            case TweenKind::LocalRotate: qfrom = node->localRotation(); qto = Quat::Euler(target); break;
            case TweenKind::Rotate: qfrom = node->rotation(); qto = Quat::Euler(target); break;
            case TweenKind::LookAt: {
                qfrom = node->rotation();
                Vec3 dir = target - node->position();
                // Closer than about 0.00001 units there is no usable direction, so the node keeps
                // its rotation.
                qto = dir.SqrMagnitude() > 1e-10f ? Quat::LookRotation(dir, up) : qfrom;
                break;
            }
            case TweenKind::Scale: from = node->localScale(); to = target; break;
            case TweenKind::ScaleY: from.x = node->localScale().y; to.x = target.x; break;
            case TweenKind::Value: break;  // from/to set at creation
        }
    }

    // Sets the value at progress p of one pass. On a backwards pass the caller hands in 1 - p, so
    // the easing curve is retraced: with OutQuad, a quarter of the way back is t = 0.75, which
    // gives 0.9375.
    void Apply(float p) {
        float e = ApplyEase(ease, p);
        switch (kind) {
            case TweenKind::Move: node->SetPosition(Lerp(from, to, e)); break;
            case TweenKind::LocalMove: node->SetLocalPosition(Lerp(from, to, e)); break;
            case TweenKind::LocalMoveAxis: {
                // Rereads the current position and changes one coordinate, so tweens on the other
                // axes can run at the same time.
                Vec3 lp = node->localPosition();
                lp[axis] = LerpF(from.x, to.x, e);
                node->SetLocalPosition(lp);
                break;
            }
            case TweenKind::LocalRotate: node->SetLocalRotation(Slerp(qfrom, qto, e)); break;
            case TweenKind::Rotate:
            case TweenKind::LookAt: node->SetRotation(Slerp(qfrom, qto, e)); break;
            case TweenKind::Scale: node->SetLocalScale(Lerp(from, to, e)); break;
            case TweenKind::ScaleY: {
                Vec3 s = node->localScale();
                s.y = LerpF(from.x, to.x, e);
                node->SetLocalScale(s);
                break;
            }
            case TweenKind::Value: set(LerpF(from.x, to.x, e)); break;
        }
    }

    // Shifts the range on by one pass for Incremental loops: 0 to 5 becomes 5 to 10. Rotations
    // repeat the same turn, and normalizing keeps rounding errors from building up over many
    // loops.
    void Increment() {
        Vec3 d = to - from;
        from = to;
        to = to + d;
        Quat dq = qto * qfrom.Inverse();
        qfrom = qto;
        qto = (dq * qto).Normalized();
    }

    // Advances by dt; returns true when the tween has finished all its loops.
    bool Advance(float dt) {
        if (!started) {
            if (delay > 0) {
                delay -= dt;
                if (delay > 0) return false;
                // The time left after the delay goes into the first pass: a delay of 0.05 with a
                // dt of 0.08 starts the tween 0.03 in.
                dt = -delay;
                delay = 0;
            }
            Capture();
            started = true;
        }
        elapsed += dt;
        // One long frame may finish several passes: with a duration of 1, an elapsed time of 2.5
        // completes two and leaves 0.5 in the third.
        for (;;) {
            if (duration > 0 && elapsed < duration) {
                float p = elapsed / duration;
                Apply(backwards ? 1 - p : p);
                return false;
            }
            ++completed;
            if (loops >= 0 && completed >= loops) {
                // The last pass ends on its exact end value, which for a Yoyo with two loops is
                // the start value again.
                Apply(backwards ? 0.0f : 1.0f);
                return true;
            }
            // Returning here also keeps the loop finite, since subtracting a zero duration would
            // make no progress. A zero-length tween with three loops comes through here too and
            // finishes on its third advance.
            if (duration <= 0) {  // an endless zero-length tween: hold the end value
                Apply(1.0f);
                return false;
            }
            elapsed -= duration;
            if (loopType == LoopType::Yoyo) backwards = !backwards;
            else if (loopType == LoopType::Incremental) Increment();
        }
    }
};

// Maps progress, clamped to 0..1, to an eased fraction. Each curve starts at 0 and ends at 1, and
// the InOut halves meet at 0.5.
float ApplyEase(Ease e, float t) {
    t = Clamp01(t);
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(kPi * t));
        // Overshoots before settling: t = 0.5 already gives about 1.09, and t = 1 comes back to
        // exactly 1.
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

// Killed tweens count as gone, so a handle goes dead as soon as its tween is stopped, before the
// entry is erased. The service is held by plain pointer, so a handle must not be used after its
// service is destroyed.
Tween* TweenHandle::Find() const {
    if (!service_) return nullptr;
    for (auto& t : service_->tweens_)
        if (t->id == id_ && !t->killed) return t.get();
    return nullptr;
}
TweenHandle& TweenHandle::SetEase(Ease e) { if (auto* t = Find()) t->ease = e; return *this; }
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto* t = Find()) { t->loops = loops == 0 ? 1 : loops; t->loopType = type; }
    return *this;
}
// Has an effect only until the tween has started; after that the delay is no longer looked at.
TweenHandle& TweenHandle::SetDelay(float s) { if (auto* t = Find()) t->delay = s; return *this; }
TweenHandle& TweenHandle::OnComplete(std::function<void()> a) {
    if (auto* t = Find()) t->onComplete = std::move(a);
    return *this;
}
void TweenHandle::Kill() { if (auto* t = Find()) t->killed = true; }
bool TweenHandle::Active() const { return Find() != nullptr; }

TweenService::TweenService(World& world) : world_(world) {}
// Defined here because destroying the list needs the complete Tween type, which the header only
// declares.
TweenService::~TweenService() = default;

// Ids count up from 1 and are not reused, so an old handle cannot reach a newer tween.
TweenHandle TweenService::Add(std::unique_ptr<Tween> t) {
    t->id = nextId_++;
    if (t->node) t->life = t->node->LifeToken();
    tweens_.push_back(std::move(t));
    return TweenHandle(this, tweens_.back()->id);
}

namespace {
std::unique_ptr<Tween> Make(TweenKind k, SceneNode& n, Vec3 target, float d) {
    auto t = std::make_unique<Tween>();
    t->kind = k;
    t->node = &n;
    t->target = target;
    t->duration = d;
    return t;
}
}  // namespace

TweenHandle TweenService::Move(SceneNode& n, Vec3 to, float d) { return Add(Make(TweenKind::Move, n, to, d)); }
TweenHandle TweenService::LocalMove(SceneNode& n, Vec3 to, float d) { return Add(Make(TweenKind::LocalMove, n, to, d)); }
TweenHandle TweenService::LocalMoveAxis(SceneNode& n, int axis, float to, float d) {
    auto t = Make(TweenKind::LocalMoveAxis, n, {to, 0, 0}, d);
    // The axis later indexes a vector, so it is forced into range: 7 becomes 2.
    t->axis = Clamp(axis, 0, 2);
    return Add(std::move(t));
}
TweenHandle TweenService::LocalRotate(SceneNode& n, Vec3 e, float d) { return Add(Make(TweenKind::LocalRotate, n, e, d)); }
TweenHandle TweenService::Rotate(SceneNode& n, Vec3 e, float d) { return Add(Make(TweenKind::Rotate, n, e, d)); }
TweenHandle TweenService::LookAt(SceneNode& n, Vec3 p, float d, Vec3 up) {
    auto t = Make(TweenKind::LookAt, n, p, d);
    t->up = up;
    return Add(std::move(t));
}
TweenHandle TweenService::Scale(SceneNode& n, float s, float d) { return Add(Make(TweenKind::Scale, n, {s, s, s}, d)); }
TweenHandle TweenService::Scale(SceneNode& n, Vec3 s, float d) { return Add(Make(TweenKind::Scale, n, s, d)); }
TweenHandle TweenService::ScaleY(SceneNode& n, float s, float d) { return Add(Make(TweenKind::ScaleY, n, {s, 0, 0}, d)); }
// Bypasses Add because there is no node to take a lifetime from; the owner's token is used
// instead. With node left null, Kill for a node does not touch value tweens.
TweenHandle TweenService::Value(const Object& owner, float from, float to, float d, std::function<void(float)> set) {
    auto t = std::make_unique<Tween>();
    t->kind = TweenKind::Value;
    t->from.x = from;
    t->to.x = to;
    t->duration = d;
    t->set = std::move(set);
    t->life = owner.LifeToken();
    t->id = nextId_++;
    tweens_.push_back(std::move(t));
    return TweenHandle(this, tweens_.back()->id);
}

// Returns how many tweens it stopped. With complete, remaining loops are skipped and the end value
// of the current range is applied, even on a backwards Yoyo pass.
int TweenService::Kill(const SceneNode& node, bool complete) {
    int n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.killed || t.node != &node || t.life.expired()) continue;
        t.killed = true;
        ++n;
        if (complete) {
            // A tween still waiting or not yet advanced has no start or end values, so they are
            // taken before jumping to the end.
            if (!t.started) t.Capture();
            t.Apply(1.0f);
            if (t.onComplete) t.onComplete();
        }
    }
    return n;
}

// Leaves values where they are and runs no completion actions.
void TweenService::KillAll() { for (auto& t : tweens_) t->killed = true; }

int TweenService::Count() const {
    int n = 0;
    for (auto& t : tweens_) n += (!t->killed && !t->life.expired()) ? 1 : 0;
    return n;
}

void TweenService::Advance(float dt) {
    size_t count = tweens_.size();  // tweens added by completion actions start next frame
    // Goes by index because a callback may add tweens and make the vector reallocate; the Tween
    // objects themselves stay put behind their pointers.
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (t->killed) continue;
        if (t->life.expired()) { t->killed = true; continue; }
        if (t->Advance(dt)) {
            // Marked before the action runs, so inside it the handle is already inactive and a
            // Kill of the same node cannot complete this tween again.
            t->killed = true;
            if (t->onComplete) {
                auto action = std::move(t->onComplete);
                try {
                    action();
                } catch (const MissingReference& e) {
                    world_.ReportMissing(nullptr, "tween completion", e.field());
                }
            }
        }
    }
    // The one place where entries are erased, after the loop, so that indexes and pointers stay
    // valid while callbacks run.
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->killed; });
}

}  // namespace ws
