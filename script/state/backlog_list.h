// The backlog: the newest message texts, oldest first, each with the name of
// the voice that went with it.
#pragma once
#include <cstddef>
#include <deque>
#include <string>

struct BacklogEntry {
  std::string Text;
  std::string Voice;  // empty: no voice
};

class BacklogEntryList {
 public:
  static constexpr size_t kCapacity = 60;

  // Appends; past the capacity the oldest entry goes.
  void Append(BacklogEntry entry);
  void Clear() { entries_.clear(); }

  size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  const BacklogEntry& operator[](size_t i) const { return entries_[i]; }
  const BacklogEntry& Newest() const { return entries_.back(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::deque<BacklogEntry> entries_;
};

// The game's backlog; MESSAGE fills it, a loaded save replaces it.
extern BacklogEntryList BacklogList;
