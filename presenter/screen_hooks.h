// The screen presenter's services in the shell's hooks: the blit tables, the
// surface table and its restore, and the draw screen under the root view.
#pragma once

struct ShellHooks;

namespace scr {

class Screen16;

// Fills the screen group: InitBlitters ("-M" switches the SIMD routines off),
// ClearSurfaceTable, RestoreLostSurfaces, and the draw screen: a Screen16 with
// an 800 x 600 canvas and no cursor, a child of the root view, with its
// frame-skip pair.
void InstallScreenHooks(ShellHooks& hooks);

// The draw screen; null before CreateDrawScreen and after DestroyDrawScreen.
Screen16* DrawScreen();

}  // namespace scr
