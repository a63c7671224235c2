// The reflection table of a mini-game's performer, written once. Include it only in the source
// that defines the performer's Reflect.
#pragma once

#include "platform/anim/animator.h"
#include "platform/components/audio_source.h"
#include "platform/components/renderers.h"
#include "platform/core/reflect.h"
#include "stage/performer.h"
#include "stage/reflect_util.h"

namespace stage {

template <class Derived, class GM>
template <class Props>
void Performer<Derived, GM>::ReflectPerformer(engine::TypeBuilder<Derived>& t, Props props) {
  using B = PerformerBase;
  using P = Performer;
  t.Field("animator", Inherited<Derived>(&B::animator))
      .State("GameManager", Inherited<Derived>(&P::GameManager))
      .State("SkinnedMeshRenderer", Inherited<Derived>(&P::SkinnedMeshRenderer));
  if constexpr (DefaultsFor<GM>().performer.hasAudioSource)
    t.Field("audioSource", Inherited<Derived>(&B::audioSource));
  t.Field("pos", Inherited<Derived>(&B::pos));
  props(t);
  t.Method("Walk", Inherited<Derived>(&B::Walk))
      .Method("Win", Inherited<Derived>(&B::Win))
      .Method("CreateTrophy", Inherited<Derived>(&B::CreateTrophy))
      .Method("Lose", Inherited<Derived>(&B::Lose));
}

}  // namespace stage
