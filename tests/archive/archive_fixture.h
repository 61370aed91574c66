// Shared helpers of the archive tests: packed fixtures in a per-test folder
// that goes when the test ends, and catching the archives' error records.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "base/exception_handle.h"
#include "tools/safpack/safpack.h"

namespace archive_test {

// The folder of this test process, apart from other test processes.
inline std::filesystem::path ProcessFolder() {
  return std::filesystem::path(testing::TempDir()) / ("archive_tests-" + std::to_string(getpid()));
}

// A fresh folder for the running test, removed when the test ends.
inline std::filesystem::path TestFolder() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  auto dir = ProcessFolder() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Removes the process's folder as each test ends, passed or failed.
class RemoveTestFolders : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    std::error_code ignored;
    std::filesystem::remove_all(ProcessFolder(), ignored);
  }
};
inline const bool kTestFoldersRemoved = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new RemoveTestFolders);
  return true;
}();

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

inline std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Runs body and returns the error record it throws; fails when it throws none.
inline ExceptionHandle CatchRecord(const std::function<void()>& body) {
  try {
    body();
  } catch (const ExceptionHandle& e) {
    return e;
  }
  ADD_FAILURE() << "no error record thrown";
  return {};
}

}  // namespace archive_test
