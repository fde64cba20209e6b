#pragma once
// A rope-end attacher: its trigger volume picks up a load tagged `tagToAttach` (the load becomes a
// child of this node, without a body of its own, and the rope end takes its mass) and sets it down
// when it meets a drop volume tagged `droptag` (the load goes back to `parent` at the drop volume's
// X and Z, with a new body, and falls the rest of the way). `Picked` is one flag for every
// attacher in the world (kept by the world, so worlds share none): while any of them carries a load,
// none picks another. While a load is carried the rope
// end's centre of mass moves to the load's middle, so the load hangs and swings as the heavy thing
// it is rather than pivoting about the hook's point.
#include "platform/core/Engine.h"

namespace ws {

class ContactVolume;

class AttachOnCollision : public Component {
public:
    Ref<SceneNode> btnDrop;
    Ref<SceneNode> parent;
    Ref<SceneNode> ropend;
    Ref<SceneNode> arrow;
    Ref<SceneNode> drop;
    // True while any attacher in this world carries a load.
    bool& Picked() const;
    std::string tagToAttach;
    std::string newtag;
    std::string droptag;
    bool oldtag = true;
    bool add_rigidbody = true;
    bool addnew_rigidboy = false;
    bool newparent = false;
    bool disbale_colliders = false;
    bool change_layer = true;
    Ref<ContactVolume> pick_collider;
    Ref<ContactVolume> drop_collider;
    Ref<SceneNode> picked;
    Ref<SceneNode> lastobject;
    SceneEvent onAttach;
    SceneEvent onDetach;
    float mass = 100;

    // Releases the carried load at the drop volume `other`.
    void Detach(SceneNode& other);
    // Gives the load released last its tag again (0.25 s after the release).
    void EnableBoxCollider();

    void OnStart() override;
    void OnTriggerEnter(ContactVolume& other) override;
    static void Describe(TypeBuilder<AttachOnCollision>& t);

private:
    void Attach(ContactVolume& other);
    void SetRopeEndMass(float m);
    void SetRopeEndCentre(SceneNode& load);
    float ropemass = 0;
    Vec3 ropeCentre_{};
};

}  // namespace ws
