#pragma once
// A rope of rigid links joined by point joints, hanging from its node. Links are child nodes
// ("Link0" is the free end, the last link is the top one, at the rope's node). The rope pays out or
// hauls in at the top: `speed` is the wanted length change, positive shortens (the free end goes up),
// negative lengthens, 0 holds; the actual speed approaches it at `speedAcceleration` when speeding up
// and at `speedDampening` when slowing down (m/s²). The link count stays within [minLinkCount,
// maxLinkCount]; with `mayResize` off the length never changes. A body set as `load` hangs from the
// free end. When the last (top) link's body is made kinematic it holds the rope where its node is.
// A closed loop is a ring of links with no free end; it never changes length.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsBody.h"

namespace ws {

class PhysicsBody;
namespace physics_detail { class RopeClient; }

class RopeSim : public Component {
public:
    RopeSim();
    ~RopeSim() override;

    int linkCount = 6;           // links made at the first generation
    int minLinkCount = 2;
    int maxLinkCount = 30;
    static constexpr int kMaxLinks = 1000;  // no rope of a scene has more links
    float linkLength = 0.5f;
    float linkMass = 2;
    bool loop = false;
    bool mayResize = true;
    float speed = 0;             // wanted length change, m/s; positive shortens
    float speedAcceleration = 1;
    float speedDampening = 1;
    Ref<PhysicsBody> load;       // hangs from the free end
    Vec3 loadAnchor{};           // where on the load, in its node's space

    // ---- the operations a rope controller uses ----
    bool IsLoop() const { return loop; }
    void SetMinLinkCount(int n);
    void SetMaxLinkCount(int n);
    bool MayResize() const { return mayResize; }
    void SetMayResize(bool on) { mayResize = on; }
    // Rebuilds the links hanging straight down from the rope's node (count kept within the bounds).
    void Regenerate();
    int LinkCount();
    PhysicsBody* LinkBody(int i);
    PhysicsBody* LastLinkBody();
    SceneNode* LinkNode(int i);
    void SetSpeedAcceleration(float a) { speedAcceleration = a; }
    void SetSpeedDampening(float d) { speedDampening = d; }
    void SetSpeed(float s) { speed = s; }
    // Stops the length change at once, without easing out.
    void Halt() { speed = 0; current_ = 0; }
    float currentSpeed() const { return current_; }
    // Rope length from the top to the free end, m.
    float length() const;
    void SetLoad(PhysicsBody* b) { load = b; }

    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

    static void Describe(TypeBuilder<RopeSim>& t);

private:
    friend class physics_detail::RopeClient;
    void EnsureLinks();
    SceneNode& MakeLink(int index, Vec3 topWorld, Vec3 down);
    void RenameLinks();
    int HighestDynamic() const;

    struct Link {
        SceneNode* node = nullptr;
        PhysicsBody* body = nullptr;
        std::weak_ptr<char> life;
    };
    std::vector<Link> links_;  // [0] free end ... back() top
    std::unique_ptr<physics_detail::RopeClient> client_;
    float current_ = 0;  // actual length-change speed, m/s (positive shortens)
    float extra_ = 0;    // paid-out part of the highest dynamic link, in [0, linkLength]
    int generation_ = 0; // bumped when the links change
    bool generated_ = false;
};

}  // namespace ws
