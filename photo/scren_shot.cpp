/*
 * At Start, exempts its own object from destruction on scene loads.
 */
#include "photo/scren_shot.h"

#include "platform/core/engine.h"

void ScrenShot::Start() {
  gameObject()->engine().DontDestroyOnLoad(gameObject());
}
