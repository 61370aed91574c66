// Nested loops for dialogs and message boxes: the frame pump does not run
// inside them (no task, no input poll), but the window still repaints.
#pragma once
#include <functional>

namespace plat {

// Runs frame once per pass until it returns false. Each pass waits for window
// events, repaints the whole picture when the window was exposed, and ignores
// close requests; frame draws the dialog (inside an ImGui frame under SDL).
// A quit signal ends the loop before the next pass: the caller's state stays
// what it was before the player answered (a box's default button), and the
// next PumpFrame quits.
// frame must not open a message box or another loop itself: it records what
// it wants and the caller does that after RunModal returns.
void RunModal(const std::function<bool()>& frame);
bool InModalLoop();

// The whole-picture repaint that modal loops and exposes use (set by the shell).
void SetRepaintHandler(std::function<void()> repaint);
void RepaintAll();

}  // namespace plat
