// What every node's Paint receives while a screen repaints: the canvas drawn
// into, the target the repainted rects go to, and the rect being repainted.
#pragma once
#include "base/rect.h"

namespace plat {
class PresentTarget;
}
namespace scr {
class RenderBitmap;
}

struct DrawContext {
  scr::RenderBitmap* canvas = nullptr;
  plat::PresentTarget* target = nullptr;
  Rect clip;
};
