// The message boxes a dialog asks and tells with; tests give their own.
#pragma once
#include <functional>
#include <string>

struct DialogBoxes {
  // Yes/no with a question icon; true for yes.
  std::function<bool(const std::string& text, const std::string& caption)> ask;
  // OK only.
  std::function<void(const std::string& text, const std::string& caption)> tell;
};

// Boxes of the platform's message-box backend.
DialogBoxes PlatformBoxes();
