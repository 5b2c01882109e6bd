// cardgen OUTDIR [--contact-sheet FILE]
//
// Draws every picture the game loads from its program folder and writes them
// into OUTDIR, each also at twice the size with "@2x" before the extension for
// high-DPI screens, the faces whose letters differ in English into OUTDIR/en/,
// and the icon for the desktop's hicolor theme into
// OUTDIR/icons/hicolor/. The pictures in data/ are this tool's output; a test
// runs it again and compares byte for byte.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <vector>

#include "tools/cardgen/bmp_writer.h"
#include "cardart/drawing.h"
#include "cardart/named_picture.h"
#include "tools/cardgen/gif_writer.h"

namespace {

using cardgen::Suit;

struct SuitName {
    Suit suit;
    const char* word;
};
const SuitName kSuits[] = {
    {Suit::Herz, "Herz"}, {Suit::Pick, "Pick"}, {Suit::Karo, "Karo"}, {Suit::Kreuz, "Kreuz"}};

// "Herz_1" + "@2x" + ".bmp"
QString FileName(const QString& stem, int scale, const QString& extension) {
    return stem + (scale == 2 ? QStringLiteral("@2x") : QString()) + extension;
}

bool Fail(const QString& message) {
    std::fprintf(stderr, "cardgen: %s\n", qPrintable(message));
    return false;
}

bool WriteWithQt(const QImage& image, const QString& path, const char* format) {
    QImageWriter writer(path, format);
    if (QByteArray(format) == "jpg") {
        writer.setQuality(92);
    }
    if (!writer.write(image)) {
        return Fail(path + QStringLiteral(": ") + writer.errorString());
    }
    return true;
}

bool WriteBytes(const QByteArray& bytes, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return Fail(path + QStringLiteral(": cannot write"));
    }
    return true;
}

bool WriteGif(const QImage& image, const QString& path) {
    const QByteArray gif = cardgen::EncodeGif(image);
    // Our own encoder is checked on every run: the file must read back as
    // exactly the picture it was made from.
    const QImage back = QImage::fromData(gif, "GIF").convertToFormat(QImage::Format_RGB32);
    if (back != cardgen::QuantizeForGif(image)) {
        return Fail(path + QStringLiteral(": the GIF does not read back as drawn"));
    }
    return WriteBytes(gif, path);
}

struct Picture {
    QString stem;
    QString extension;
    std::function<QImage(int)> draw;
};

std::vector<Picture> AllPictures() {
    std::vector<Picture> pictures;
    for (const SuitName& s : kSuits) {
        for (int rank = 1; rank <= 13; ++rank) {
            const Suit suit = s.suit;
            pictures.push_back(
                {QString::fromLatin1(s.word) + "_" + cardgen::RankWord(rank), ".bmp",
                 [suit, rank](int scale) { return cardgen::DrawFace(suit, rank, scale); }});
        }
    }
    // The faces that print other letters in English (J, Q against the German
    // B, D), under the same names in en/; the game takes them from there when
    // it speaks English.
    cardgen::Look english;
    english.letters = cardgen::Look::Letters::English;
    for (const SuitName& s : kSuits) {
        for (const int rank : {11, 12}) {
            const Suit suit = s.suit;
            pictures.push_back({QStringLiteral("en/") + QString::fromLatin1(s.word) + "_" +
                                    cardgen::RankWord(rank),
                                ".bmp", [suit, rank, english](int scale) {
                                    return cardgen::DrawFace(suit, rank, scale, english);
                                }});
        }
    }
    pictures.push_back({"Back_ganz", ".bmp", [](int scale) { return cardgen::DrawBack(scale); }});
    pictures.push_back(
        {"Back_verdeckt", ".bmp", [](int scale) { return cardgen::DrawBackStrip(scale); }});
    pictures.push_back({"Leer", ".bmp", [](int scale) { return cardgen::DrawEmpty(scale); }});
    pictures.push_back({"zeiger", ".bmp", [](int scale) { return cardgen::DrawPointer(scale); }});
    pictures.push_back({"diddle", ".jpg", [](int scale) { return cardgen::DrawWin(scale); }});
    pictures.push_back({"skull", ".gif", [](int scale) { return cardgen::DrawLoss(scale); }});
    pictures.push_back(
        {"doppelpatience", ".png", [](int scale) { return cardgen::DrawIcon(48 * scale); }});
    return pictures;
}

bool WritePicture(const QImage& image, const QString& path, const QString& extension) {
    if (extension == ".gif") {
        return WriteGif(image, path);
    }
    if (extension == ".bmp" && image.hasAlphaChannel()) {
        // The pointer: 32 bits per pixel with an alpha mask, which Qt reads.
        return WriteBytes(cardgen::EncodeBmpWithAlpha(image), path);
    }
    if (extension == ".bmp") {
        // 24 bits per pixel: Qt writes an opaque 32-bit picture as 24-bit BMP.
        return WriteWithQt(image.convertToFormat(QImage::Format_RGB32), path, "bmp");
    }
    return WriteWithQt(image, path, extension == ".jpg" ? "jpg" : "png");
}

// One sheet to look at every face, the 16-row strips of covered cards stacked
// as in a column, the back, the face-down strips, the empty place and the
// pointer, first at 1x and then at 2x.
QImage ContactSheet(const QString& dir) {
    // Qt marks a picture read from an "@2x" file as high-DPI; the sheet wants
    // its real pixels side by side with the 1x ones.
    auto load = [&dir](const QString& name) {
        QImage image(dir + "/" + name);
        image.setDevicePixelRatio(1.0);
        return image;
    };
    const int gap = 8;
    const int sectionH[] = {4 * (96 + gap) + 12 * 16 + 96 + 3 * gap,
                            2 * (4 * (96 + gap) + 12 * 16 + 96 + 3 * gap)};
    QImage sheet(gap + 2 * 13 * (72 + gap), gap + sectionH[0] + sectionH[1] + gap,
                 QImage::Format_RGB32);
    sheet.fill(cardgen::kTableGreen);
    QPainter p(&sheet);
    int top = gap;
    for (int scale = 1; scale <= 2; ++scale) {
        const int w = 72 * scale, h = 96 * scale, g = gap * scale;
        for (int s = 0; s < 4; ++s) {
            for (int rank = 1; rank <= 13; ++rank) {
                const QString stem =
                    QString::fromLatin1(kSuits[s].word) + "_" + cardgen::RankWord(rank);
                p.drawImage(gap + (rank - 1) * (w + g), top + s * (h + g),
                            load(FileName(stem, scale, ".bmp")));
            }
        }
        const int columnsTop = top + 4 * (h + g) + g;
        for (int s = 0; s < 4; ++s) {  // one column per suit, king at the bottom of the pile
            const int x = gap + s * (w + g);
            for (int rank = 1; rank <= 13; ++rank) {
                const QString stem =
                    QString::fromLatin1(kSuits[s].word) + "_" + cardgen::RankWord(rank);
                const QImage face = load(FileName(stem, scale, ".bmp"));
                const int y = columnsTop + (rank - 1) * 16 * scale;
                p.drawImage(x, y, rank < 13 ? face.copy(0, 0, w, 16 * scale) : face);
            }
        }
        int x = gap + 4 * (w + g);  // a column: nine face-down strips, then a face-up card
        for (int k = 0; k < 9; ++k) {
            p.drawImage(x, columnsTop + k * 8 * scale,
                        load(FileName("Back_verdeckt", scale, ".bmp")));
        }
        p.drawImage(x, columnsTop + 9 * 8 * scale, load(FileName("Pick_7", scale, ".bmp")));
        x += w + g;
        p.drawImage(x, columnsTop, load(FileName("Back_ganz", scale, ".bmp")));
        x += w + g;
        p.drawImage(x, columnsTop, load(FileName("Leer", scale, ".bmp")));
        x += w + g;
        const QImage pointer = load(FileName("zeiger", scale, ".bmp"));
        p.drawImage(x, columnsTop, pointer);
        // And as on the table: in front of the lower edge of a foundation's card.
        x += w + g;
        p.drawImage(x, columnsTop, load(FileName("Herz_2", scale, ".bmp")));
        p.drawImage(x + 14 * scale, columnsTop + 88 * scale, pointer);
        top += sectionH[scale - 1];
    }
    p.end();
    return sheet;
}

}  // namespace

// cardgen OUTDIR --scale S [--four-colour] [--high-contrast]: the pictures as
// the game draws them while it runs at that scale and in that look, each as
// a PNG named after the file it stands for ("Herz_1.bmp.png"), for tests and
// screenshots to hold the screen against.
int DrawAtScale(const QString& dir, double scale, const cardgen::Look& look) {
    if (!QDir().mkpath(dir)) {
        Fail(dir + QStringLiteral(": cannot create the folder"));
        return 1;
    }
    for (const Picture& picture : AllPictures()) {
        // The icon, and the English faces, which the game draws from their
        // names in the look's letters.
        if (picture.stem == QLatin1String("doppelpatience") || picture.stem.contains('/')) continue;
        const std::string name = (picture.stem + picture.extension).toStdString();
        cardgen::Pixels pixels;
        if (!cardgen::DrawNamedPicture(name, scale, look, pixels)) return 1;
        const QImage image(reinterpret_cast<const uchar*>(pixels.argb.data()), pixels.width,
                           pixels.height, pixels.width * 4,
                           pixels.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (!WriteWithQt(image, dir + "/" + QString::fromStdString(name) + ".png", "png")) return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const qsizetype scaleAt = args.indexOf(QStringLiteral("--scale"));
    if (scaleAt >= 0 && scaleAt + 1 < args.size() && scaleAt > 0) {
        bool ok = false;
        const double scale = args[scaleAt + 1].toDouble(&ok);
        cardgen::Look look;
        look.fourColour = args.contains(QStringLiteral("--four-colour"));
        look.highContrast = args.contains(QStringLiteral("--high-contrast"));
        if (!ok || scale <= 0) {
            std::fprintf(stderr, "usage: cardgen OUTDIR --scale S [--four-colour] [--high-contrast]\n");
            return 2;
        }
        return DrawAtScale(args[0], scale, look);
    }
    QString sheetPath;
    const qsizetype sheetAt = args.indexOf(QStringLiteral("--contact-sheet"));
    if (sheetAt >= 0) {
        if (sheetAt + 1 >= args.size()) {
            std::fprintf(stderr, "usage: cardgen OUTDIR [--contact-sheet FILE]\n");
            return 2;
        }
        sheetPath = args[sheetAt + 1];
        args.remove(sheetAt, 2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: cardgen OUTDIR [--contact-sheet FILE]\n");
        return 2;
    }
    const QString dir = args[0];
    if (!QDir().mkpath(dir + QStringLiteral("/en"))) {
        Fail(dir + QStringLiteral(": cannot create the folder"));
        return 1;
    }
    for (const Picture& picture : AllPictures()) {
        for (int scale = 1; scale <= 2; ++scale) {
            const QString path = dir + "/" + FileName(picture.stem, scale, picture.extension);
            if (!WritePicture(picture.draw(scale), path, picture.extension)) {
                return 1;
            }
        }
    }
    // The desktop's icon theme: the sizes it asks for, and the shapes as SVG.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = dir + QStringLiteral("/icons/hicolor/%1x%1/apps").arg(size);
        if (!QDir().mkpath(folder) ||
            !WriteWithQt(cardgen::DrawIcon(size), folder + "/doppelpatience.png", "png")) {
            return 1;
        }
    }
    const QString scalable = dir + QStringLiteral("/icons/hicolor/scalable/apps");
    if (!QDir().mkpath(scalable) ||
        !WriteBytes(cardgen::IconSvg(), scalable + "/doppelpatience.svg")) {
        return 1;
    }
    if (!sheetPath.isEmpty() && !ContactSheet(dir).save(sheetPath, "PNG")) {
        Fail(sheetPath + QStringLiteral(": cannot write the contact sheet"));
        return 1;
    }
    return 0;
}
