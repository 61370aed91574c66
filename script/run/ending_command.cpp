// The ending commands.
#include "script/run/ending_command.h"

#include "app/frame_pump.h"
#include "base/exception_handle.h"
#include "script/run/game_services.h"
#include "script/screens/game_message_window.h"
#include "script/state/game_state.h"
#include "script/state/scene_layers.h"
#include "textscript/script_state.h"
#include "widget/canvas_view.h"
#include "widget/node_view.h"

// Plays the end of a run by fading a black canvas in over the picture layers, hiding the message
// window beneath it, and leaving by exception, so no next statement is ever returned.
void EndingCommand(const ScriptState& statement) {
  // The black stays above the message window until the run takes its layers down.
  auto* black = new CanvasView(kScreenWidth, kScreenHeight);
  black->Canvas().Fill(nullptr, kOpaqueBlackPixel);
  PictureLayers[23]->AddChild(black);
  // Steps of 5 from 0 land exactly on 255, giving 52 frames with the last one fully opaque.
  for (uint32_t opacity = 0; opacity < 256; opacity += 5) {
    DrawParams params;
    params.flags = DRAW_OPACITY;
    params.opacity = opacity;
    black->GetCanvasNode().SetDrawParams(&params, true);
    PumpFrame();
  }
  if (GameWindow) GameWindow->Show(false);
  TextShown = 0;
  PumpFrame();
  WaitInput(3000, 0);
  if (statement.Opcode != kOpEnd1) Services().ending.EndingRoll();
  throw ScriptException{kRequestTitle};
}
