#pragma once
// A fresh folder of its own under the test's temporary folder, removed with
// all it holds at the end of the scope, also where a test took the owner's
// permissions on it away.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testfiles {

class TempFolder {
  public:
    explicit TempFolder(const char* prefix) {
        std::string pattern =
            (std::filesystem::path(testing::TempDir()) / (std::string(prefix) + "-XXXXXX")).string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace testfiles
