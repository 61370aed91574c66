// Shared helpers of the script-language tests: a fixture that resets the
// interpreter's globals and collects debug lines, and compile helpers.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/exception_handle.h"
#include "base/utilities.h"
#include "platform/debug_out.h"
#include "textscript/interpreter_reset.h"
#include "textscript/script_state_group.h"
#include "textscript/script_var.h"

class ScriptTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetInterpreterState();
    ResetRandom();
    plat::SetDebugSink([this](std::string_view s) { debug_lines.emplace_back(s); });
  }
  void TearDown() override {
    plat::SetDebugSink({});
    ResetInterpreterState();
  }

  std::vector<std::string> debug_lines;
};

// Compiles text into group; returns the error's message, or "" when it compiled.
inline std::string CompileInto(ScriptStateGroup& group, std::string_view text, ExceptionHandle* error = nullptr) {
  try {
    group.Compile(text, "_start.txt");
  } catch (const ExceptionHandle& e) {
    if (error) *error = e;
    return e.Message;
  }
  return "";
}

inline std::string CompileMessage(std::string_view text, ExceptionHandle* error = nullptr) {
  ScriptStateGroup group;
  return CompileInto(group, text, error);
}

// The message of the ExceptionHandle that call throws, or "" when none.
template <typename F>
std::string ErrorOf(F&& call, ExceptionHandle* error = nullptr) {
  try {
    call();
  } catch (const ExceptionHandle& e) {
    if (error) *error = e;
    return e.Message;
  }
  return "";
}
