// The shell's globals as a fresh start has them.
#include "app/shell_reset.h"

#include "app/app_main.h"
#include "app/frame_pump.h"
#include "app/input.h"
#include "base/utilities.h"

void ResetShellState() {
  QuitFlag = 0;
  ActiveFlag = 1;
  RequestWord = kNoRequest;
  FrameSkipCountdown = FrameSkipReload = 0;
  ResetInput();
  ResetRandom();
  DataRoot.clear();
  FontFaceList.clear();
}
