// Dialog boxes through the platform's message boxes.
#include "script/dialogs/dialog_boxes.h"

#include "platform/message_box.h"

// Builds the two callbacks that dialogs ask and tell with from the platform's message box. Only
// Yes makes ask return true, so any other result counts as a refusal; tell ignores the result.
DialogBoxes PlatformBoxes() {
  DialogBoxes boxes;
  boxes.ask = [](const std::string& text, const std::string& caption) {
    plat::MessageBoxRequest box;
    box.caption = caption;
    box.text = text;
    box.buttons = plat::BoxButtons::YesNo;
    box.icon = plat::BoxIcon::Question;
    return plat::ShowMessageBox(box) == plat::BoxResult::Yes;
  };
  boxes.tell = [](const std::string& text, const std::string& caption) {
    plat::MessageBoxRequest box;
    box.caption = caption;
    box.text = text;
    plat::ShowMessageBox(box);
  };
  return boxes;
}
