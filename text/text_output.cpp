// TextOutput's one shared operation: printing a text through a glyph list.
#include "text/text_output.h"

#include <memory>

#include "text/glyph_list.h"

void TextOutput::PrintString(void* context, uint32_t color, uint32_t delay, const char* text,
                             PrintCallback print_callback, intptr_t argument) {
  auto list = std::make_unique<GlyphCode[]>(kGlyphListSize);
  BuildGlyphList(list.get(), text);
  Print(context, color, delay, list.get(), print_callback, argument);
}
