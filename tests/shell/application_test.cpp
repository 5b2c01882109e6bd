// The application object as the game creates it from its command line: Qt's
// own arguments take effect, the Fusion look holds otherwise, and every window
// gets the game's icon and desktop name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace {

struct Case {
    std::vector<std::string> args;
    std::string seen;  // platform, style, layout direction, arguments left
};

// What the application made of its arguments, written to standard error.
void ShowWhatQtMadeOf(std::vector<std::string> storage) {
    storage.insert(storage.begin(), "doppelpatience");
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(storage.size());
    tk::Application app(argc, argv.data());
    const QString seen =
        QStringLiteral("seen: %1 %2 %3 %4\n")
            .arg(QGuiApplication::platformName(), QApplication::style()->name(),
                 QGuiApplication::layoutDirection() == Qt::RightToLeft ? "rtl" : "ltr")
            .arg(argc);
    std::fputs(seen.toUtf8().constData(), stderr);
}

class ApplicationArguments : public ::testing::TestWithParam<Case> {};

// Qt keeps what it read from the arguments for the rest of the process, so
// each case runs in a program of its own.
TEST_P(ApplicationArguments, QtTakesItsOwnArguments) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Case& c = GetParam();
    EXPECT_EXIT(
        {
            ShowWhatQtMadeOf(c.args);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "seen: " + c.seen + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ApplicationArguments,
    ::testing::Values(Case{{}, "offscreen fusion ltr 1"},
                      Case{{"-style", "windows"}, "offscreen windows ltr 1"},
                      Case{{"-style=windows", "-reverse"}, "offscreen windows rtl 1"},
                      Case{{"-platform", "minimal", "-reverse"}, "minimal fusion rtl 1"},
                      // What Qt does not know stays for the game, which ignores it.
                      Case{{"--reverse", "unknown"}, "offscreen fusion rtl 2"}));

TEST(Application, EveryWindowCarriesTheIconAndTheDesktopName) {
    char name[] = "doppelpatience";
    char* argv[] = {name, nullptr};
    int argc = 1;
    tk::Application app(argc, argv);
    app.SetDesktopFileName("doppelpatience");
    app.SetIcon(DOPPEL_DATA "/doppelpatience.png");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "doppelpatience");

    // A window of the game and a message box, neither with an icon of its own.
    tk::Form form(1500, 1500);
    QMessageBox box;
    for (const QWidget* w : std::vector<const QWidget*>{form.Native(), &box}) {
        const QList<QSize> sizes = w->windowIcon().availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(48, 48))) << "48 x 48 icon";
        EXPECT_TRUE(sizes.contains(QSize(96, 96))) << "the @2x icon for dense screens";
    }
}

}  // namespace
