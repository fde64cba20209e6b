#include "cutscenes/ShipyardSetup.h"

#include <cmath>

#include "cutscenes/VehicleSetup.h"
#include "machines/lifting/Connectable.h"
#include "platform/services/MinimapView.h"

namespace ws {

void ShipyardSetup::OnStart() {
    stage = 1;
    MinimapOf(*Map).SetTarget(&*gantry);
    gantryPanel->SetActive(true);
    gantryCam->SetActive(true);
    releaseButton->SetActive(false);
}

void ShipyardSetup::OnFrame() {
    if (stage != 1) return;
    if (arrow && arrow->activeSelf() && hook->connected()) arrow->SetActive(false);
    const Vec3 d = hull->position() - berth->position();
    const bool over = std::fabs(d.x) <= berthHalfSize.x && std::fabs(d.z) <= berthHalfSize.z;
    const bool show = hook->connected() && over;
    if (releaseButton->activeSelf() != show) releaseButton->SetActive(show);
}

void ShipyardSetup::HullInBerth() {
    if (stage != 1) return;
    stage = 2;
    Log::Line("Hull section in its berth");
    gantryPanel->SetActive(false);
    gantryCam->SetActive(false);
    sliderPanel->SetActive(true);
    sliderCam->SetActive(true);
    MinimapOf(*Map).SetTarget(&*sliderCrane);
}

void ShipyardSetup::Describe(TypeBuilder<ShipyardSetup>& t) {
    using C = ShipyardSetup;
    t.Field("Map", &C::Map).Field("gantry", &C::gantry).Field("gantryPanel", &C::gantryPanel);
    t.Field("gantryCam", &C::gantryCam).Field("hook", &C::hook).Field("releaseButton", &C::releaseButton);
    t.Field("arrow", &C::arrow);
    t.Field("hull", &C::hull).Field("berth", &C::berth).Field("berthHalfSize", &C::berthHalfSize);
    t.Field("sliderCrane", &C::sliderCrane).Field("sliderPanel", &C::sliderPanel).Field("sliderCam", &C::sliderCam);
    t.Field("stage", &C::stage);
    t.Method("HullInBerth", &C::HullInBerth);
}

}  // namespace ws
