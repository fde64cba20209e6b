#pragma once
// Tweens: move, rotate, scale and turn nodes over a duration in game time. They run whether or not
// their node is active, end when stopped or when their node is destroyed, and set the final value
// before running their completion action. Start values are taken when the tween first advances.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ws {

class SceneNode;
class World;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InOutSine, OutBack };
enum class LoopType { Restart, Yoyo, Incremental };

float ApplyEase(Ease e, float t);

class TweenService;

// A chainable handle to a running tween; safe to keep after the tween ended (calls then do nothing).
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle& SetEase(Ease e);
    // loops < 0: endless. One loop is one pass from start to end.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& OnComplete(std::function<void()> action);
    void Kill();
    bool Active() const;

private:
    friend class TweenService;
    TweenHandle(TweenService* s, unsigned long long id) : service_(s), id_(id) {}
    struct Tween* Find() const;
    TweenService* service_ = nullptr;
    unsigned long long id_ = 0;
};

class TweenService {
public:
    // Completion actions that hit a missing reference are reported to `world`.
    explicit TweenService(World& world);
    ~TweenService();

    TweenHandle Move(SceneNode& node, Vec3 worldTarget, float duration);
    TweenHandle LocalMove(SceneNode& node, Vec3 localTarget, float duration);
    // Along one local axis (0 = X, 1 = Y, 2 = Z) to a local coordinate.
    TweenHandle LocalMoveAxis(SceneNode& node, int axis, float target, float duration);
    // To local Euler degrees, the shortest way round.
    TweenHandle LocalRotate(SceneNode& node, Vec3 localEuler, float duration);
    TweenHandle Rotate(SceneNode& node, Vec3 worldEuler, float duration);
    // Turns the node's forward toward a world point, with `up` kept as the up axis.
    TweenHandle LookAt(SceneNode& node, Vec3 worldPoint, float duration, Vec3 up = Vec3::Up());
    TweenHandle Scale(SceneNode& node, float uniform, float duration);
    TweenHandle Scale(SceneNode& node, Vec3 target, float duration);
    TweenHandle ScaleY(SceneNode& node, float target, float duration);
    // A plain value tween owned by `owner` (it dies with it).
    TweenHandle Value(const Object& owner, float from, float to, float duration, std::function<void(float)> set);

    // Stops every tween of the node; with `complete`, each jumps to its end and runs its action.
    int Kill(const SceneNode& node, bool complete = false);
    void KillAll();
    int Count() const;

    // Advances every tween by the scaled frame time (called by the world).
    void Advance(float dt);

private:
    friend class TweenHandle;
    TweenHandle Add(std::unique_ptr<struct Tween> t);
    World& world_;
    std::vector<std::unique_ptr<struct Tween>> tweens_;
    unsigned long long nextId_ = 1;
    bool advancing_ = false;
};

}  // namespace ws
