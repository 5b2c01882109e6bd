// The help window on a dark desktop: where the help file names no colour the
// view follows the desktop's palette, light text on its dark ground; a page
// colour the file names is kept, with text that reads on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>
#include <QTextEdit>

#include "shell/form2.h"
#include "support/contrast.h"

namespace {

class HelpPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        before = QApplication::palette();
        // A dark desktop theme: light text on dark grey.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(53, 53, 53));
        dark.setColor(QPalette::Base, QColor(42, 42, 42));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { QApplication::setPalette(before); }

    void Show(shell::Form2& help, const char* rtf) {
        const QString path = dir.filePath("Help.rtf");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(rtf);
        file.close();
        help.LoadHelp(path.toStdString());
    }

    QPalette before;
    QTemporaryDir dir;
};

// Counts the pixels of the view close to the colour.
int Near(const QImage& image, QColor c, int tolerance) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            n += std::abs(p.red() - c.red()) <= tolerance &&
                 std::abs(p.green() - c.green()) <= tolerance &&
                 std::abs(p.blue() - c.blue()) <= tolerance;
        }
    }
    return n;
}

TEST_F(HelpPageTest, DarkThemeShowsTheHelpInTheDesktopsColours) {
    shell::Form2 help;
    Show(help,
         "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green100\\blue0;}"
         "\\f0\\fs32{\\cf1\\b Doppelpatience}\\par\\fs24 Ziel des Spiels ist es, alle Karten "
         "abzulegen.\\par}");
    auto* view = static_cast<QTextEdit*>(help.RichTextBox1.Native());
    EXPECT_EQ(view->palette().color(QPalette::Base), QColor(42, 42, 42));
    EXPECT_EQ(view->palette().color(QPalette::Text), QColor(Qt::white));

    const QImage shot = view->viewport()->grab().toImage();
    // Below the text the page is the desktop's ground all across.
    const QImage below = shot.copy(0, shot.height() - 40, shot.width(), 40);
    EXPECT_EQ(Near(below, QColor(42, 42, 42), 0), below.width() * below.height());
    // The heading's dark green would read 2.3:1 there: it stays green, made
    // light enough to read at 4.5:1.
    EXPECT_EQ(Near(shot, QColor(0, 100, 0), 24), 0) << "not in the green the file names";
    int green = 0;
    double best = 1;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor p = shot.pixelColor(x, y);
            if (p.green() - p.red() < 40 || p.green() - p.blue() < 40) continue;
            ++green;
            best = std::max(best, testcontrast::Contrast(p.rgb(), qRgb(42, 42, 42)));
        }
    }
    EXPECT_GT(green, 20) << "the heading is green";
    EXPECT_GE(best, 4.5) << "and reads on the desktop's ground";
    EXPECT_GT(Near(shot, QColor(Qt::white), 40), 50) << "the text in the desktop's white";
}

TEST_F(HelpPageTest, APageColourOfTheFilesOwnKeepsItsTextReadable) {
    shell::Form2 help;
    Show(help,
         "{\\rtf1\\ansi\\viewbk1{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}"
         "{\\sv 14811135}}}}}Gelbe Seite\\par}");
    auto* view = static_cast<QTextEdit*>(help.RichTextBox1.Native());
    EXPECT_EQ(view->palette().color(QPalette::Base), QColor(255, 255, 225));
    // The desktop's white would not read on light yellow: black instead.
    EXPECT_EQ(view->palette().color(QPalette::Text), QColor(Qt::black));
    const QImage shot = view->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(255, 255, 225));

    Show(help, "{\\rtf1\\ansi Ohne Farbe\\par}");
    EXPECT_EQ(view->palette().color(QPalette::Base), QColor(42, 42, 42));
    EXPECT_EQ(view->palette().color(QPalette::Text), QColor(Qt::white));
}

}  // namespace
