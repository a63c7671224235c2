#include "scenes/scene_link.h"

#include "platform/core/engine.h"

void SceneLink::Load(int position) { gameObject()->engine().LoadScene(position); }
