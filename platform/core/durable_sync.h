// Where files live in memory and are kept elsewhere (the browser keeps the player's folder in
// IndexedDB), a durable write is only durable once that copy is brought up to date.
// SyncDurableFiles() is called after every write the game treats as done; on a real disk it does
// nothing, since the write was flushed already.
//
// That copy lands a moment after the write returns, so a page closed meanwhile would lose the
// write. Each such write is therefore first recorded in a journal that is kept at once (the page's
// localStorage), before the write returns: one record per write under the name of what was
// written, kept until a copy made after it has landed, and read back, oldest first, at the next
// start, where it is applied again over the copy. A record applied over a copy that already holds
// it changes nothing, so a journal cleared late is harmless. On a real disk there is no journal.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

void SyncDurableFiles();

class DurableJournal {
 public:
  virtual ~DurableJournal() = default;
  // Records one write under `name`; false when it could not be kept (the journal is full).
  virtual bool Append(std::string_view name, std::span<const std::uint8_t> record) = 0;
  // The records under `name` not yet known to be in the durable copy, oldest first.
  virtual std::vector<std::vector<std::uint8_t>> Records(std::string_view name) = 0;
};

// Record names: a file written whole (the record is its new contents, which the page puts back
// before the game starts), and a settings store (its own records of changed values).
inline constexpr std::string_view kJournalFile = "file:";
inline constexpr std::string_view kJournalStore = "store:";

// The journal in use: the page's in the browser, none elsewhere unless one was set (tests).
DurableJournal* CurrentDurableJournal();
// Sets the journal in use (nullptr: none) and returns the one before.
DurableJournal* SetDurableJournal(DurableJournal* journal);

}  // namespace engine
