// The menu items offered while the game waits for the player at a page end or
// a choice: the debug window, and saving outside a replay.
#pragma once

// Enables them for its lifetime; they are greyed however the wait ends, also
// when a request unwinds it.
class WaitMenus {
 public:
  WaitMenus();
  ~WaitMenus();
  WaitMenus(const WaitMenus&) = delete;
  WaitMenus& operator=(const WaitMenus&) = delete;
};
