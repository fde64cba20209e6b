/*
 * Enters the physics component types in the shared TypeRegistry under their text names;
 * RegisterPhysicsTypes has to be called for that to happen, since nothing here registers itself at
 * static initialisation.
 */
#include "platform/Registration.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/DriveController.h"
#include "platform/physics/ParticleEmitter.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/RopeSim.h"

namespace ws {

void RegisterPhysicsTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<PhysicsBody>("PhysicsBody");
    r.Register<ContactVolume>("ContactVolume");
    r.Register<PhysicsJoint>("PhysicsJoint");
    r.Register<ParticleEmitter>("ParticleEmitter");
    r.Register<DriveController>("DriveController");
    r.Register<RopeSim>("RopeSim");
}

}  // namespace ws
