/*
 * Registers the two audio component types under fixed names in the process-wide TypeRegistry, by
 * which they can be looked up.
 */
#include "platform/Registration.h"
#include "platform/audio/AmbientSound.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

void RegisterAudioTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<SoundSource>("SoundSource");
    r.Register<AmbientSound>("AmbientSound");
}

}  // namespace ws
