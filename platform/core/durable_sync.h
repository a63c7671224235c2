// Where files live in memory and are kept elsewhere (the browser keeps the player's folder in
// IndexedDB), a durable write is only durable once that copy is brought up to date.
// SyncDurableFiles() is called after every write the game treats as done; on a real disk it does
// nothing, since the write was flushed already.
#pragma once

namespace engine {

void SyncDurableFiles();

}  // namespace engine
