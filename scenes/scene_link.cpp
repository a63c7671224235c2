/*
 * Hands a scene list position straight to the engine; reflection makes Load callable by name.
 */
#include "scenes/scene_link.h"

#include "platform/core/engine.h"
#include "platform/core/reflect.h"

void SceneLink::Load(int position) { gameObject()->engine().LoadScene(position); }

void SceneLink::Reflect(engine::TypeBuilder<SceneLink>& t) { t.Method("Load", &SceneLink::Load); }
