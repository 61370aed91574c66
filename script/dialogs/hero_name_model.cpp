// The hero name and flag number models.
#include "script/dialogs/hero_name_model.h"

#include <cstring>

#include "platform/text_encoding.h"
#include "script/dialogs/dialog_boxes.h"

// Keeps the state of two small dialogs between drawing passes. The hero name model edits copies of
// both names and writes them to the system data only on an accepted OK, so a cancel changes
// nothing there. The flag model holds a reference to its number and writes each edit through at
// once, so closing has nothing to undo. In both, Init must run before the first pass.
int32_t FlagNumber = 0;

namespace {
std::string Held(const std::string& text, size_t bytes) { return text.substr(0, plat::Cp932CutLength(text, bytes)); }

std::string Stored(const char (&name)[kHeroNameSize]) { return std::string(name, strnlen(name, kHeroNameSize - 1)); }

void Store(char (&field)[kHeroNameSize], const std::string& text) {
  // Zeroing the whole field ends the name and leaves no tail of a longer old one.
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}
}  // namespace

// A stored name longer than the edits take stays whole until it is edited.
void HeroNameModel::Init() {
  surname_ = Stored(data_.surname);
  given_ = Stored(data_.givenName);
}

void HeroNameModel::SetSurname(const std::string& text) { surname_ = Held(text, kHeroNameEditBytes); }
void HeroNameModel::SetGivenName(const std::string& text) { given_ = Held(text, kHeroNameEditBytes); }

void HeroNameModel::Command(int id) {
  if (id == kIdCancel) {
    done_ = true;
    result_ = -1;
  } else if (id == kIdOk && !surname_.empty() && !given_.empty()) {
    Store(data_.surname, surname_);
    Store(data_.givenName, given_);
    done_ = true;
    result_ = 1;
  }
}

void FlagModel::Init() { text_ = std::to_string(number_); }

int32_t FlagModel::Value() const {
  int32_t value = 0;
  for (char c : text_) {
    if (c < '0' || c > '9') continue;
    // Capping at each digit keeps long input from overflowing: "9999" goes 9, 99, 999, 2047.
    value = std::min(value * 10 + (c - '0'), kFlagNumberMax);
  }
  return value;
}

void FlagModel::SetText(const std::string& digits) {
  // The text stays as typed, even when the number is capped; Spin rewrites it.
  text_ = digits;
  number_ = Value();
}

void FlagModel::Spin(int32_t delta) {
  number_ = std::clamp(Value() + delta, 0, kFlagNumberMax);
  text_ = std::to_string(number_);
}

void FlagModel::Command(int id) {
  if (id == kIdFlagOn || id == kIdFlagOff) on_ = id == kIdFlagOn;
  if (id == kIdCancel) {
    number_ = Value();
    done_ = true;
  }
}
