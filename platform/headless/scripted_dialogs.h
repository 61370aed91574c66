// The headless dialog controls: a queue of control actions that a test gives
// in order, one taken per modal pass, and a record of what each control showed.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/dialog_ui.h"

namespace plat {

struct DialogAction {
  enum class Kind { Click, Select, DoubleClick, Type, Enter, Slide, Choose, Cancel };
  Kind kind = Kind::Cancel;
  int id = 0;
  int value = 0;  // list line, combo item, slider thumb position
  SliderStep step = SliderStep::None;
  std::string text;  // Type: CP932, held to the edit's limit and filter
};

// What a control showed in the last pass that drew it.
struct SeenControl {
  std::string text;  // label, edit text or combo item
  bool enabled = true;
  bool active = false;  // radio selected, box checked
  int value = -1;       // list selection, slider position, combo selection
  std::vector<std::string> lines;
};

class ScriptedDialogs : public DialogUi {
 public:
  // Installs itself as the dialog controls until destroyed.
  ScriptedDialogs();
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // Actions, taken one a pass. A pass whose controls do not take the first
  // action (a greyed button, an id not shown) drops it into Refused(). A
  // dialog that finds the queue empty is cancelled.
  void Queue(DialogAction action) { actions_.push_back(std::move(action)); }
  void Click(int id) { Queue(Action(DialogAction::Kind::Click, id)); }
  void Select(int id, int line) { Queue(Action(DialogAction::Kind::Select, id, line)); }
  void DoubleClick(int id, int line) { Queue(Action(DialogAction::Kind::DoubleClick, id, line)); }
  void Type(int id, std::string text) { Queue(Action(DialogAction::Kind::Type, id, 0, SliderStep::None, std::move(text))); }
  void Enter(int id) { Queue(Action(DialogAction::Kind::Enter, id)); }
  void Slide(int id, SliderStep step, int thumb = 0) { Queue(Action(DialogAction::Kind::Slide, id, thumb, step)); }
  void Choose(int id, int item) { Queue(Action(DialogAction::Kind::Choose, id, item)); }
  void Cancel() { Queue(Action(DialogAction::Kind::Cancel, 0)); }
  size_t Pending() const { return actions_.size(); }

  // Titles of the dialogs opened, in order (a title again after another or
  // after its own end counts again).
  const std::vector<std::string>& Opened() const { return opened_; }
  const std::vector<DialogAction>& Refused() const { return refused_; }
  // The control as last drawn; null when never drawn.
  const SeenControl* Control(int id) const;

  void Begin(std::string_view title) override;
  bool End() override;
  void Closed() override { open_ = false; }
  void Text(std::string_view, const DialogRect&, int) override {}
  void Frame(std::string_view, const DialogRect&) override {}
  bool Button(int id, std::string_view label, const DialogRect& at, bool enabled) override;
  bool Radio(int id, std::string_view label, const DialogRect& at, bool active) override;
  bool Check(int id, std::string_view label, const DialogRect& at, bool checked) override;
  ListEvent List(int id, const std::vector<std::string>& lines, int selected, int& index, const DialogRect& at,
                 const DialogFont* font) override;
  EditResult Edit(int id, std::string& text, size_t max_bytes, EditFilter filter, const DialogRect& at) override;
  SliderStep Slider(int id, int position, int min, int max, bool vertical, const DialogRect& at, int& thumb) override;
  bool Combo(int id, const std::vector<std::string>& items, int selected, const DialogRect& at, int& chosen) override;
  void Picture(int id, const std::vector<uint32_t>& rgb, int width, int height, const DialogRect& at) override;
  void ColorBox(int id, uint32_t rgb, const DialogRect& at) override;

  // The pixels a Picture or ColorBox control last showed (one for a box).
  const std::vector<uint32_t>* Pixels(int id) const;

 private:
  static DialogAction Action(DialogAction::Kind kind, int id, int value = 0, SliderStep step = SliderStep::None,
                             std::string text = {}) {
    DialogAction action;
    action.kind = kind;
    action.id = id;
    action.value = value;
    action.step = step;
    action.text = std::move(text);
    return action;
  }
  // The control's record, cleared and given its text.
  SeenControl& Seen(int id, std::string_view text);
  // The first action when it is of kind and for id, taken from the queue.
  const DialogAction* Take(DialogAction::Kind kind, int id);

  std::deque<DialogAction> actions_;
  DialogAction taken_;
  bool took_ = false;
  bool open_ = false;  // a dialog pass ended without closing it
  std::string title_;
  std::vector<std::string> opened_;
  std::vector<DialogAction> refused_;
  std::map<int, SeenControl> seen_;
  std::map<int, std::vector<uint32_t>> pixels_;
};

}  // namespace plat
