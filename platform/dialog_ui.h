// Controls of the game's dialogs, drawn by the window backend during one pass
// of a modal loop: Dear ImGui under SDL, a script of control actions headless.
// Texts are CP932; ids are the dialog's control ids, unique within a dialog.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_units.h"

namespace plat {

// Trackbar notifications: a line or a page towards the top (left) or bottom
// (right), a drag of the thumb, Home and End.
enum class SliderStep { None, LineUp, LineDown, PageUp, PageDown, Thumb, Top, Bottom };
enum class ListEvent { None, Select, DoubleClick };
enum class EditFilter { Any, Digits };

struct EditResult {
  bool entered = false;  // Enter pressed in the edit
  bool focused = false;  // the edit has the keyboard focus in this pass
};

// A face asked for by name (CP932) and height in pixels.
struct DialogFont {
  const char* face;
  int32_t height;
  int32_t weight;
};

// Every control is placed at its rectangle in dialog units (dialog_units.h);
// the client area is the smallest that holds the controls of a pass.
class DialogUi {
 public:
  virtual ~DialogUi() = default;
  // A dialog window centred over the main window with a close box, and its
  // end; End is true when the player asked to cancel (Esc or the close box).
  virtual void Begin(std::string_view title) = 0;
  virtual bool End() = 0;
  // The dialog is finished (its last pass has been drawn).
  virtual void Closed() {}

  // A static text, clipped to its rectangle (at its point when the rectangle
  // has no size); id 0 for a label known by its text.
  virtual void Text(std::string_view text, const DialogRect& at, int id = 0) = 0;
  // A frame with its caption on the top edge.
  virtual void Frame(std::string_view caption, const DialogRect& at) = 0;
  // Clicked this pass (also by Alt and the letter after '&' in the label).
  virtual bool Button(int id, std::string_view label, const DialogRect& at, bool enabled = true) = 0;
  virtual bool Radio(int id, std::string_view label, const DialogRect& at, bool active) = 0;
  // Toggled this pass.
  virtual bool Check(int id, std::string_view label, const DialogRect& at, bool checked) = 0;
  // selected: the model's selection or -1; index: the line the event is about.
  // font: the lines' face, null for the dialog's.
  virtual ListEvent List(int id, const std::vector<std::string>& lines, int selected, int& index,
                         const DialogRect& at, const DialogFont* font) = 0;
  // text is edited in place, held to max_bytes of CP932 on a character
  // boundary when the player edits it (a longer text given stays until then).
  virtual EditResult Edit(int id, std::string& text, size_t max_bytes, EditFilter filter, const DialogRect& at) = 0;
  // position within min..max; thumb receives the dragged position.
  virtual SliderStep Slider(int id, int position, int min, int max, bool vertical, const DialogRect& at,
                            int& thumb) = 0;
  // A drop-down list, its rectangle holding the dropped list; true with
  // chosen when the player picked an item.
  virtual bool Combo(int id, const std::vector<std::string>& items, int selected, const DialogRect& at,
                     int& chosen) = 0;
  // A picture of 0x00RRGGBB pixels, top row first, stretched into the frame's
  // inside and framed black.
  virtual void Picture(int id, const std::vector<uint32_t>& rgb, int width, int height, const DialogRect& at) = 0;
  // A box filled with one colour, framed black.
  virtual void ColorBox(int id, uint32_t rgb, const DialogRect& at) = 0;
};

// The installed controls; without a backend, a set that draws nothing and
// cancels every dialog at its first pass.
DialogUi& Ui();
// Null restores that fallback. The controls must outlive their use.
void SetDialogUi(DialogUi* ui);

}  // namespace plat
