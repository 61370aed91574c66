// Message boxes. The SDL backend shows a modal popup; the headless backend
// answers from a script and records what was asked. Texts are CP932.
#pragma once
#include <functional>
#include <string>

namespace plat {

enum class BoxButtons { Ok, YesNo };
enum class BoxIcon { None, Question, Exclamation, Information, Stop };
enum class BoxResult { Ok, Yes, No };

struct MessageBoxRequest {
  std::string caption;
  std::string text;
  BoxButtons buttons = BoxButtons::Ok;
  BoxIcon icon = BoxIcon::None;
  bool default_no = false;  // Yes/No boxes: No is the default button
};

BoxResult ShowMessageBox(const MessageBoxRequest& request);

// Installs the backend's box; an empty function restores the fallback, which
// writes the box to stderr and answers with its default button.
using MessageBoxHandler = std::function<BoxResult(const MessageBoxRequest&)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace plat
