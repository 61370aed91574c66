// The hero name dialog's logic and the flag number dialog's.
#pragma once
#include <cstdint>
#include <string>

#include "script/save/system_data.h"
#include "script/dialogs/dialog_ids.h"

inline constexpr int kIdSurname = 1061, kIdGivenName = 1062;
inline constexpr size_t kHeroNameEditBytes = 8;  // four double-byte characters

class HeroNameModel {
 public:
  explicit HeroNameModel(SystemDataRecord& data) : data_(data) {}

  void Init();
  void SetSurname(const std::string& text);
  void SetGivenName(const std::string& text);
  void Command(int id);  // kIdOk, kIdCancel

  bool Done() const { return done_; }
  int32_t Result() const { return result_; }  // 1 OK, -1 cancelled
  const std::string& Surname() const { return surname_; }
  const std::string& GivenName() const { return given_; }

 private:
  SystemDataRecord& data_;
  std::string surname_, given_;
  bool done_ = false;
  int32_t result_ = -1;
};

inline constexpr int kIdFlagNumber = 1027;
// The two halves of the up-down control 1026.
inline constexpr int kIdFlagSpinUp = 1026, kIdFlagSpinDown = -1026;
inline constexpr int kIdFlagOn = 1028, kIdFlagOff = 1029;  // radio buttons of the flag dialog
inline constexpr int32_t kFlagNumberMax = 2047;

// The number the flag dialog edits.
extern int32_t FlagNumber;

// The flag number dialog: a digits-only number with an up-down control held
// to 0..2047; closing keeps the number.
class FlagModel {
 public:
  explicit FlagModel(int32_t& number) : number_(number) {}

  void Init();
  void SetText(const std::string& digits);
  void Spin(int32_t delta);
  void Command(int id);  // kIdFlagOn, kIdFlagOff, kIdCancel ("閉じる")

  bool Done() const { return done_; }
  const std::string& Text() const { return text_; }
  bool On() const { return on_; }

 private:
  int32_t Value() const;

  int32_t& number_;
  std::string text_;
  bool on_ = true;
  bool done_ = false;
};

// The dialogs on the system data and on FlagNumber.
int32_t HeroNameDialog();
void FlagDialog();
