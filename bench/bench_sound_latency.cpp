// The game's key S (a stock turn) to the first sample of its sound at the
// sink, on the real main window with "Töne" chosen, offscreen. The sound
// library is the one in the build's program folder, loaded and prepared as
// at start-up; measured as the floor is (sound_latency.h, sound_floor.cpp).
//   bench_sound_latency [RUNS]
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "display/sound_names.h"
#include "shell/form_main.h"
#include "sound_latency.h"
#include "toolkit/sound.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" DOPPEL_OFFSCREEN_SCREEN);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 30;
    // A copy of the build's program folder (pictures, sounds, the sound
    // library): the deals write their best-time file beside the program,
    // and the build's own folder stays as the tests expect it, without one.
    QTemporaryDir folder;
    const QDir built(QStringLiteral(DOPPEL_PROGRAM_DIR));
    for (const QString& name : built.entryList(QDir::Files)) {
        if (name.startsWith(QLatin1String("highscore"))) continue;
        QFile::copy(built.filePath(name), folder.filePath(name));
    }
    tk::testing::SetAppPath(folder.path().toStdString());
    tk::testing::SetMsgBoxAnswerer([](const std::string&, int buttons) {
        return buttons == tk::vbYesNo ? tk::vbYes : tk::vbOK;
    });
    shell::Form_Main game;
    game.Form_Load();
    game.Timer1.SetEnabled(false);
    game.Show();
    tk::SetSoundChoice(true);
    tk::PrepareSounds(
        std::vector<std::string>(std::begin(display::kSounds), std::end(display::kSounds)));
    // The sounds loaded: a moment, as a player's first key comes after the table.
    bench::RunEventsUntil([] { return false; }, std::chrono::milliseconds(500));
    return bench::MeasureLatency(
               "game", runs,
               [&] {
                   QWidget* window = game.form.Native();
                   QTest::keyClick(
                       window->focusWidget() != nullptr ? window->focusWidget() : window,
                       Qt::Key_S);
               },
               // A fresh deal every ten turns, so that every S turns cards.
               [&](int run) {
                   if (run % 10 == 0) game.Command1_Click();
               }) == 0
               ? 0
               : 1;
}
