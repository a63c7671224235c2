/*
 * Enters the engine's stage components in the shared type registry. The names are separate
 * strings, so renaming a class does not change the name it is registered under.
 */
#include "platform/components/component_types.h"

#include "platform/components/audio_source.h"
#include "platform/components/camera.h"
#include "platform/components/particle_system.h"
#include "platform/components/renderers.h"
#include "platform/core/reflect.h"

namespace engine {

void RegisterComponentTypes() {
  TypeRegistry& r = TypeRegistry::Get();
  r.Add<AudioSource>("AudioSource");
  r.Add<Camera>("Camera");
  r.Add<ParticleSystem>("ParticleSystem");
  r.Add<MeshRenderer>("MeshRenderer");
  r.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  r.Add<SpriteRenderer>("SpriteRenderer");
}

}  // namespace engine
