/*
 * Registers two members inherited from the shared performer under this type, through
 * stage::Inherited, and adds no behaviour of its own.
 */
#include "shop/display_performer.h"

#include "platform/anim/animator.h"
#include "platform/components/renderers.h"
#include "stage/reflect_util.h"

void DisplayPerformer::Reflect(engine::TypeBuilder<DisplayPerformer>& t) {
  using D = DisplayPerformer;
  t.Field("animator", stage::Inherited<D>(&D::animator))
      .State("SkinnedMeshRenderer", stage::Inherited<D>(&D::SkinnedMeshRenderer));
}
