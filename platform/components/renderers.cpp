/*
 * Describes the renderer components and their material to reflection, pairing each field name with
 * its member. Material uses a RecordBuilder because it is a plain struct held by value inside the
 * mesh renderers, not a component.
 */
#include "platform/components/renderers.h"

#include "platform/core/reflect.h"

namespace engine {

void Material::Reflect(RecordBuilder<Material>& b) {
  b.Field("color", &Material::color)
      .Field("mainTexture", &Material::mainTexture)
      .Field("lit", &Material::lit)
      .Field("blend", &Material::blend);
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh)
      .Field("material", &MeshRenderer::material)
      .Field("castShadow", &MeshRenderer::castShadow)
      .Method("SetColor", &MeshRenderer::SetColor);
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
  // SetMainTexture is not listed; through reflection the texture is reached as a field of
  // material.
  t.Field("mesh", &SkinnedMeshRenderer::mesh)
      .Field("material", &SkinnedMeshRenderer::material)
      .Field("rootBone", &SkinnedMeshRenderer::rootBone)
      .Field("castShadow", &SkinnedMeshRenderer::castShadow);
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("blend", &SpriteRenderer::blend)
      .Field("billboard", &SpriteRenderer::billboard)
      .Field("size", &SpriteRenderer::size);
}

}  // namespace engine
