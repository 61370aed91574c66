// The headless message box: answers queued by a test, given in order, and a
// record of every box that was asked for.
#pragma once
#include <deque>
#include <vector>

#include "platform/message_box.h"

namespace plat {

class ScriptedMessageBox {
 public:
  // Installs itself as the message-box handler until destroyed.
  ScriptedMessageBox();
  ~ScriptedMessageBox();
  ScriptedMessageBox(const ScriptedMessageBox&) = delete;
  ScriptedMessageBox& operator=(const ScriptedMessageBox&) = delete;

  // The answer to the next box; boxes beyond the queue get their default
  // button (OK, or Yes unless No is the default).
  void Queue(BoxResult answer);

  // Every box shown, in order: caption, text, buttons, icon, default button.
  const std::vector<MessageBoxRequest>& Boxes() const { return boxes_; }
  void Clear() { boxes_.clear(); }

 private:
  BoxResult Answer(const MessageBoxRequest& request);

  std::deque<BoxResult> answers_;
  std::vector<MessageBoxRequest> boxes_;
};

}  // namespace plat
