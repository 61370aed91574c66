// Scripted answers and recorded requests for message boxes.
#include "platform/headless/scripted_message_box.h"

namespace plat {

// Answers message boxes without a user: the handler installed here passes each request to Answer,
// which records it, then gives the front queued answer or the box's default. The handler captures
// this, so the destructor has to remove it.
ScriptedMessageBox::ScriptedMessageBox() {
  SetMessageBoxHandler([this](const MessageBoxRequest& r) { return Answer(r); });
}

ScriptedMessageBox::~ScriptedMessageBox() { SetMessageBoxHandler({}); }

void ScriptedMessageBox::Queue(BoxResult answer) { answers_.push_back(answer); }

BoxResult ScriptedMessageBox::Answer(const MessageBoxRequest& request) {
  boxes_.push_back(request);
  if (!answers_.empty()) {
    BoxResult answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  if (request.buttons == BoxButtons::YesNo) return request.default_no ? BoxResult::No : BoxResult::Yes;
  return BoxResult::Ok;
}

}  // namespace plat
