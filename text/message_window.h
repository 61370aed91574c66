// MessageWindow: the framed box in which message text is typed: a half
// transparent black background, a text layer inside the margins, and the
// open and close effects run as tasks.
#pragma once
#include <cstdint>

#include "text/text_layer.h"
#include "widget/canvas_view.h"
#include "widget/node_view.h"

struct ACT;

enum MessageWindowEffect : int32_t {
  kEffectNone = 0,
  kEffectFade = 1,
  kEffectWipeHorizontal = 2,  // grows from, or shrinks to, the vertical centre line
  kEffectWipeVertical = 3,
};

class MessageWindow : public NodeView {
 public:
  MessageWindow(int32_t width, int32_t height, int32_t left, int32_t right, int32_t top, int32_t bottom);

  // Tasks that no level holds: the owner updates one once per frame until its
  // status is -1, then frees it. (Node::Close is the tree's own close.)
  ACT* StartOpen();
  ACT* StartClose();
  // Runs the close task to its end, pumping a frame after each update.
  void CloseAndWait();

  CanvasView& Background() { return *background_; }
  TextLayer& Text() { return *text_; }
  // The background's opacity (0..255), repainted when changed.
  uint32_t Opacity();
  void SetOpacity(uint32_t opacity);

  int32_t effect = kEffectNone;
  uint32_t base_delay = 0;  // milliseconds per character

 private:
  CanvasView* background_;  // children of the window, destroyed with it
  TextLayer* text_;
};
