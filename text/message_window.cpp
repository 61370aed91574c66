// The message window and its open and close effects.
#include "text/message_window.h"

#include <algorithm>

#include "app/frame_pump.h"
#include "widget/act.h"

namespace {

constexpr uint32_t kBackgroundOpacity = 128;
constexpr int32_t kWipeStep = 8;
constexpr int32_t kFadeStep = 2;

// The effect's state between frames.
struct EffectRecord {
  int32_t counter = 0;
  int32_t target = 0;  // open fade: the opacity to reach
  Rect strip;          // wipes: the background's visible part and its place
  Point strip_pos;
  Rect saved_rect;  // what the background had before the effect
  Point saved_pos;
  uint32_t saved_opacity = 0;
};

MessageWindow* WindowOf(ACT* task) { return reinterpret_cast<MessageWindow*>(task->user); }
EffectRecord* RecordOf(ACT* task) { return reinterpret_cast<EffectRecord*>(task->handlerData); }

Point PosOf(TransformNode& node) { return {int32_t(node.Position()[0]), int32_t(node.Position()[1])}; }

bool Vertical(const MessageWindow& w) { return w.effect == kEffectWipeVertical; }

bool HasEffect(const MessageWindow& w) { return w.effect >= kEffectFade && w.effect <= kEffectWipeVertical; }

// A new effect record owned by the task; the text stays hidden while it runs.
EffectRecord& AttachEffect(ACT* task, MessageWindow& w) {
  auto* r = new EffectRecord;
  task->handlerData = reinterpret_cast<intptr_t>(r);
  w.Text().Hide();
  return *r;
}

// Remembers the background's rect and place, and the wipe's half length.
void StartWipe(MessageWindow& w, EffectRecord& r) {
  CanvasView& bg = w.Background();
  r.saved_rect = bg.GetCanvasNode().GetRect();
  r.saved_pos = PosOf(bg);
  r.strip = r.saved_rect;
  r.strip_pos = r.saved_pos;
  const int32_t length = Vertical(w) ? r.saved_rect.Height() : r.saved_rect.Width();
  r.counter = length % 2 ? length / 2 : length / 2 - 1;
}

// Moves both edges of the strip by step each (negative: outward), and its
// place with them, taking back what passes the end.
void StepWipe(MessageWindow& w, EffectRecord& r, int32_t step) {
  int32_t move = step;
  r.counter -= kWipeStep;
  if (r.counter < 0) {
    move += step > 0 ? r.counter : -r.counter;
    r.counter = 0;
  }
  int32_t& low = Vertical(w) ? r.strip.top : r.strip.left;
  int32_t& high = Vertical(w) ? r.strip.bottom : r.strip.right;
  int32_t& pos = Vertical(w) ? r.strip_pos.y : r.strip_pos.x;
  low += move;
  high -= move;
  pos += move;
}

void PlaceStrip(MessageWindow& w, const EffectRecord& r) {
  w.Background().GetCanvasNode().SetRect(&r.strip);
  w.Background().SetPosInt(r.strip_pos);
  w.Show();
}

void RestoreBackground(MessageWindow& w, const EffectRecord& r) {
  w.Background().GetCanvasNode().SetRect(&r.saved_rect);
  w.Background().SetPosInt(r.saved_pos);
}

void OpenCreated(ACT* task, MessageWindow& w) {
  if (w.IsShown()) {
    task->status = kActFinished;
    return;
  }
  if (!HasEffect(w)) {
    w.Show();
    w.Text().Show();
    task->status = kActFinished;
    return;
  }
  EffectRecord& r = AttachEffect(task, w);
  if (w.effect == kEffectFade) {
    r.target = int32_t(w.Opacity());
    r.counter = 0;
    return;
  }
  // The strip starts at the centre: 1 pixel for an odd length, 2 for an even one.
  StartWipe(w, r);
  const int32_t length = Vertical(w) ? r.strip.Height() : r.strip.Width();
  int32_t& low = Vertical(w) ? r.strip.top : r.strip.left;
  int32_t& high = Vertical(w) ? r.strip.bottom : r.strip.right;
  int32_t& pos = Vertical(w) ? r.strip_pos.y : r.strip_pos.x;
  high = low + length / 2 + 1;
  low += r.counter;
  pos += r.counter;
}

void OpenUpdate(ACT* task, MessageWindow& w, EffectRecord& r) {
  if (w.effect == kEffectFade) {
    w.Show();
    w.SetOpacity(uint32_t(std::min(r.counter, r.target)));
    if (r.counter >= r.target) {
      w.Text().Show();
      task->status = kActFinished;
    } else {
      r.counter += kFadeStep;
    }
    return;
  }
  PlaceStrip(w, r);
  if (r.counter <= 0) {
    RestoreBackground(w, r);  // the full rect; also for windows too small to wipe
    w.Text().Show();
    task->status = kActFinished;
  } else {
    StepWipe(w, r, -kWipeStep);
  }
}

void CloseCreated(ACT* task, MessageWindow& w) {
  if (!w.IsShown()) {
    task->status = kActFinished;
    return;
  }
  if (!HasEffect(w)) {
    w.Hide();
    task->status = kActFinished;
    return;
  }
  EffectRecord& r = AttachEffect(task, w);
  if (w.effect == kEffectFade) {
    r.saved_opacity = w.Opacity();
    r.counter = int32_t(r.saved_opacity);
    return;
  }
  StartWipe(w, r);
}

void CloseUpdate(ACT* task, MessageWindow& w, EffectRecord& r) {
  if (w.effect == kEffectFade) {
    w.SetOpacity(uint32_t(std::max(r.counter, 0)));
    // An odd opacity steps past 0: the fade ends there too.
    if (r.counter <= 0) {
      w.Hide();
      w.Text().Show();
      w.SetOpacity(r.saved_opacity);
      task->status = kActFinished;
    } else {
      r.counter -= kFadeStep;
    }
    return;
  }
  PlaceStrip(w, r);
  if (r.counter <= 0) {
    w.Text().Show();
    w.Hide();
    RestoreBackground(w, r);
    task->status = kActFinished;
  } else {
    StepWipe(w, r, kWipeStep);
  }
}

template <void (*Created)(ACT*, MessageWindow&), void (*Updated)(ACT*, MessageWindow&, EffectRecord&)>
int32_t EffectAct(ACT* task, int32_t message, intptr_t, intptr_t) {
  switch (message) {
    case kActCreated:
      task->handlerData = 0;
      task->status = 0;
      Created(task, *WindowOf(task));
      break;
    case kActBeforeChildren:
      if (task->status != kActFinished && RecordOf(task)) Updated(task, *WindowOf(task), *RecordOf(task));
      break;
    case kActDestroyed:
      delete RecordOf(task);
      task->handlerData = 0;
      break;
  }
  return 0;
}

}  // namespace

MessageWindow::MessageWindow(int32_t width, int32_t height, int32_t left, int32_t right, int32_t top,
                             int32_t bottom)
    : background_(new CanvasView(width, height)),
      text_(new TextLayer(width - left - right, height - top - bottom)) {
  AddChild(background_);
  background_->Canvas().Fill(nullptr, 0xFF000000);
  DrawParams params;
  params.flags = DRAW_SRCALPHA | DRAW_OPACITY;
  params.opacity = kBackgroundOpacity;
  background_->GetCanvasNode().SetDrawParams(&params, false);
  AddChild(text_);
  text_->SetPosInt({left, top});
  text_->SetCursor(0, 0);
}

uint32_t MessageWindow::Opacity() { return background_->GetCanvasNode().GetDrawParams().opacity; }

void MessageWindow::SetOpacity(uint32_t opacity) {
  DrawParams params = background_->GetCanvasNode().GetDrawParams();
  params.opacity = opacity;
  background_->GetCanvasNode().SetDrawParams(&params, true);
}

ACT* MessageWindow::StartOpen() {
  return MakeACT(EffectAct<OpenCreated, OpenUpdate>, reinterpret_cast<intptr_t>(this));
}

ACT* MessageWindow::StartClose() {
  return MakeACT(EffectAct<CloseCreated, CloseUpdate>, reinterpret_cast<intptr_t>(this));
}

void MessageWindow::CloseAndWait() {
  // The guard frees the task also when the pump unwinds with an exception.
  OwnedAct task(StartClose());
  while (!task.Finished()) {
    UpdateAct(task.Get());
    PumpFrame();
  }
}
