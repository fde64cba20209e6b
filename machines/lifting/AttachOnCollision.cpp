/*
 * Carries a load from pickup to drop, driven by OnTriggerEnter and the shared Picked flag. Attach
 * reparents the load, removes its body and gives its mass to the rope end. Detach relies on what
 * was saved earlier: ropemass and ropeCentre_ from OnStart, and picked and mass from Attach. The
 * load's tag is set last, by a delayed call to EnableBoxCollider.
 */
#include "machines/lifting/AttachOnCollision.h"

#include <memory>

#include "machines/lifting/LoadBody.h"
#include "platform/physics/ContactVolume.h"
#include "platform/ui/UiButton.h"

namespace ws {
namespace {
struct AttacherCarrying {
    bool picked = false;
};
}  // namespace

bool& AttachOnCollision::Picked() const {
    // The factory supplies the flag object when the world has none yet. Returning a reference lets
    // callers write the shared flag through Picked().
    return services().Get<AttacherCarrying>([] { return std::make_shared<AttacherCarrying>(); }).picked;
}

void AttachOnCollision::OnStart() {
    Picked() = false;
    if (btnDrop)
        if (auto* b = btnDrop->GetComponent<UiButton>()) b->onClick.RemoveAllListeners();
    if (ropend) {
        auto& end = ropend->RequireComponent<PhysicsBody>("PhysicsBody");
        // Saved while the rope end is unloaded, because Attach overwrites both values and Detach
        // puts them back.
        ropemass = end.mass;
        ropeCentre_ = end.centerOfMass;
    }
}

void AttachOnCollision::SetRopeEndCentre(SceneNode& load) {
    // Where the load's middle will be once it sits at this node's origin, in the rope end's space.
    Vec3 middle{};
    // The first volume that is not a trigger gives the middle; with none, the load's own origin is
    // used.
    for (ContactVolume* v : load.GetComponents<ContactVolume>())
        if (!v->isTrigger) {
            middle = v->center;
            break;
        }
    // The load is still being tweened toward the origin, so its final place is computed instead of
    // its current one. Its rotation must already be relative to this node, so SetParent has to
    // come first. An unturned load with its centre at (0, 1, 0) gives the point (0, 1, 0) in this
    // node's space.
    const Vec3 here = node().TransformPoint(load.localRotation() * middle);
    ropend->RequireComponent<PhysicsBody>("PhysicsBody").centerOfMass = ropend->InverseTransformPoint(here);
}

void AttachOnCollision::SetRopeEndMass(float m) { ropend->RequireComponent<PhysicsBody>("PhysicsBody").SetMass(m); }

void AttachOnCollision::OnTriggerEnter(ContactVolume& other) {
    SceneNode& entering = other.node();
    if (entering.CompareTag(tagToAttach) && !Picked()) {
        Attach(other);
    } else if (entering.CompareTag(droptag) && Picked()) {
        pick_collider->SetEnabled(false);
        drop_collider->SetEnabled(true);
        entering.SetActive(false);
        Detach(entering);
    }
}

void AttachOnCollision::Attach(ContactVolume& other) {
    onAttach.Invoke();
    pick_collider->SetEnabled(false);
    drop_collider->SetEnabled(true);
    SceneNode& load = other.node();
    // Read before SetParent replaces it. With newparent set, the configured parent is kept as the
    // place to return the load to.
    if (!newparent) parent = load.parent();
    picked = load;
    load.SetParent(&node(), true);
    tweens().LocalMove(load, {0, 0, 0}, 0.25f);
    if (auto* body = load.GetComponent<PhysicsBody>()) {
        // The mass must be copied before the body is removed, since Detach gives it to the new
        // body. A load without a body leaves mass and the rope end as they were.
        mass = body->mass;
        if (ropend) {
            SetRopeEndMass(mass);
            SetRopeEndCentre(load);
        }
        RemoveBody(*body);
    }
    // This follows SetRopeEndCentre because that method skips triggers: with disbale_colliders
    // set, the boxes would no longer count toward the middle.
    for (ContactVolume* v : load.GetComponents<ContactVolume>())
        if (v->shape == VolumeShape::Box) v->SetTrigger(disbale_colliders);
    Picked() = true;
    if (btnDrop) btnDrop->SetActive(true);
    load.SetTag(newtag);
    if (arrow) arrow->SetActive(false);
    if (drop) drop->SetActive(true);
    if (change_layer) load.SetLayer(node().layer());
}

void AttachOnCollision::Detach(SceneNode& other) {
    onDetach.Invoke();
    SceneNode& load = *picked;
    load.SetParent(&*parent, true);
    // Only X and Z are tweened, leaving the height to the fall. The target is the drop volume's
    // local position, used as a position under parent, so both need the same parent space.
    tweens().LocalMoveAxis(load, 0, other.localPosition().x, 0.25f);
    tweens().LocalMoveAxis(load, 2, other.localPosition().z, 0.25f);
    auto newBody = [&] {
        PhysicsBody* b = load.GetComponent<PhysicsBody>();
        // An existing body is reused, so the two conditions below can both hold without adding a
        // second one.
        if (!b) b = &load.AddComponent<PhysicsBody>();
        b->SetMass(mass);
        b->interpolate = true;
    };
    if (GetComponent<PhysicsBody>() && add_rigidbody) newBody();
    if (addnew_rigidboy) {
        newBody();
        ropend->RequireComponent<PhysicsBody>("PhysicsBody").SetMass(ropemass);
    }
    for (ContactVolume* v : load.GetComponents<ContactVolume>())
        if (v->shape == VolumeShape::Box) {
            v->SetTrigger(false);
            break;
        }
    // Kept for EnableBoxCollider, which runs after picked has been cleared.
    lastobject = load;
    picked.Reset(nullptr);
    if (ropend) {
        SetRopeEndMass(ropemass);
        ropend->RequireComponent<PhysicsBody>("PhysicsBody").centerOfMass = ropeCentre_;
    }
    if (btnDrop) btnDrop->SetActive(false);
    Picked() = false;
    // The delay equals the 0.25 s of the tweens, so the load does not get its pickup tag back
    // while it is still sliding into place.
    Invoke("EnableBoxCollider", 0.25f);
    if (drop) drop->SetActive(false);
}

void AttachOnCollision::EnableBoxCollider() { lastobject->SetTag(oldtag ? tagToAttach : "Untagged"); }

void AttachOnCollision::Describe(TypeBuilder<AttachOnCollision>& t) {
    using C = AttachOnCollision;
    t.Field("btnDrop", &C::btnDrop).Field("parent", &C::parent).Field("ropend", &C::ropend);
    t.Field("arrow", &C::arrow).Field("drop", &C::drop);
    t.Field("tagToAttach", &C::tagToAttach).Field("newtag", &C::newtag).Field("droptag", &C::droptag);
    t.Field("oldtag", &C::oldtag).Field("add_rigidbody", &C::add_rigidbody);
    t.Field("addnew_rigidboy", &C::addnew_rigidboy).Field("newparent", &C::newparent);
    t.Field("disbale_colliders", &C::disbale_colliders).Field("change_layer", &C::change_layer);
    t.Field("pick_collider", &C::pick_collider).Field("drop_collider", &C::drop_collider);
    t.Field("picked", &C::picked).Field("lastobject", &C::lastobject);
    t.Field("onAttach", &C::onAttach).Field("onDetach", &C::onDetach).Field("mass", &C::mass);
    t.Method("EnableBoxCollider", &C::EnableBoxCollider);
}

}  // namespace ws
