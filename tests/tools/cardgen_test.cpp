// The committed pictures are exactly what cardgen draws, and they are what the
// game and the desktop need: every name the game loads, at its size, with
// covered cards that can still be told apart by the 16 rows they show, a
// pointer that lets the card behind it show, and the icon theme's sizes.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "cardart/drawing.h"

namespace {

const QString kData = QStringLiteral(DOPPEL_DATA);

struct Expected {
    QString stem;
    QString extension;
    int width;  // at 1x; the "@2x" file is twice as wide and high
    int height;
};

std::vector<Expected> ExpectedPictures() {
    std::vector<Expected> all;
    for (const char* suit : {"Herz", "Pick", "Karo", "Kreuz"}) {
        for (const char* rank :
             {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "B", "D", "K"}) {
            all.push_back({QString("%1_%2").arg(suit, rank), ".bmp", 72, 96});
        }
    }
    // The jacks and queens with the English letters, which the English game loads.
    for (const char* suit : {"Herz", "Pick", "Karo", "Kreuz"}) {
        for (const char* rank : {"B", "D"}) {
            all.push_back({QString("en/%1_%2").arg(suit, rank), ".bmp", 72, 96});
        }
    }
    all.push_back({"Back_ganz", ".bmp", 72, 96});
    all.push_back({"Back_verdeckt", ".bmp", 72, 8});
    all.push_back({"Leer", ".bmp", 72, 96});
    all.push_back({"zeiger", ".bmp", 45, 24});
    all.push_back({"diddle", ".jpg", 228, 242});
    all.push_back({"skull", ".gif", 188, 140});
    all.push_back({"doppelpatience", ".png", 48, 48});
    return all;
}

QString FileName(const Expected& e, int scale) {
    return e.stem + (scale == 2 ? "@2x" : "") + e.extension;
}

// The icon as the desktop's hicolor theme takes it, at each size it asks for.
const int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
QString IconFile(int size) {
    return QStringLiteral("icons/hicolor/%1x%1/apps/doppelpatience.png").arg(size);
}
const QString kScalableIcon = QStringLiteral("icons/hicolor/scalable/apps/doppelpatience.svg");

// Every file below the folder, as a path relative to it.
std::set<QString> FilesBelow(const QString& folder) {
    std::set<QString> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files.insert(QDir(folder).relativeFilePath(it.next()));
    return files;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage Load(const QString& name) {
    return QImage(kData + "/" + name).convertToFormat(QImage::Format_RGB32);
}

// The 52 faces in card-code order: Herz, Pick, Karo, Kreuz, ace to king.
std::vector<QImage> Faces() {
    const std::vector<Expected> all = ExpectedPictures();
    std::vector<QImage> faces;
    for (std::size_t i = 0; i < 52; ++i) {
        faces.push_back(Load(FileName(all[i], 1)));
    }
    return faces;
}

// JPEG: the committed files are what the encoder of the machine that made
// them wrote. Another encoder (another libjpeg) writes other bytes for the same
// picture, so the bytes are held to only where this machine's encoder is that
// one: where it writes the stored probe picture's bytes exactly. Elsewhere the
// redrawn file must show the drawing as faithfully as the committed one does.
QImage ProbePicture() {
    QImage probe(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) probe.setPixel(x, y, qRgb(x * 8, y * 8, (x ^ y) * 8));
    }
    return probe;
}

bool EncoderMadeTheFiles() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(92);
    if (!writer.write(ProbePicture())) return false;
    return bytes == ReadAll(QStringLiteral(DOPPEL_FIXTURES "/jpeg/probe_quality_92.jpg"));
}

// Peak signal to noise of a decoded picture against what was drawn, in dB.
double Psnr(const QImage& decoded, const QImage& drawn) {
    const QImage a = decoded.convertToFormat(QImage::Format_RGB32);
    const QImage b = drawn.convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size()) return 0;
    double squares = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                squares += d * d;
            }
        }
    }
    const double mse = squares / (3.0 * a.width() * a.height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

TEST(Cardgen, RedrawsDataByteForByte) {
    const bool sameEncoder = EncoderMadeTheFiles();
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess cardgen;
    cardgen.start(QStringLiteral(CARDGEN_EXE), {out.path()});
    ASSERT_TRUE(cardgen.waitForFinished(120000));
    ASSERT_EQ(cardgen.exitCode(), 0) << cardgen.readAllStandardError().toStdString();

    std::set<QString> drawn = FilesBelow(out.path());
    std::vector<QString> names;
    for (const Expected& e : ExpectedPictures()) {
        for (int scale = 1; scale <= 2; ++scale) names.push_back(FileName(e, scale));
    }
    for (const int size : kIconSizes) names.push_back(IconFile(size));
    names.push_back(kScalableIcon);
    for (const QString& name : names) {
        EXPECT_TRUE(drawn.erase(name) == 1) << name.toStdString() << " was not drawn";
        const QByteArray committed = ReadAll(kData + "/" + name);
        EXPECT_FALSE(committed.isEmpty()) << name.toStdString() << " is missing in data/";
        if (name.endsWith(QLatin1String(".jpg")) && !sameEncoder) {
            // The drawing itself, with this machine's own rounding: the raw
            // pixels of the win picture at that scale.
            const int scale = name.contains(QLatin1String("@2x")) ? 2 : 1;
            const QImage drawn = cardgen::DrawWin(scale);
            const double committedPsnr = Psnr(QImage::fromData(committed, "JPG"), drawn);
            const double redrawnPsnr = Psnr(QImage(out.path() + "/" + name), drawn);
            // Quality 92 with its halved colour resolution: about 30 dB on the
            // confetti at 1x, 32 at 2x; a broken or low-quality file falls far below.
            EXPECT_GE(redrawnPsnr, 27.0) << name.toStdString();
            EXPECT_GE(redrawnPsnr, committedPsnr - 1.0)
                << name.toStdString() << ": this encoder shows the drawing worse than the committed file";
            continue;
        }
        EXPECT_TRUE(committed == ReadAll(out.path() + "/" + name))
            << name.toStdString() << " differs from what cardgen draws now";
    }
    for (const QString& extra : drawn) {
        ADD_FAILURE() << "cardgen drew " << extra.toStdString() << ", which the game does not load";
    }
}

TEST(Cardgen, EveryPictureHasItsSizeAtOneAndTwoTimes) {
    for (const Expected& e : ExpectedPictures()) {
        for (int scale = 1; scale <= 2; ++scale) {
            const QString name = FileName(e, scale);
            const QImage image(kData + "/" + name);
            ASSERT_FALSE(image.isNull()) << name.toStdString() << " does not load";
            EXPECT_EQ(image.width(), e.width * scale) << name.toStdString();
            EXPECT_EQ(image.height(), e.height * scale) << name.toStdString();
            if (e.extension == ".bmp") {
                const QByteArray bmp = ReadAll(kData + "/" + name);
                ASSERT_GT(bmp.size(), 30);
                EXPECT_EQ(bmp.mid(0, 2), QByteArray("BM")) << name.toStdString();
                // The pointer has an alpha channel; the cards and places are opaque.
                EXPECT_EQ(static_cast<int>(bmp[28]), e.stem == "zeiger" ? 32 : 24)
                    << name.toStdString() << " bits per pixel";
            }
        }
    }
}

TEST(Cardgen, CoveredCardsAreToldApartByTheirTopSixteenRows) {
    const std::vector<QImage> faces = Faces();
    ASSERT_EQ(faces.size(), 52u);
    for (std::size_t a = 0; a < faces.size(); ++a) {
        for (std::size_t b = a + 1; b < faces.size(); ++b) {
            EXPECT_NE(faces[a], faces[b]) << "faces " << a << " and " << b;
            EXPECT_NE(faces[a].copy(0, 0, 72, 16), faces[b].copy(0, 0, 72, 16))
                << "strips " << a << " and " << b;
        }
    }
}

// The strip of a covered card shows its colour: red for Herz and Karo, none
// for Pick and Kreuz.
TEST(Cardgen, StripsShowTheSuitColour) {
    const std::vector<QImage> faces = Faces();
    ASSERT_EQ(faces.size(), 52u);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const QImage strip = faces[i].copy(0, 0, 72, 16);
        int red = 0;
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x) {
                const QRgb c = strip.pixel(x, y);
                red += (qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80) ? 1 : 0;
            }
        }
        const bool redSuit = (i / 13 == 0) || (i / 13 == 2);
        if (redSuit) {
            EXPECT_GT(red, 20) << "card " << i + 1 << " should show red in its strip";
        } else {
            EXPECT_EQ(red, 0) << "card " << i + 1 << " should show no red in its strip";
        }
    }
}

TEST(Cardgen, PicturesFitTheTable) {
    const QRgb green = qRgb(0, 64, 0);
    // A stack of face-down strips is the top edge of the whole back.
    for (int scale = 1; scale <= 2; ++scale) {
        const QString suffix = scale == 2 ? "@2x" : "";
        const QImage back = Load("Back_ganz" + suffix + ".bmp");
        EXPECT_EQ(Load("Back_verdeckt" + suffix + ".bmp"), back.copy(0, 0, 72 * scale, 8 * scale));
    }
    struct Corner {
        const char* name;
        int x;
        int y;
    };
    // Rounded card corners and the empty place stand on the table's green.
    const Corner corners[] = {{"Herz_1.bmp", 0, 0},
                              {"Kreuz_K.bmp", 71, 95},
                              {"Back_ganz.bmp", 0, 95},
                              {"Leer.bmp", 36, 48},
                              {"Leer@2x.bmp", 72, 96}};
    for (const Corner& c : corners) {
        EXPECT_EQ(Load(c.name).pixel(c.x, c.y), green) << c.name << " at " << c.x << "," << c.y;
    }
    // The face itself is white just inside its border.
    EXPECT_EQ(Load("Pick_5.bmp").pixel(36, 14), qRgb(255, 255, 255));
}

// Qt reads the pointer with its alpha: nothing round the arrow, the arrow
// itself opaque yellow with a dark outline, soft only along its edge.
TEST(Cardgen, PointerIsTransparentRoundTheArrow) {
    for (int scale = 1; scale <= 2; ++scale) {
        const QImage pointer(kData + (scale == 2 ? "/zeiger@2x.bmp" : "/zeiger.bmp"));
        ASSERT_TRUE(pointer.hasAlphaChannel()) << "scale " << scale;
        auto at = [&](int x, int y) { return pointer.pixel(x * scale, y * scale); };
        for (const QPoint& outside : {QPoint(0, 0), QPoint(44, 0), QPoint(0, 23), QPoint(44, 23),
                                      QPoint(8, 3), QPoint(36, 3), QPoint(10, 20)}) {
            EXPECT_EQ(qAlpha(at(outside.x(), outside.y())), 0)
                << "scale " << scale << " at " << outside.x() << "," << outside.y();
        }
        EXPECT_EQ(at(22, 12), qRgba(255, 206, 0, 255)) << "scale " << scale;
        EXPECT_EQ(at(22, 4), qRgba(255, 206, 0, 255)) << "scale " << scale;
        int transparent = 0, partial = 0;
        for (int y = 0; y < pointer.height(); ++y) {
            for (int x = 0; x < pointer.width(); ++x) {
                const int a = qAlpha(pointer.pixel(x, y));
                transparent += a == 0 ? 1 : 0;
                partial += (a > 0 && a < 255) ? 1 : 0;
            }
        }
        // About half the box is outside the arrow; the soft edge is a thin line.
        EXPECT_GT(transparent, pointer.width() * pointer.height() * 2 / 5) << "scale " << scale;
        EXPECT_GT(partial, 0) << "scale " << scale;
        EXPECT_LT(partial, pointer.width() * pointer.height() / 5) << "scale " << scale;
    }
}

// The icon theme's pictures: each at its size, square, with a transparent
// surround and the two cards in the middle; the SVG one is a 48 x 48 drawing.
TEST(Cardgen, IconThemeHasEverySize) {
    for (const int size : kIconSizes) {
        const QImage icon(kData + "/" + IconFile(size));
        ASSERT_FALSE(icon.isNull()) << size;
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(icon.hasAlphaChannel()) << size;
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
    }
    // The 48-pixel icon of the theme is the one the game's windows show.
    EXPECT_EQ(ReadAll(kData + "/" + IconFile(48)), ReadAll(kData + "/doppelpatience.png"));

    QXmlStreamReader svg(ReadAll(kData + "/" + kScalableIcon));
    ASSERT_TRUE(svg.readNextStartElement());
    EXPECT_EQ(svg.name().toString(), QStringLiteral("svg"));
    EXPECT_EQ(svg.attributes().value("viewBox").toString(), QStringLiteral("0 0 48 48"));
    int paths = 0;
    while (svg.readNextStartElement()) {
        paths += svg.name() == QStringLiteral("path") ? 1 : 0;
        svg.skipCurrentElement();
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(paths, 5);
}

}  // namespace
