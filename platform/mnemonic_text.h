// Menu and control texts with their mnemonic mark: "&X" shows X and makes it
// the mnemonic, "&&" shows a single '&'.
#pragma once
#include <string>
#include <string_view>

namespace plat {

struct MnemonicText {
  std::string shown;                  // CP932, without the marks
  size_t letter = std::string::npos;  // where the marked character is in shown
};

// CP932 double-byte pairs are copied as they are (no trail byte is '&').
MnemonicText ParseMnemonic(std::string_view text);

}  // namespace plat
