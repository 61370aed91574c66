// Scripted control actions and the record of what the dialogs showed.
#include "platform/headless/scripted_dialogs.h"

#include "platform/text_encoding.h"

namespace plat {

// Plays queued actions into dialog code that redraws its controls in passes, and records what they
// showed. A pass runs Begin, then the control calls, then End. Controls that can act offer their
// kind and id to Take, which hands over the front action at most once until Begin rearms it. End
// closes the dialog or sets aside an action that nothing took, so one bad action cannot stall the
// queue.
ScriptedDialogs::ScriptedDialogs() { SetDialogUi(this); }
ScriptedDialogs::~ScriptedDialogs() { SetDialogUi(nullptr); }

const SeenControl* ScriptedDialogs::Control(int id) const {
  auto it = seen_.find(id);
  return it == seen_.end() ? nullptr : &it->second;
}

const std::vector<uint32_t>* ScriptedDialogs::Pixels(int id) const {
  auto it = pixels_.find(id);
  return it == pixels_.end() ? nullptr : &it->second;
}

const DialogAction* ScriptedDialogs::Take(DialogAction::Kind kind, int id) {
  if (took_ || actions_.empty() || actions_.front().kind != kind || actions_.front().id != id) return nullptr;
  // Moved out before the pop, so the returned pointer outlives the queue entry; the next
  // successful Take overwrites it.
  taken_ = std::move(actions_.front());
  actions_.pop_front();
  took_ = true;
  return &taken_;
}

SeenControl& ScriptedDialogs::Seen(int id, std::string_view text) {
  SeenControl& seen = seen_[id];
  seen = {};
  seen.text = text;
  return seen;
}

void ScriptedDialogs::Begin(std::string_view title) {
  // Begin runs every pass, so a title counts only when no dialog is open or it differs from the
  // last one.
  if (!open_ || title != title_) opened_.emplace_back(title);
  title_ = title;
  open_ = true;
  took_ = false;
}

bool ScriptedDialogs::End() {
  // The pass that takes the last action still returns false, so the dialog can act on it: with one
  // Click queued, the first pass takes it and the second, finding the queue empty, closes.
  if (Take(DialogAction::Kind::Cancel, 0) || (!took_ && actions_.empty())) {
    open_ = false;
    return true;
  }
  if (!took_) {
    refused_.push_back(std::move(actions_.front()));
    actions_.pop_front();
  }
  return false;
}

bool ScriptedDialogs::Button(int id, std::string_view label, const DialogRect&, bool enabled) {
  Seen(id, label).enabled = enabled;
  // A greyed button does not reach Take, so its click stays at the front for End to refuse.
  return enabled && Take(DialogAction::Kind::Click, id);
}

bool ScriptedDialogs::Radio(int id, std::string_view label, const DialogRect&, bool active) {
  Seen(id, label).active = active;
  return Take(DialogAction::Kind::Click, id) != nullptr;
}

bool ScriptedDialogs::Check(int id, std::string_view label, const DialogRect&, bool checked) {
  Seen(id, label).active = checked;
  return Take(DialogAction::Kind::Click, id) != nullptr;
}

ListEvent ScriptedDialogs::List(int id, const std::vector<std::string>& lines, int selected, int& index,
                                const DialogRect&, const DialogFont*) {
  SeenControl& seen = Seen(id, {});
  seen.value = selected;
  seen.lines = lines;
  const int count = static_cast<int>(lines.size());
  for (auto kind : {DialogAction::Kind::Select, DialogAction::Kind::DoubleClick}) {
    // Checked before Take, so a line outside the list is left for End to refuse: with 3 lines,
    // values 0 to 2 pass.
    if (took_ || actions_.empty() || actions_.front().value < 0 || actions_.front().value >= count) continue;
    if (const DialogAction* a = Take(kind, id)) {
      index = a->value;
      return kind == DialogAction::Kind::Select ? ListEvent::Select : ListEvent::DoubleClick;
    }
  }
  return ListEvent::None;
}

EditResult ScriptedDialogs::Edit(int id, std::string& text, size_t max_bytes, EditFilter filter, const DialogRect&) {
  EditResult result;
  if (const DialogAction* a = Take(DialogAction::Kind::Type, id)) {
    std::string typed;
    for (char c : a->text) {
      if (filter == EditFilter::Any || (c >= '0' && c <= '9')) typed += c;
    }
    // The filter runs before the cut, so dropped characters do not use up the limit: with digits
    // only, 12a3 is measured as 123.
    typed.resize(Cp932CutLength(typed, max_bytes));
    text = typed;
    result.focused = true;
  } else if (Take(DialogAction::Kind::Enter, id)) {
    result.focused = true;
    result.entered = true;
  }
  Seen(id, text);
  return result;
}

SliderStep ScriptedDialogs::Slider(int id, int position, int min, int max, bool, const DialogRect&, int& thumb) {
  Seen(id, {}).value = position;
  const DialogAction* a = Take(DialogAction::Kind::Slide, id);
  if (!a) return SliderStep::None;
  // Held to the range: 15 on a slider from 0 to 10 gives 10.
  thumb = a->value < min ? min : (a->value > max ? max : a->value);
  return a->step;
}

bool ScriptedDialogs::Combo(int id, const std::vector<std::string>& items, int selected, const DialogRect&, int& chosen) {
  SeenControl& seen = Seen(id, {});
  seen.value = selected;
  seen.lines = items;
  // A selection of -1 leaves the recorded text empty.
  if (selected >= 0 && selected < static_cast<int>(items.size())) seen.text = items[static_cast<size_t>(selected)];
  if (took_ || actions_.empty() || actions_.front().value < 0 ||
      actions_.front().value >= static_cast<int>(items.size()))
    return false;
  if (const DialogAction* a = Take(DialogAction::Kind::Choose, id)) {
    chosen = a->value;
    return true;
  }
  return false;
}

void ScriptedDialogs::Picture(int id, const std::vector<uint32_t>& rgb, int, int, const DialogRect&) {
  pixels_[id] = rgb;
}

void ScriptedDialogs::ColorBox(int id, uint32_t rgb, const DialogRect&) { pixels_[id] = {rgb}; }

}  // namespace plat
