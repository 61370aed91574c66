// Mnemonic marks taken out of a CP932 text.
#include "platform/mnemonic_text.h"

#include "platform/text_encoding.h"

namespace plat {

// Copies the text while dropping each mark: "A&&B&C" gives "A&BC" with letter 3, the offset of C;
// the first single mark wins, and a trailing '&' stays as text.
MnemonicText ParseMnemonic(std::string_view text) {
  MnemonicText out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsCp932LeadByte(c) && i + 1 < text.size()) {
      out.shown += text[i];
      out.shown += text[++i];
    } else if (c == '&' && i + 1 < text.size()) {
      if (text[i + 1] != '&' && out.letter == std::string::npos) out.letter = out.shown.size();
      out.shown += text[++i];
    } else {
      out.shown += text[i];
    }
  }
  return out;
}

}  // namespace plat
