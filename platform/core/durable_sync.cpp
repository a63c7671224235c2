#include "platform/core/durable_sync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void SyncDurableFiles() {
#ifdef __EMSCRIPTEN__
  // The page's script copies the mounted player folder to IndexedDB; a sync asked for while one
  // runs is run again after it, so the last write always lands.
  EM_ASM({
    if (Module.encoreSyncFiles) Module.encoreSyncFiles();
  });
#endif
}

}  // namespace engine
