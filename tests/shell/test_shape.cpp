// The outline that marks the keyboard cursor's place: drawn over the table
// green and over a white card, at 1x and at 2x, it keeps its black edges and
// its coloured band; the images under it still take the mouse.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

#include "toolkit/shape.h"
#include "toolkit/toolkit.h"

namespace {

constexpr tk::Colour kLine = 0x00FFE000;  // red 0, green 224, blue 255

TEST(Shape, OutlineShowsOnGreenAndOnWhiteAtOneAndTwoTimes) {
    QTemporaryDir dir;
    QImage white(200, 200, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QString card = dir.filePath(QStringLiteral("white.bmp"));
    ASSERT_TRUE(white.save(card, "BMP"));

    struct Case {
        const char* ground;
        bool onCard;
        QRgb groundColour;
        double ratio;
    };
    const Case cases[] = {
        {"table green, 1x", false, qRgb(0, 64, 0), 1},
        {"table green, 2x", false, qRgb(0, 64, 0), 2},
        {"white card, 1x", true, qRgb(255, 255, 255), 1},
        {"white card, 2x", true, qRgb(255, 255, 255), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ground);
        tk::Form form(6000, 4000);
        form.SetBackColour(0x00004000);
        tk::Image& image = form.AddImage(300, 300, 3000, 3000);
        if (c.onCard) image.SetPicture(tk::LoadPicture(card.toStdString()));
        tk::Shape shape(form.Native());
        shape.SetBorder(kLine, 0x00000000, 3);
        // 40 pixels from the window's corner, 20 wide and high, over the card.
        shape.Move(600, 600, 300, 300);
        shape.SetVisible(true);

        QPixmap pixmap(form.Native()->size() * c.ratio);
        pixmap.setDevicePixelRatio(c.ratio);
        form.Native()->render(&pixmap);
        const QImage shot = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        // Across the left side at mid height, from outside to inside.
        const int s = static_cast<int>(c.ratio);
        const int y = 50 * s;
        auto at = [&](int x) { return shot.pixel(x, y) & 0xFFFFFFu; };
        const QRgb black = qRgb(0, 0, 0) & 0xFFFFFFu, line = qRgb(0, 224, 255) & 0xFFFFFFu;
        EXPECT_EQ(at(40 * s - 1), c.groundColour & 0xFFFFFFu) << "outside";
        for (int i = 0; i < s; ++i) EXPECT_EQ(at(40 * s + i), black) << "outer edge " << i;
        for (int i = s; i < 4 * s; ++i) EXPECT_EQ(at(40 * s + i), line) << "band " << i;
        for (int i = 4 * s; i < 5 * s; ++i) EXPECT_EQ(at(40 * s + i), black) << "inner edge " << i;
        EXPECT_EQ(at(45 * s), c.groundColour & 0xFFFFFFu) << "the inside shows what is below";
        // The outline takes no clicks: the window's own canvas gets them.
        EXPECT_EQ(form.Native()->childAt(41, 50), nullptr);
    }
}

}  // namespace
