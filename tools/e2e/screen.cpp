#include "tools/e2e/screen.h"

#include <QFile>
#include <cstdlib>

namespace e2e {
namespace {

const char* const kSuits[4] = {"Herz", "Pick", "Karo", "Kreuz"};
const char* const kRanks[13] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "B", "D", "K"};

// The pointer can stand over the lowest rows of the top row of pictures and
// over the top of the waste; those pixels are left out of every comparison.
bool UnderPointer(int x, int y) {
    if (y >= 96 && y < 120) return true;
    return x >= 756 && x < 806 && y < 27;
}

bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
}

// How many pixels of the first rows of pic differ from the shot at x, y
// (only where pic is opaque);
// more than one in a hundred counts as no match and stops the count early.
int Mismatch(const QImage& shot, int x, int y, const QImage& pic, int rows, bool skip = true) {
    const int allowed = pic.width() * rows / 100;
    if (x < 0 || y < 0 || x + pic.width() > shot.width() || y + rows > shot.height())
        return allowed + 1;
    int compared = 0, wrong = 0;
    for (int r = 0; r < rows; ++r) {
        const auto* s = reinterpret_cast<const QRgb*>(shot.constScanLine(y + r)) + x;
        const auto* p = reinterpret_cast<const QRgb*>(pic.constScanLine(r));
        for (int i = 0; i < pic.width(); ++i) {
            if (skip && UnderPointer(x + i, y + r)) continue;
            if (qAlpha(p[i]) < 255) continue;  // the table or a card shows through the pointer
            ++compared;
            if (!Near(s[i], p[i]) && ++wrong > allowed) return wrong;
        }
    }
    return compared > 0 ? wrong : allowed + 1;
}

bool Matches(const QImage& shot, int x, int y, const QImage& pic, int rows, bool skip = true) {
    return Mismatch(shot, x, y, pic, rows, skip) <= pic.width() * rows / 100;
}

// The face that fits best, 0 when none fits: faces differ from each other
// only in their rank and suit signs, so the first near fit is not enough.
int BestFace(const QImage& shot, int x, int y, const QImage* faces, int rows) {
    int best = 0, bestWrong = faces[1].width() * rows / 100 + 1;
    for (int code = 1; code <= 52; ++code) {
        const int wrong = Mismatch(shot, x, y, faces[code], rows);
        if (wrong < bestWrong) {
            best = code;
            bestWrong = wrong;
        }
    }
    return best;
}

QImage LoadRgb(const QString& file, std::string& error) {
    QImage image(file);
    if (image.isNull()) error += "cannot read " + file.toStdString() + "\n";
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

std::string CardName(int code) {
    if (code < 1 || code > 52) return "a face";
    return std::string(kSuits[(code - 1) / 13]) + " " + kRanks[(code - 1) % 13];
}

int ExposedTop(const ColumnView& col) {
    if (col.empty) return kStripTop;
    return kStripTop + 8 * col.hidden + 16 * (static_cast<int>(col.run.size()) - 1);
}

bool Pictures::Load(const QString& dataDir, std::string& error) {
    for (int code = 1; code <= 52; ++code) {
        const QString name = QStringLiteral("%1/%2_%3.bmp")
                                 .arg(dataDir, kSuits[(code - 1) / 13], kRanks[(code - 1) % 13]);
        faces_[code] = LoadRgb(name, error);
    }
    back_ = LoadRgb(dataDir + "/Back_ganz.bmp", error);
    empty_ = LoadRgb(dataDir + "/Leer.bmp", error);
    strip_ = LoadRgb(dataDir + "/Back_verdeckt.bmp", error);
    pointer_ = QImage(dataDir + "/zeiger.bmp").convertToFormat(QImage::Format_ARGB32);
    if (pointer_.isNull()) error += "cannot read " + (dataDir + "/zeiger.bmp").toStdString() + "\n";
    skull_ = LoadRgb(dataDir + "/skull.gif", error);
    // Run cards show only their top 16 rows, so those must tell every face apart.
    for (int a = 1; a <= 52 && error.empty(); ++a)
        for (int b = a + 1; b <= 52; ++b)
            if (faces_[a].copy(0, 0, kCardW, 16) == faces_[b].copy(0, 0, kCardW, 16))
                error += "the top rows of " + CardName(a) + " and " + CardName(b) + " look alike\n";
    return error.empty();
}

Seen Pictures::Whole(const QImage& shot, int x, int y, bool withEmpty) const {
    if (withEmpty && Matches(shot, x, y, empty_, kCardH)) return {Look::Empty, 0};
    if (Matches(shot, x, y, back_, kCardH)) return {Look::Back, 0};
    const int code = BestFace(shot, x, y, faces_, kCardH);
    return code ? Seen{Look::Face, code} : Seen{};
}

int Pictures::StripFace(const QImage& shot, int x, int y) const {
    return BestFace(shot, x, y, faces_, 16);
}

ColumnView Pictures::ReadColumn(const QImage& shot, int c, std::string& error) const {
    ColumnView col;
    const int x = ColumnLeft(c);
    // A whole back starts like a strip: a strip counts only where no whole back stands.
    auto strip = [&](int y) {
        return Matches(shot, x, y, strip_, 8) && !Matches(shot, x, y, back_, kCardH);
    };
    while (col.hidden < 9 && strip(kStripTop + 8 * col.hidden)) ++col.hidden;
    int y = kStripTop + 8 * col.hidden;
    for (;;) {
        if (col.run.size() >= 13) {
            error += "column " + std::to_string(c + 1) + " shows more than 13 face-up cards\n";
            return col;
        }
        const Seen whole = Whole(shot, x, y, col.hidden == 0 && col.run.empty());
        if (whole.look == Look::Empty) {
            col.empty = true;
            return col;
        }
        if (whole.look != Look::Unknown) {
            col.pending = whole.look == Look::Back;
            col.run.push_back(whole.code);
            return col;
        }
        const int face = StripFace(shot, x, y);
        if (face == 0) {
            error += "column " + std::to_string(c + 1) + ": nothing known at y " +
                     std::to_string(y) + "\n";
            return col;
        }
        col.run.push_back(face);
        y += 16;
    }
}

TableView Pictures::Read(const QImage& raw) const {
    const QImage shot = raw.convertToFormat(QImage::Format_RGB32);
    TableView view;
    if (shot.width() != 822 || shot.height() != 520) {
        view.error = "the window is " + std::to_string(shot.width()) + "x" +
                     std::to_string(shot.height()) + ", not 822x520\n";
        return view;
    }
    for (int f = 0; f < 8; ++f) {
        view.foundation[f] = Whole(shot, ColumnLeft(f), 8, true);
        if (view.foundation[f].look == Look::Unknown || view.foundation[f].look == Look::Back)
            view.error +=
                "foundation " + std::to_string(f + 1) + " shows neither a face nor Leer\n";
    }
    view.stock = Whole(shot, 664, 8, true);
    view.waste = Whole(shot, 744, 8, true);
    if (view.stock.look == Look::Unknown) view.error += "the stock cannot be read\n";
    if (view.waste.look == Look::Unknown || view.waste.look == Look::Back)
        view.error += "the waste shows neither a face nor Leer\n";
    for (int c = 0; c < 10; ++c) view.column[c] = ReadColumn(shot, c, view.error);
    for (int c = 0; c < 10; ++c)
        if (Matches(shot, ColumnLeft(c) + 14, 96, pointer_, pointer_.height(), false)) {
            if (view.pointer != kPointerNone) view.error += "the pointer is shown twice\n";
            view.pointer = c;
        }
    for (int y = 0; y <= 2; ++y)
        if (Matches(shot, 758, y, pointer_, pointer_.height(), false)) {
            if (view.pointer != kPointerNone) view.error += "the pointer is shown twice\n";
            view.pointer = kPointerWaste;
            break;
        }
    view.status = shot.copy(344, 496, 209, 17);
    return view;
}

bool Pictures::FindSkull(const QImage& raw, int left, int top) const {
    // The picture box draws a border, so the picture may stand a few pixels
    // off and lose its edges; its inside must be there, sampled on a grid.
    const QImage shot = raw.convertToFormat(QImage::Format_RGB32);
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            int sampled = 0, fit = 0;
            for (int r = 8; r < skull_.height() - 8; r += 4)
                for (int i = 8; i < skull_.width() - 8; i += 4) {
                    const int x = left + dx + i, y = top + dy + r;
                    if (x >= shot.width() || y >= shot.height()) continue;
                    ++sampled;
                    fit += Near(shot.pixel(x, y), skull_.pixel(i, r));
                }
            if (sampled > 0 && fit * 10 >= sampled * 9) return true;
        }
    return false;
}

}  // namespace e2e
