// The capped backlog list.
#include "script/state/backlog_list.h"

#include <utility>

// Appends at the back and drops from the front beyond 60 entries.
BacklogEntryList BacklogList;

void BacklogEntryList::Append(BacklogEntry entry) {
  entries_.push_back(std::move(entry));
  while (entries_.size() > kCapacity) entries_.pop_front();
}
