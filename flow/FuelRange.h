#pragma once
// Beside a fuel gauge (Petrol): whether the fuel left reaches the destination at the current rate of
// use. The route is a list of waypoints ending at the destination; the distance still to drive runs
// from the vehicle to the end of the route segment nearest to it, then along the rest of the route.
// The rate is the needle's degrees per metre at the vehicle's present speed (the last one measured
// while it stands, at first the rate without the speed's rounding). The mark, a child image of the
// gauge, shows where the needle will stand on arrival, in `okColor` while that is short of empty and
// in `shortColor` when the tank would run dry on the way.
#include <vector>

#include "platform/core/Engine.h"

namespace ws {

class Petrol;

class FuelRange : public Component {
public:
    Ref<Petrol> petrol;
    std::vector<Ref<SceneNode>> route;
    Ref<SceneNode> mark;
    Color okColor{0.31f, 0.78f, 0.42f, 1};
    Color shortColor{0.93f, 0.26f, 0.21f, 1};
    float emptyAngle = 80;  // the gauge's empty mark, degrees

    void OnLateFrame() override;

    // Metres of route left from a world position.
    float RemainingRoute(Vec3 from) const;
    float degreesPerMetre() const { return perMetre_; }
    float arrivalAngle() const { return arrival_; }
    bool reaches() const { return arrival_ < emptyAngle; }

    static void Describe(TypeBuilder<FuelRange>& t);

private:
    float perMetre_ = -1;  // unknown until the first frame
    float arrival_ = 0;
};

}  // namespace ws
