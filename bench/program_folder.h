#pragma once
// What the benchmarks that drive the main window share: a program folder of
// their own under $TMPDIR (/tmp without it) with the game's pictures, its
// message boxes answered Yes, and the main window loaded and on the screen.

#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "besttimes/best_time_file.h"
#include "shell/form_main.h"

namespace benchfolder {

namespace fs = std::filesystem;

class ProgramFolder {
  public:
    ProgramFolder() {
        const char* tmp = getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/bench-game-XXXXXX";
        path_ = mkdtemp(pattern.data());
        for (const auto& e : fs::directory_iterator(DOPPEL_DATA)) {
            if (e.is_regular_file()) fs::create_symlink(e.path(), path_ / e.path().filename());
        }
        tk::testing::SetAppPath(path_.string());
        tk::testing::SetMsgBoxAnswerer([](const std::string&, int buttons) {
            return buttons == tk::vbYesNo ? tk::vbYes : tk::vbOK;
        });
    }
    ~ProgramFolder() {
        tk::testing::SetMsgBoxAnswerer(nullptr);
        tk::testing::SetAppPath(std::nullopt);
        fs::remove_all(path_);
    }
    std::string List() const { return (path_ / besttimes::kFileName).string(); }
    std::string Path() const { return path_.string(); }

  private:
    fs::path path_;
};

// The main window loaded and on the screen, its clock stopped so that no
// tick falls into a measured step.
inline void ShowStill(shell::Form_Main& main) {
    main.Form_Load();
    main.Timer1.SetEnabled(false);
    main.Show();
    QApplication::processEvents();
}

}  // namespace benchfolder
