#include "platform/core/durable_sync.h"

#include <atomic>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// The page's journal (Module.encoreJournal in app/web/page.js, on localStorage).
class PageJournal final : public DurableJournal {
 public:
  bool Append(std::string_view name, std::span<const std::uint8_t> record) override {
    return EM_ASM_INT(
               {
                 if (!Module.encoreJournal) return 0;
                 return Module.encoreJournal.append(UTF8ToString($0, $1),
                                                    HEAPU8.subarray($2, $2 + $3))
                            ? 1
                            : 0;
               },
               name.data(), name.size(), record.data(), record.size()) != 0;
  }

  std::vector<std::vector<std::uint8_t>> Records(std::string_view name) override {
    const int count = EM_ASM_INT(
        {
          Module.encoreJournalRead =
              Module.encoreJournal ? Module.encoreJournal.records(UTF8ToString($0, $1)) : [];
          return Module.encoreJournalRead.length;
        },
        name.data(), name.size());
    std::vector<std::vector<std::uint8_t>> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      std::vector<std::uint8_t>& record = records[static_cast<std::size_t>(i)];
      record.resize(static_cast<std::size_t>(
          EM_ASM_INT({ return Module.encoreJournalRead[$0].length; }, i)));
      EM_ASM({ HEAPU8.set(Module.encoreJournalRead[$0], $1); }, i, record.data());
    }
    EM_ASM({ delete Module.encoreJournalRead; });
    return records;
  }
};

DurableJournal* DefaultJournal() {
  static PageJournal page;
  return &page;
}
#else
DurableJournal* DefaultJournal() {
  return nullptr;  // a real disk: the write itself is durable
}
#endif

// Read by whichever thread writes a file (the photo's writer on the desktop).
std::atomic<DurableJournal*>& Current() {
  static std::atomic<DurableJournal*> journal{DefaultJournal()};
  return journal;
}

}  // namespace

void SyncDurableFiles() {
#ifdef __EMSCRIPTEN__
  // The page's script copies the mounted player folder to IndexedDB; a sync asked for while one
  // runs is run again after it, so the last write always lands.
  EM_ASM({
    if (Module.encoreSyncFiles) Module.encoreSyncFiles();
  });
#endif
}

DurableJournal* CurrentDurableJournal() {
  return Current().load();
}

DurableJournal* SetDurableJournal(DurableJournal* journal) {
  return Current().exchange(journal);
}

}  // namespace engine
