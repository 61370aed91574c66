// The text layer's click-wait task: an animated icon at the layer's lower
// right corner until a click, a held skip key or the end of the voice.
#include <cstdint>

#include "app/frame_pump.h"
#include "app/input.h"
#include "platform/clock.h"
#include "text/text_layer.h"
#include "text/text_layer_hooks.h"
#include "widget/act.h"
#include "widget/container.h"
#include "widget/image_view.h"

namespace {

// Runs the wait for a click as a task with a small state machine. CreateClickWaitTask hangs a
// ClickWait record on the task, and each update animates the icon and checks voice and input.
// Status 0 waits, 1 lets the skip delay pass, and 2 cleans up and finishes. WaitClick drives the
// task frame by frame and asks for the result by message before the task is freed.
constexpr int32_t kMsgGetResult = 7;
constexpr uint32_t kFrameMs = 100;
constexpr uint32_t kEndKeys = kButtonDecide | kButtonCancel | kButtonMouseLeft;
constexpr uint32_t kSkipKeys = kButtonMouseRight | kButtonSkipLeft | kButtonSkipRight;

// Each row holds four 16 by 16 frames as left, top, right, bottom. The second row serves kind 1,
// the first any other kind.
constexpr Rect kIconFrames[2][4] = {
    {{0, 16, 16, 32}, {16, 16, 32, 32}, {32, 16, 48, 32}, {48, 16, 64, 32}},
    {{64, 16, 80, 32}, {80, 16, 96, 32}, {96, 16, 112, 32}, {112, 16, 128, 32}},
};

struct ClickWait {
  int32_t frame = 0;
  ImageView* icon = nullptr;
  const Rect* frames = nullptr;
  bool voice_watched = false;
  int32_t voice_channel = -1;
  // Time of the last frame change, and in status 1 the start of the skip delay.
  uint32_t time = 0;
  // Milliseconds from a held skip key to the end; 0 turns the skip keys off.
  uint32_t skip_wait = 0;
  int32_t result = 0;
};

void UpdateClickWait(ACT* task, ClickWait& w) {
  const uint32_t now = plat::NowMs();
  switch (task->status) {
    case 0: {
      // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x60 is 112
      // ms. A late update still moves on by one frame only.
      if (now - w.time >= kFrameMs) {
        w.time = now;
        w.frame = (w.frame + 1) & 3;
        w.icon->GetImageNode().SetRect(&w.frames[w.frame]);
      }
      // Overwritten in each update of status 0, so the value from the update that ended it
      // remains.
      w.result = int32_t(InputPressed);
      if (w.skip_wait == 0) w.result &= ~int32_t(kSkipKeys);
      // Tested before the keys, so a voice that ends in the same update as a click gives 0.
      if (w.voice_watched && !TextLayerHooks().IsStreamPlaying(w.voice_channel)) {
        w.result = 0;
        task->status = 2;
      } else if (uint32_t(w.result) & kEndKeys) {
        task->status = 2;
      } else if (w.skip_wait && (InputHeld & kSkipKeys)) {
        w.time = now;
        task->status = 1;
      }
      break;
    }
    // Input and voice are not looked at here, and the icon stands still.
    case 1:
      if (now - w.time >= w.skip_wait) task->status = 2;
      break;
    case 2:
      if (w.voice_watched) TextLayerHooks().StopStream(w.voice_channel);
      w.icon->Hide();
      task->status = kActFinished;
      break;
  }
}

int32_t ClickWaitAct(ACT* task, int32_t message, intptr_t a, intptr_t b) {
  // Null while MakeACT sends the created message, because the record is attached afterwards.
  auto* w = reinterpret_cast<ClickWait*>(task->handlerData);
  switch (message) {
    case kActCreated:
      task->handlerData = 0;
      task->status = 0;
      break;
    case kActDestroyed:
      if (w) {
        delete w->icon;
        delete w;
      }
      task->handlerData = 0;
      break;
    case kMsgGetResult:
      // b carries the address of an int32_t, which is left unchanged if there is no record.
      if (a == 0 && w && b) *reinterpret_cast<int32_t*>(b) = w->result;
      break;
    case kActBeforeChildren:
      if (w) UpdateClickWait(task, *w);
      break;
  }
  return 0;
}

}  // namespace

TextLayerServices& TextLayerHooks() {
  static TextLayerServices services;
  return services;
}

ACT* TextLayer::CreateClickWaitTask(int32_t kind, int32_t voice_channel) {
  ACT* task = MakeACT(ClickWaitAct, reinterpret_cast<intptr_t>(this));
  auto* w = new ClickWait;
  // Must follow MakeACT, whose created message sets handlerData to 0.
  task->handlerData = reinterpret_cast<intptr_t>(w);
  w->frames = kIconFrames[kind == 1 ? 1 : 0];
  w->icon = new ImageView(TextLayerHooks().SystemImage(), &w->frames[0]);
  DrawParams params;
  params.flags = DRAW_SRCALPHA;
  w->icon->GetImageNode().SetDrawParams(&params, false);
  if (Container* parent = Parent()) parent->AddChild(w->icon);
  const float* pos = Position();
  // The icon is the layer's sibling, so it needs the layer's position added: a 300 by 100 layer at
  // (10, 20) puts it at (310, 120).
  w->icon->SetPosInt({int32_t(pos[0]) + Width(), int32_t(pos[1]) + Height()});
  w->skip_wait = skip_wait;
  // A voice that is already silent is not watched, or the first update would end the wait.
  if (voice_channel != -1 && TextLayerHooks().IsStreamPlaying(voice_channel)) {
    w->voice_watched = true;
    w->voice_channel = voice_channel;
  }
  w->time = plat::NowMs();
  return task;
}

int32_t TextLayer::WaitClick(int32_t kind, int32_t voice_channel) {
  OwnedAct task(CreateClickWaitTask(kind, voice_channel));
  while (!task.Finished()) {
    UpdateAct(task.Get());
    PumpFrame();
  }
  int32_t result = 0;
  // The result lives in the task's record, so it is fetched while the guard still holds the task.
  SendActMessage(task.Get(), kMsgGetResult, 0, reinterpret_cast<intptr_t>(&result));
  return result;
}
