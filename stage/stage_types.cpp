/*
 * Adds the shared stage components to the type registry under the names scene data uses, and
 * registers a reset for one static pointer.
 */
#include "stage/stage_types.h"

#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "stage/alert_image.h"
#include "stage/hand_tutorial.h"
#include "stage/healt_properties.h"
#include "stage/jury_crossed.h"
#include "stage/scene_light_object.h"
#include "stage/slider_control.h"
#include "stage/sound_manager.h"

void RegisterStageTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.Add<HealtProperties>("HealtProperties");
  r.Add<SoundManager>("SoundManager");
  r.Add<SceneLightObject>("SceneLightObject");
  r.Add<JuryCrossed>("JuryCrossed");
  r.Add<AlertImage>("AlertImage");
  r.Add<SliderControl>("SliderControl");
  // The qualified name keeps this class apart from the plain SliderControl entry.
  r.Add<Bounce::SliderControl>("Bounce.SliderControl");
  r.Add<Fall::SliderControl>("Fall.SliderControl");
  r.Add<SliderHandArea>("SliderHandArea");
  r.Add<HandTutorial>("HandTutorial");
  // The static instance outlives the objects it points to, so a reset clears it.
  engine::RegisterStaticReset([] {
    HealtProperties::instance = nullptr;
  });
}
