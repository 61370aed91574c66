// The current main-window canvas.
#include "platform/window_canvas.h"

namespace plat {
namespace {
WindowCanvas* g_canvas = nullptr;
}
WindowCanvas* MainCanvas() { return g_canvas; }
void SetMainCanvas(WindowCanvas* canvas) { g_canvas = canvas; }
}  // namespace plat
