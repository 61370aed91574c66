// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes: also when a failed assertion ends a test early.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class ScopedTempFolder {
 public:
  explicit ScopedTempFolder(const std::string& prefix = "vespri_test") {
    std::string templ = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (mkdtemp(templ.data())) path_ = templ;
  }
  ~ScopedTempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScopedTempFolder(const ScopedTempFolder&) = delete;
  ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
