/*
 * Keeps the set of touching pairs and turns changes to it into exit and enter calls. Begin, End,
 * SetTouching and Drop update pairs_ at once and note what is owed in ended_ and begun_, where
 * opposite changes can cancel out before TakeCalls empties both. pairs_ must stay sorted by key,
 * since lookups are binary searches.
 */
#include "platform/physics/scene/contact_ledger.h"

#include <algorithm>
#include <utility>

namespace engine {

ContactLedger::Key ContactLedger::MakeKey(Space space, bool trigger, uint64_t x, uint64_t y) {
  // Ordering the ids makes (7, 3) and (3, 7) the same pair. The kind is part of the key, so a pair
  // that switches kind ends under one key and begins under another.
  return {space, std::min(x, y), std::max(x, y), trigger};
}

std::vector<ContactLedger::Pair>::iterator ContactLedger::FindPair(const Key& key) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const Pair& p, const Key& k) { return p.key < k; });
  return it != pairs_.end() && it->key == key ? it : pairs_.end();
}

void ContactLedger::Add(const Key& key, const Side& a, const Side& b) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const Pair& p, const Key& k) { return p.key < k; });
  // Keeps side a matched to key.lo, whichever way round the caller named the two.
  const bool swap = a.id != key.lo;
  pairs_.insert(it, Pair{key, swap ? b : a, swap ? a : b});
}

void ContactLedger::Begin(Space space, bool trigger, const Side& a, const Side& b) {
  const Key key = MakeKey(space, trigger, a.id, b.id);
  if (FindPair(key) != pairs_.end()) return;
  // Exits left by Drop are not resumable, so they stay owed and the new touch gets its own enter.
  auto resumed = std::find_if(ended_.begin(), ended_.end(),
                              [&](const Ended& e) { return e.mayResume && e.pair.key == key; });
  if (resumed != ended_.end()) {
    // Ended and begun again within one step: as far as the objects can tell it never parted.
    ended_.erase(resumed);
    Add(key, a, b);
    return;
  }
  Add(key, a, b);
  begun_.push_back(key);
}

void ContactLedger::Finish(std::vector<Pair>::iterator it, bool mayResume) {
  auto begun = std::find(begun_.begin(), begun_.end(), it->key);
  if (begun != begun_.end()) {
    // Begun and ended within one step, before anyone heard of it: nothing to say.
    begun_.erase(begun);
  } else {
    // Moves both sides along with the key, so the exit can still name its objects once the pair is
    // erased.
    ended_.push_back({std::move(*it), mayResume});
  }
  pairs_.erase(it);
}

void ContactLedger::End(Space space, bool trigger, uint64_t a, uint64_t b) {
  auto it = FindPair(MakeKey(space, trigger, a, b));
  if (it != pairs_.end()) Finish(it, true);
}

void ContactLedger::SetTouching(Space space, const std::vector<Touch>& touching) {
  std::vector<Key> now;
  now.reserve(touching.size());
  for (const Touch& t : touching) now.push_back(MakeKey(space, t.trigger, t.a.id, t.b.id));
  std::sort(now.begin(), now.end());
  // Collected first because Finish erases from pairs_, which would invalidate the loop's
  // iterators; each key is then looked up afresh.
  std::vector<Key> gone;
  for (const Pair& p : pairs_)
    if (p.key.space == space && !std::binary_search(now.begin(), now.end(), p.key))
      gone.push_back(p.key);
  for (const Key& k : gone) Finish(FindPair(k), true);
  // Begin ignores pairs already present, so continuing touches and duplicates in the list add
  // nothing.
  for (const Touch& t : touching) Begin(space, t.trigger, t.a, t.b);
}

void ContactLedger::Drop(Space space, uint64_t side, bool tell) {
  // The index stays put after an erase, because the next pair has slid into its place.
  for (size_t i = 0; i < pairs_.size();) {
    const Key& k = pairs_[i].key;
    if (k.space != space || (k.lo != side && k.hi != side)) {
      ++i;
      continue;
    }
    if (tell) {
      Finish(pairs_.begin() + static_cast<long>(i), false);
    } else {
      // Must come before the erase below, as k refers into pairs_.
      std::erase(begun_, k);
      pairs_.erase(pairs_.begin() + static_cast<long>(i));
    }
  }
}

void ContactLedger::Clear() {
  pairs_.clear();
  ended_.clear();
  begun_.clear();
}

std::vector<ContactLedger::Call> ContactLedger::TakeCalls() {
  std::vector<Call> calls;
  calls.reserve(ended_.size() + begun_.size());
  std::sort(ended_.begin(), ended_.end(),
            [](const Ended& l, const Ended& r) { return l.pair.key < r.pair.key; });
  for (Ended& e : ended_)
    calls.push_back({false, e.pair.key, std::move(e.pair.a), std::move(e.pair.b)});
  std::sort(begun_.begin(), begun_.end());
  // Sides are copied here, unlike for exits, because these pairs are still touching and remain in
  // pairs_.
  for (const Key& k : begun_) {
    auto it = FindPair(k);
    if (it != pairs_.end()) calls.push_back({true, k, it->a, it->b});
  }
  ended_.clear();
  begun_.clear();
  return calls;
}

}  // namespace engine
