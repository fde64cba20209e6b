#include "cutscenes/VehicleSetup.h"

#include "machines/earthmoving/FollowCamera.h"
#include "platform/services/DriveController.h"
#include "platform/services/MinimapView.h"

namespace ws {

namespace {
template <class T>
T& Require(SceneNode& n, const char* type) {
    if (T* c = n.GetComponent<T>()) return *c;
    throw MissingReference(std::string(type) + " on " + n.name());
}
}  // namespace

DriveController& DriverOf(SceneNode& v) { return Require<DriveController>(v, "DriveController"); }
MinimapView& MinimapOf(SceneNode& m) { return Require<MinimapView>(m, "MinimapView"); }
FollowCamera& FollowCameraOf(SceneNode& c) { return Require<FollowCamera>(c, "FollowCamera"); }

}  // namespace ws
