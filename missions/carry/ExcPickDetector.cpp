/*
 * Turns trigger contacts at the arm into a pick or a drop, chosen by the tag of the volume that
 * entered. Pick hangs the touched node under this one, and the isTree, isLamp and ispicked flags
 * remember it until a drop volume arrives. Lay then moves the load under the drop node and fits it
 * to its place, and the completion routine starts.
 */
#include "missions/carry/ExcPickDetector.h"

#include "missions/CompleteLevel.h"
#include <algorithm>
#include <limits>

#include "platform/physics/ContactVolume.h"
#include "platform/render/MeshData.h"
#include "platform/wayfinding/MinimapMarker.h"

namespace ws {

TimedRoutine ExcPickDetector::CompleteMyLevel() { return CompleteLevelAfter(2.0f); }

void ExcPickDetector::Pick(ContactVolume& volume, Vec3 carriedAt) {
    SceneNode& picked = volume.node();
    volume.SetEnabled(false);
    picked.SetParent(&node(), true);
    tweens().LocalMove(picked, carriedAt, 1.0f);
}

// Without a place the load is only put at the drop's position and the fitting below is skipped.
void ExcPickDetector::Lay(SceneNode& carried, SceneNode& drop, SceneNode* place) {
    carried.SetParent(&drop, true);
    carried.SetPosition(drop.position());
    if (place == nullptr) return;
    // Lying down along the place, foot towards its front; then moved so that what is drawn of it is
    // centred over the place and its lowest point rests at the place's height.
    carried.SetRotation(place->rotation() * Quat::Euler(-90, 0, 0));
    // The bounds start inside out, so the first vertex sets both ends, and an untouched lo.y still
    // equals infinity, which tells that no vertex was seen.
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (MeshRenderer* r : carried.GetComponentsInChildren<MeshRenderer>()) {
        // A model's own mesh is not at hand here; its node's unit box stands in for it.
        MeshData mesh = MakePrimitive(r->model.empty() ? r->mesh : PrimitiveMesh::Box);
        for (const MeshVertex& v : mesh.vertices) {
            // Measuring in the place's own axes makes "lowest" and "centre" follow the place's
            // tilt and heading, not the world's.
            Vec3 p = place->InverseTransformPoint(r->node().TransformPoint(v.position));
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], p[i]);
                hi[i] = std::max(hi[i], p[i]);
            }
        }
    }
    if (lo.y == inf) return;  // nothing drawn: nothing to rest
    // For lo (1, 0.5, -2) and hi (3, 1, 0) the shift is (-2, -0.5, 1) in the place's axes: x and z
    // then run from -1 to 1 and the lowest point is at 0.
    Vec3 shift = place->TransformDirection({-(lo.x + hi.x) / 2, -lo.y, -(lo.z + hi.z) / 2});
    carried.SetPosition(carried.position() + shift);
}

void ExcPickDetector::OnTriggerEnter(ContactVolume& other) {
    SceneNode& entering = other.node();
    if (entering.CompareTag("Tree")) {
        isTree = true;
        ispicked = true;
        Pick(other, {-0.797f, 0.147f, 0.547f});
        treeDropPoint->SetActive(true);
        arrow_sign->SetActive(false);
        RemoveMinimapMarker(entering);
    } else if (entering.CompareTag("StreetLight")) {
        isLamp = true;
        ispicked = true;
        Pick(other, {-1.3f, -0.2f, 0});
        LampDropPoint->SetActive(true);
        arrow_sign_2->SetActive(false);
        RemoveMinimapMarker(entering);
    } else if (entering.CompareTag("DropPoint")) {
        if (!markers_.Take(entering)) return;
        tweens().LocalRotate(*Arm, {16, -0.032f, 0.043f}, 1.0f);
        if (ispicked) {
            // Lay gets the tree and Lamp references, not the node Pick took, so each must refer to
            // the object that carries the matching tag.
            if (isTree) Lay(*tree, entering, treeDropPoint.get());
            if (isLamp) Lay(*Lamp, entering, LampDropPoint.get());
        }
        StartRoutine(CompleteMyLevel());
    }
}

void ExcPickDetector::Describe(TypeBuilder<ExcPickDetector>& t) {
    using C = ExcPickDetector;
    t.Field("Arm", &C::Arm).Field("tree", &C::tree).Field("Lamp", &C::Lamp);
    t.Field("treeDropPoint", &C::treeDropPoint).Field("LampDropPoint", &C::LampDropPoint);
    t.Field("arrow_sign", &C::arrow_sign).Field("arrow_sign_2", &C::arrow_sign_2);
    t.Field("isTree", &C::isTree).Field("isLamp", &C::isLamp).Field("ispicked", &C::ispicked);
}

}  // namespace ws
