// The size of a picture from its file's header: the same size the decoder
// gives for every picture the game ships and for the other common forms of
// these files, and no size at all for a file that is cut short or foreign.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <vector>

#include "toolkit/picture_header.h"

// Sizes in failure messages as "37x21".
void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }

namespace {

QSize HeaderOf(const QString& file) {
    const auto size = tk::ReadPictureHeader(file.toStdString());
    return size ? QSize(size->width, size->height) : QSize();
}

QByteArray Encoded(const QImage& image, const char* format, const QString& comment = {}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!comment.isEmpty()) writer.setText(QStringLiteral("Description"), comment);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QImage Sample(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

// A 3 x 2 picture in the old BMP form with a 12-byte info header, 24 bits.
QByteArray CoreBmp() {
    QByteArray b("BM", 2);
    const int rowBytes = 12;  // 3 pixels of 3 bytes, padded to 4
    const int size = 14 + 12 + 2 * rowBytes;
    auto le = [&b](unsigned v, int n) {
        for (int i = 0; i < n; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    le(static_cast<unsigned>(size), 4);
    le(0, 4);
    le(14 + 12, 4);
    le(12, 4);  // info header size
    le(3, 2);   // width
    le(2, 2);   // height
    le(1, 2);   // planes
    le(24, 2);  // bits
    b.append(QByteArray(2 * rowBytes, '\x40'));
    return b;
}

// A BMP stored top-down: the same file with the height negated and the rows
// in the opposite order.
QByteArray TopDown(QByteArray bmp) {
    const int height =
        static_cast<unsigned char>(bmp[22]) | (static_cast<unsigned char>(bmp[23]) << 8);
    const int negated = -height;
    for (int i = 0; i < 4; ++i) bmp[22 + i] = static_cast<char>((negated >> (8 * i)) & 0xFF);
    return bmp;
}

TEST(PictureHeader, EveryPictureOfTheGameMeasuresAsItDecodes) {
    QDir data(QStringLiteral(DOPPEL_DATA));
    int checked = 0;
    for (const QString& name : data.entryList({"*.bmp", "*.jpg", "*.gif", "*.png"}, QDir::Files)) {
        const QString file = data.filePath(name);
        const QImage decoded(file);
        ASSERT_FALSE(decoded.isNull()) << name.toStdString();
        EXPECT_EQ(HeaderOf(file), decoded.size()) << name.toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 52 * 2 + 12) << "cards, backs, place, pointer, results, icon, each also 2x";
}

TEST(PictureHeader, OtherCommonFormsMeasureAsTheyDecode) {
    QTemporaryDir dir;
    const QImage sample = Sample(37, 21);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"plain.png", Encoded(sample, "PNG")},
        {"plain.jpg", Encoded(sample, "JPEG")},
        // A comment segment stands between the start and the frame header.
        {"comment.jpg", Encoded(sample, "JPEG", QStringLiteral("a long comment ").repeated(40))},
        {"bottom-up.bmp", Encoded(sample, "BMP")},
        {"top-down.bmp", TopDown(Encoded(sample, "BMP"))},
        {"core.bmp", CoreBmp()},
    };
    for (const Case& c : cases) {
        const QString file = Write(dir, QString::fromLatin1(c.name), c.bytes);
        const QImage decoded(file);
        ASSERT_FALSE(decoded.isNull()) << c.name;
        EXPECT_EQ(HeaderOf(file), decoded.size()) << c.name;
    }
}

TEST(PictureHeader, CutShortForeignOrSizelessFilesGiveNoSize) {
    QTemporaryDir dir;
    QDir data(QStringLiteral(DOPPEL_DATA));
    auto bytesOf = [&data](const char* name) {
        QFile f(data.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return f.readAll();
    };
    const QByteArray bmp = bytesOf("zeiger.bmp");
    const QByteArray jpg = bytesOf("diddle.jpg");
    const QByteArray gif = bytesOf("skull.gif");
    const QByteArray png = bytesOf("doppelpatience.png");
    QByteArray noWidth = gif;
    noWidth[6] = noWidth[7] = 0;
    QByteArray twoPlanes = bmp;
    twoPlanes[26] = 2;
    QByteArray huge = png;
    huge[16] = 0x7F;  // a width of two thousand million pixels
    // The scan of a JPEG starting before any frame header gave the size.
    const QByteArray scanFirst = QByteArray::fromHex("FFD8FFDA000C03010002110311003F00");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"empty.bmp", {}},
        {"text.bmp", "not a picture"},
        {"bmp-cut.bmp", bmp.left(25)},
        {"png-cut.png", png.left(20)},
        {"gif-cut.gif", gif.left(8)},
        {"jpg-cut.jpg", jpg.left(40)},
        {"jpg-start-only.jpg", jpg.left(3)},
        {"gif-no-width.gif", noWidth},
        {"bmp-two-planes.bmp", twoPlanes},
        {"png-huge.png", huge},
        {"jpg-scan-first.jpg", scanFirst},
    };
    for (const Case& c : cases) {
        const QString file = Write(dir, QString::fromLatin1(c.name), c.bytes);
        EXPECT_FALSE(HeaderOf(file).isValid()) << c.name;
    }
    EXPECT_FALSE(HeaderOf(dir.filePath(QStringLiteral("missing.bmp"))).isValid());
}

}  // namespace
