/*
 * Steps the level through three stages, held in `stage`, one for each crane. `OnStart` sets stage
 * 1, `HullInBerth` moves 1 to 2 and `GangwayDocked` moves 2 to 3, each ignoring calls made in
 * another stage. `OnFrame` keeps only the arrows and the release button up to date and never
 * changes the stage.
 */
#include "cutscenes/ShipyardSetup.h"

#include <cmath>

#include "cutscenes/VehicleSetup.h"
#include "machines/lifting/Connectable.h"
#include "machines/lifting/CraneControll.h"
#include "machines/lifting/Magnet.h"
#include "machines/lifting/MobileCran.h"
#include "machines/lifting/ShipBuildingCrane.h"
#include "platform/wayfinding/MinimapView.h"

namespace ws {

namespace {

// Skips empty references and nodes already in the wanted state, so `OnFrame` can call it every
// frame without switching a node again.
void Show(const Ref<SceneNode>& n, bool on) {
    if (n && n->activeSelf() != on) n->SetActive(on);
}

}  // namespace

void ShipyardSetup::OnStart() {
    stage = 1;
    MinimapOf(*Map).SetTarget(&*gantry);
    Show(gantryPanel, true);
    Show(gantryCam, true);
    Show(releaseButton, false);
    Show(jibPanel, false);
    Show(jibCam, false);
    Show(coverArrow, false);
    if (jibCrane) jibCrane->SetEnabled(false);
}

void ShipyardSetup::OnFrame() {
    if (stage == 3) {
        // Worked out anew each frame, so the arrow comes back if the magnet lets the cover go.
        if (cover) Show(coverArrow, !cover->holding());
        return;
    }
    if (stage != 1) return;
    // Unlike the cover's arrow, this one is not shown again after the hook first connects.
    if (arrow && arrow->activeSelf() && hook->connected()) arrow->SetActive(false);
    // Only X and Z count, so the hull may hang at any height. With half sizes 4 and 3, an offset
    // of (3.5, 10, -2.9) is over the berth and (4.2, 10, 0) is not; the limits themselves are
    // included.
    const Vec3 d = hull->position() - berth->position();
    const bool over = std::fabs(d.x) <= berthHalfSize.x && std::fabs(d.z) <= berthHalfSize.z;
    Show(releaseButton, hook->connected() && over);
}

void ShipyardSetup::HullInBerth() {
    // Later calls do nothing, so a relay that fires again cannot bring the slider crane's panel
    // and camera back.
    if (stage != 1) return;
    stage = 2;
    log().Line("Hull section in its berth");
    if (gantryCrane) gantryCrane->SetEnabled(false);
    Show(gantryPanel, false);
    Show(gantryCam, false);
    Show(sliderPanel, true);
    Show(sliderCam, true);
    MinimapOf(*Map).SetTarget(&*sliderCrane);
}

void ShipyardSetup::GangwayDocked() {
    // A gangway that lands before the hull is in its berth is ignored and not remembered; the call
    // has to come again in stage 2.
    if (stage != 2) return;
    stage = 3;
    log().Line("Gangway on the deck");
    if (sliderControl) {
        sliderControl->Reset();
        sliderControl->SetEnabled(false);
    }
    Show(sliderPanel, false);
    Show(sliderCam, false);
    // Without a jib crane the minimap stays on the slider crane, while the panel, camera and arrow
    // below still appear.
    if (jibCrane) {
        jibCrane->SetEnabled(true);
        MinimapOf(*Map).SetTarget(&jibCrane->node());
    }
    Show(jibPanel, true);
    Show(jibCam, true);
    Show(coverArrow, true);
}

void ShipyardSetup::Describe(TypeBuilder<ShipyardSetup>& t) {
    using C = ShipyardSetup;
    t.Field("Map", &C::Map).Field("gantry", &C::gantry).Field("gantryCrane", &C::gantryCrane);
    t.Field("gantryPanel", &C::gantryPanel).Field("gantryCam", &C::gantryCam).Field("hook", &C::hook);
    t.Field("releaseButton", &C::releaseButton).Field("arrow", &C::arrow);
    t.Field("hull", &C::hull).Field("berth", &C::berth).Field("berthHalfSize", &C::berthHalfSize);
    t.Field("sliderCrane", &C::sliderCrane).Field("sliderControl", &C::sliderControl);
    t.Field("sliderPanel", &C::sliderPanel).Field("sliderCam", &C::sliderCam);
    t.Field("jibCrane", &C::jibCrane).Field("jibPanel", &C::jibPanel).Field("jibCam", &C::jibCam);
    t.Field("cover", &C::cover).Field("coverArrow", &C::coverArrow).Field("stage", &C::stage);
    t.Method("HullInBerth", &C::HullInBerth).Method("GangwayDocked", &C::GangwayDocked);
}

}  // namespace ws
