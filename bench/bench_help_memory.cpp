// What the help window keeps: it is opened by a click on "Hilfe" and closed by
// its close box OPENINGS times (600 unless told), as a player looks something
// up over a long evening; the heap in use (malloc's own count) is printed
// after the first opening and after every hundredth. After the first opening,
// which builds what the game keeps for good, it must stay flat. The program
// folder is a folder of its own under $TMPDIR (/tmp without it), with the
// game's pictures and help text. Runs on Qt's offscreen platform.
//   bench_help_memory [OPENINGS]
#include <malloc.h>
#include <stdlib.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <string>

#include "shell/form2.h"
#include "shell/form_main.h"

namespace {

namespace fs = std::filesystem;

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Runs the events the click and the close leave, the later ones included.
void RunEvents() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int openings = argc > 1 ? std::atoi(argv[1]) : 600;
    QApplication app(argc, argv);
    // The offscreen platform's note at every raise of the window says nothing here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication::setStyle(QStringLiteral("Fusion"));

    const char* tmp = getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/bench-help-XXXXXX";
    const fs::path folder = mkdtemp(pattern.data());
    for (const auto& e : fs::directory_iterator(DOPPEL_DATA)) {
        if (e.is_regular_file()) fs::create_symlink(e.path(), folder / e.path().filename());
    }
    tk::testing::SetAppPath(folder.string());

    std::size_t first = 0;
    {
        shell::Form_Main main;
        main.Form_Load();
        main.Timer1.SetEnabled(false);
        main.Show();
        RunEvents();
        std::printf("openings  heap in use (KB)  since the first opening (KB)\n");
        for (int n = 1; n <= openings; ++n) {
            main.Command3_Click();
            RunEvents();
            main.helpWindow()->form.Native()->close();
            RunEvents();
            malloc_trim(0);
            const std::size_t heap = HeapInUse();
            if (n == 1) first = heap;
            if (n == 1 || n == 10 || n % 100 == 0 || n == openings) {
                std::printf("%8d  %16.1f  %+28.1f\n", n, static_cast<double>(heap) / 1024,
                            (static_cast<double>(heap) - static_cast<double>(first)) / 1024);
            }
        }
    }
    tk::testing::SetAppPath(std::nullopt);
    fs::remove_all(folder);
    return 0;
}
