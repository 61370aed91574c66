// Row placement and hit rules of the choice menu.
#include "script/screens/choice_layout.h"

#include "script/screens/box_text.h"
#include "textscript/script_state.h"

int32_t CountChoiceStatements(const ScriptState* first) {
  int32_t n = 0;
  for (const ScriptState* s = first; s && s->Opcode == kOpSel; s = s->Next()) ++n;
  return n;
}

Rect ChoicePanelRect(int32_t rows) { return {72, 240, 656, 240 + 40 + 42 * (rows - 1)}; }

ChoiceRow LayoutChoiceRow(int32_t index, size_t text_bytes) {
  ChoiceRow row;
  row.width = BoxTextWidth(text_bytes);
  row.x = CenteredBoxTextX(text_bytes);
  row.y = kBoxLinePitch * index;
  const int32_t top = kChoicePanelPos.y + kBoxLinePitch * index;
  // A short text is clickable across the middle of its row; a wide one over itself.
  if (row.width < 416) {
    row.hit = {192, top, 608, top + 40};
  } else {
    row.hit = {row.x + kChoiceTextPos.x, top, row.x + kChoiceTextPos.x + row.width, top + 40};
  }
  return row;
}
