// A test fixture that runs each test in a fresh folder holding an empty
// "save" folder, as the program's folder would, and reads files back.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/vespri_save_XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    dir_ = templ;
    old_ = std::filesystem::current_path();
    std::filesystem::create_directory(dir_ / "save");
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

 private:
  std::filesystem::path dir_;
  std::filesystem::path old_;
};
