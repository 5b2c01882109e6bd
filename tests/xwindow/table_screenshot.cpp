// A mid-game table drawn in a real X server, checked on a screenshot of the
// whole screen: at every place of the table the pixels the player sees must be
// those of the picture file that belongs there, and below each column the
// table must be bare. The pointer stands over the second column, in front of
// the lower edge of a foundation's card: round the arrow the card must show
// unchanged.
//   table_screenshot SCREENSHOT.png
// Exits 0 when every place matches, 1 otherwise, naming each place that does not.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "shell/form_main.h"

namespace {

using rules::Integer;

// "Karo_9" -> 35: the suit word and rank word of a picture file, as a card code.
int Code(const std::string& name) {
    static const char* const kSuits[] = {"Herz", "Pick", "Karo", "Kreuz"};
    static const char* const kRanks[] = {"1", "2", "3",  "4", "5", "6", "7",
                                         "8", "9", "10", "B", "D", "K"};
    const std::size_t bar = name.find('_');
    for (int s = 0; s < 4; ++s) {
        if (name.substr(0, bar) != kSuits[s]) continue;
        for (int r = 0; r < 13; ++r) {
            if (name.substr(bar + 1) == kRanks[r]) return 13 * s + r + 1;
        }
    }
    std::fprintf(stderr, "no card named %s\n", name.c_str());
    std::exit(2);
}

// The mid-game table, as the player would describe it.
struct Column {
    int hidden;
    std::vector<std::string> open;  // deepest first, the exposed card last
    bool waiting;                   // the exposed card waits to be turned over
};
const Column kColumns[10] = {
    {0, {}, false},
    {1, {"Herz_K", "Pick_D", "Herz_B"}, false},
    {2, {"Pick_7"}, false},
    {3, {"Karo_9", "Kreuz_8", "Herz_7"}, false},
    {4, {"Kreuz_5"}, true},
    {5, {"Herz_10", "Pick_9"}, false},
    {6, {"Karo_4"}, false},
    {7, {"Kreuz_2", "Karo_1"}, true},
    {8, {"Pick_K", "Karo_D", "Kreuz_B", "Karo_10"}, false},
    {9, {"Herz_3"}, false},
};
// The top card of each foundation; "" for an empty one.
const char* const kFoundationTops[8] = {"Herz_2", "Pick_4", "Karo_1", "", "Kreuz_3", "", "", ""};
const char* const kWasteTop = "Pick_6";
constexpr int kSelectedColumn = 2;  // below foundation 2, which holds a card
// The table's green, as the screen's pixels are compared (without alpha).
constexpr QRgb kGreen = qRgb(0, 64, 0) & 0xFFFFFFu;

// Before the mid-game table the window shows the fullest one, every column 9
// face-down cards and 13 face-up cards deep, so that the refresh to the
// mid-game table must repaint what the columns gave up.
void SetUpFullestTable(rules::TableState& t) {
    for (int c = 1; c <= 10; ++c) {
        t.HiddenCount(c) = 9;
        for (int d = 1; d <= 9; ++d) t.HiddenCards(c, d) = static_cast<Integer>(d);
        t.OpenCount(c) = 13;
        for (int r = 1; r <= 13; ++r) t.OpenCards(c, r) = static_cast<Integer>(13 * (c % 4) + r);
    }
    t.DrawCount = 1;
}

void SetUpTable(rules::TableState& t) {
    for (int c = 1; c <= 10; ++c) {
        const Column& col = kColumns[c - 1];
        t.HiddenCount(c) = static_cast<Integer>(col.hidden);
        for (int d = 1; d <= col.hidden; ++d) t.HiddenCards(c, d) = static_cast<Integer>(40 + d);
        const int n = static_cast<int>(col.open.size());
        t.OpenCount(c) = static_cast<Integer>(n);
        for (int r = 1; r <= n; ++r) {
            t.OpenCards(c, r) =
                static_cast<Integer>(Code(col.open[static_cast<std::size_t>(n - r)]));
        }
        t.TurnPending(c) = col.waiting;
    }
    for (int f = 1; f <= 8; ++f) {
        const std::string top = kFoundationTops[f - 1];
        if (top.empty()) continue;
        // Built from the ace up to the top card.
        const int code = Code(top);
        const int first = code - (code - 1) % 13;
        t.FoundationCount(f) = static_cast<Integer>(code - first + 1);
        for (int k = 1; k <= t.FoundationCount(f); ++k)
            t.FoundationCards(f, k) = static_cast<Integer>(first + k - 1);
    }
    t.WasteCount = 6;
    for (int k = 1; k <= 5; ++k) t.WastePile(k) = static_cast<Integer>(k);
    t.WastePile(6) = static_cast<Integer>(Code(kWasteTop));
    t.DeckCount = 30;
    for (int k = 1; k <= 30; ++k) t.Deck(k) = static_cast<Integer>(k);
    t.DrawCount = 3;
    t.Selected(kSelectedColumn) = true;
}

// One picture, or the top part of it, at a place of the window (pixels).
struct Piece {
    std::string what;
    std::string file;
    QPoint at;
    int rows;  // how many rows of the picture show from its top; 0 for all
};

// Where the table shows what, in pixels of the window (15 twips each): the
// foundations and piles in the top row, each column's face-down strips of 8
// rows from y = 120, its covered face-up cards as strips of 16 rows below
// them, the exposed card whole, the pointer 24 rows above the column.
std::vector<Piece> ExpectedPieces() {
    std::vector<Piece> pieces;
    for (int f = 1; f <= 8; ++f) {
        const std::string top = kFoundationTops[f - 1];
        pieces.push_back({"foundation " + std::to_string(f),
                          top.empty() ? "Leer" : top,
                          {8 + 80 * (f - 1), 8},
                          0});
    }
    pieces.push_back({"stock", "Back_ganz", {664, 8}, 0});
    pieces.push_back({"waste", kWasteTop, {744, 8}, 0});
    for (int c = 1; c <= 10; ++c) {
        const Column& col = kColumns[c - 1];
        const int x = 8 + 80 * (c - 1);
        const std::string name = "column " + std::to_string(c);
        for (int k = 1; k <= col.hidden; ++k) {
            pieces.push_back({name + " face-down " + std::to_string(k),
                              "Back_verdeckt",
                              {x, 120 + 8 * (k - 1)},
                              0});
        }
        int y = 120 + 8 * col.hidden;
        if (col.open.empty()) pieces.push_back({name + " empty", "Leer", {x, y}, 0});
        for (std::size_t i = 0; i < col.open.size(); ++i) {
            const bool exposed = i + 1 == col.open.size();
            const std::string file = exposed && col.waiting ? "Back_ganz" : col.open[i];
            pieces.push_back({name + (exposed ? " exposed" : " covered " + col.open[i]),
                              file,
                              {x, y},
                              exposed ? 0 : 16});
            y += 16;
        }
    }
    pieces.push_back({"pointer", "zeiger", {22 + 80 * (kSelectedColumn - 1), 96}, 0});
    return pieces;
}

// The picture file as Qt reads it, with its alpha (only the pointer has any).
QImage Picture(const std::string& file) {
    static std::map<std::string, QImage> read;
    if (const auto found = read.find(file); found != read.end()) return found->second;
    QImage image(QStringLiteral(DOPPEL_DATA "/") + QString::fromStdString(file) +
                 QStringLiteral(".bmp"));
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s.bmp\n", file.c_str());
        std::exit(2);
    }
    return read[file] = image.convertToFormat(QImage::Format_ARGB32);
}

// What the table shows at a point of the window without the pointer: the
// picture of the piece there, or the table's green.
QRgb Under(const std::vector<Piece>& pieces, QPoint p) {
    for (const Piece& piece : pieces) {
        if (piece.file == "zeiger") continue;
        const QImage picture = Picture(piece.file);
        const int rows = piece.rows > 0 ? piece.rows : picture.height();
        const QRect shown(piece.at, QSize(picture.width(), rows));
        if (shown.contains(p)) return picture.pixel(p - piece.at) & 0xFFFFFFu;
    }
    return kGreen;
}

// The places that do not show what they should, each with its first wrong pixel.
std::vector<std::string> Compare(const QImage& screen, QPoint origin) {
    std::vector<std::string> faults;
    const std::vector<Piece> pieces = ExpectedPieces();
    const Piece& pointer = pieces.back();
    const QRect pointerRect(origin + pointer.at, Picture(pointer.file).size());
    auto describe = [](const char* what, QPoint p, QRgb got, QRgb want) {
        char text[160];
        std::snprintf(text, sizeof text, "%s at (%d,%d) is #%06x, expected #%06x", what, p.x(),
                      p.y(), got & 0xFFFFFFu, want & 0xFFFFFFu);
        return std::string(text);
    };

    // The lowest pixel row each column's pictures reach.
    int columnBottom[10] = {};
    for (const Piece& piece : pieces) {
        const QImage picture = Picture(piece.file);
        const int rows = piece.rows > 0 ? piece.rows : picture.height();
        if (piece.what.rfind("column ", 0) == 0) {
            const int c = (piece.at.x() - 8) / 80;
            columnBottom[c] = std::max(columnBottom[c], piece.at.y() + rows);
        }
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QPoint p = origin + piece.at + QPoint(x, y);
                if (pointerRect.contains(p)) continue;  // checked with the pointer below
                const QRgb got = screen.pixel(p) & 0xFFFFFFu;
                const QRgb want = picture.pixel(x, y) & 0xFFFFFFu;
                if (got == want) continue;
                faults.push_back(piece.what + " (" + piece.file +
                                 ".bmp): " + describe("pixel", QPoint(x, y), got, want));
                y = rows;
                break;
            }
        }
    }
    // The pointer in front: where its picture is transparent, exactly what lies
    // behind it (the foundation's card or the table); where it is opaque, the
    // pointer; along the arrow's soft edge, the two mixed by its alpha (Qt's
    // blending may round either way).
    const QImage arrow = Picture(pointer.file);
    int cardShowsThrough = 0;
    for (int y = 0; y < arrow.height(); ++y) {
        for (int x = 0; x < arrow.width(); ++x) {
            const QPoint at = pointer.at + QPoint(x, y);
            const QRgb under = Under(pieces, at);
            const QRgb top = arrow.pixel(x, y);
            const int a = qAlpha(top);
            const QRgb got = screen.pixel(origin + at) & 0xFFFFFFu;
            auto mix = [a](int below, int above) {
                return (below * (255 - a) + above * a) / 255.0;
            };
            const int slack = (a == 0 || a == 255) ? 0 : 2;
            const bool ok =
                std::abs(qRed(got) - mix(qRed(under), qRed(top))) <= slack + 0.5 &&
                std::abs(qGreen(got) - mix(qGreen(under), qGreen(top))) <= slack + 0.5 &&
                std::abs(qBlue(got) - mix(qBlue(under), qBlue(top))) <= slack + 0.5;
            if (a == 0 && under != kGreen) ++cardShowsThrough;
            if (ok) continue;
            const QRgb want = qRgb(static_cast<int>(mix(qRed(under), qRed(top)) + 0.5),
                                   static_cast<int>(mix(qGreen(under), qGreen(top)) + 0.5),
                                   static_cast<int>(mix(qBlue(under), qBlue(top)) + 0.5));
            faults.push_back("pointer (zeiger.bmp, alpha " + std::to_string(a) +
                             "): " + describe("pixel", QPoint(x, y), got, want));
            y = arrow.height();
            break;
        }
    }
    if (cardShowsThrough == 0) {
        faults.push_back("pointer: no pixel of a card lies behind its transparent part");
    }

    // Nothing below a column but the table, down to where the fullest column ends.
    for (int c = 0; c < 10; ++c) {
        for (int y = columnBottom[c]; y < 480; ++y) {
            for (int x = 8 + 80 * c; x < 80 + 80 * c; ++x) {
                const QRgb got = screen.pixel(origin + QPoint(x, y)) & 0xFFFFFFu;
                if (got == kGreen) continue;
                faults.push_back("below column " + std::to_string(c + 1) + ": " +
                                 describe("window pixel", QPoint(x, y), got, kGreen));
                y = 480;
                break;
            }
        }
    }
    return faults;
}

// At a device pixel ratio that is not a whole number (QT_SCALE_FACTOR=1.5) the
// table shows the 2x pictures scaled down smoothly, not the 1x ones with
// pixels repeated. Each place is compared with both: it must be near the
// smooth one (only the rounding of two smoothing filters apart) and clearly
// nearer to it than to repeated pixels.
struct Distance {
    long far = 0;  // pixels that differ by more than a smoothing filter's rounding
    long all = 0;
};

Distance Between(const QImage& screen, QPoint at, const QImage& want, const QRect& skip) {
    Distance d;
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            const QPoint p = at + QPoint(x, y);
            if (skip.contains(p) || !screen.rect().contains(p)) continue;
            const QRgb a = screen.pixel(p), b = want.pixel(x, y);
            const int diff = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))});
            ++d.all;
            d.far += diff > 48 ? 1 : 0;
        }
    }
    return d;
}

QImage Scaled(const std::string& file, int scale, QSize to, Qt::TransformationMode mode) {
    QImage image(QStringLiteral(DOPPEL_DATA "/") + QString::fromStdString(file) +
                 (scale == 2 ? QStringLiteral("@2x.bmp") : QStringLiteral(".bmp")));
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        std::exit(2);
    }
    return image.convertToFormat(QImage::Format_RGB32).scaled(to, Qt::IgnoreAspectRatio, mode);
}

std::vector<std::string> CompareScaled(const QImage& screen, QPoint origin, double ratio) {
    std::vector<std::string> faults;
    const std::vector<Piece> pieces = ExpectedPieces();
    const Piece& pointer = pieces.back();
    auto device = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
    const QRect pointerRect(origin + QPoint(device(pointer.at.x()), device(pointer.at.y())),
                            QSize(device(45), device(24)));
    for (const Piece& piece : pieces) {
        if (&piece == &pointer) continue;
        const QImage one = Picture(piece.file);
        const QSize whole(device(one.width()), device(one.height()));
        const int rows = device(piece.rows > 0 ? piece.rows : one.height());
        const QImage smooth =
            Scaled(piece.file, 2, whole, Qt::SmoothTransformation).copy(0, 0, whole.width(), rows);
        const QImage repeated =
            Scaled(piece.file, 1, whole, Qt::FastTransformation).copy(0, 0, whole.width(), rows);
        const QPoint at = origin + QPoint(device(piece.at.x()), device(piece.at.y()));
        const Distance toSmooth = Between(screen, at, smooth, pointerRect);
        const Distance toRepeated = Between(screen, at, repeated, pointerRect);
        if (toSmooth.far * 50 > toSmooth.all || toSmooth.far * 2 > toRepeated.far) {
            faults.push_back(piece.what + " (" + piece.file + "): " + std::to_string(toSmooth.far) +
                             " of " + std::to_string(toSmooth.all) +
                             " pixels far from the smoothly scaled 2x picture, " +
                             std::to_string(toRepeated.far) + " far from the 1x one repeated");
        }
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: table_screenshot SCREENSHOT.png\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    tk::testing::SetAppPath(DOPPEL_DATA);
    tk::testing::SetMsgBoxAnswerer([](const std::string& text, int) {
        std::fprintf(stderr, "unexpected message: %s\n", text.c_str());
        return tk::vbOK;
    });

    shell::Form_Main main;
    main.Form_Load();
    SetUpFullestTable(main.table);
    main.RefreshTable();
    main.Show();
    QWidget* window = main.form.Native();
    if (!QTest::qWaitForWindowExposed(window, 10000)) {
        std::fprintf(stderr, "FAIL: the window was never exposed\n");
        return 1;
    }
    QTest::qWait(200);
    // What the player sees next comes only from the repaint of what changed.
    main.table = rules::TableState{};
    SetUpTable(main.table);
    main.RefreshTable();

    // The window may take a moment to reach the screen; a wrong picture stays wrong.
    std::vector<std::string> faults;
    QImage screen;
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTest::qWait(100);
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
            QImage::Format_RGB32);
        const double ratio = window->devicePixelRatioF();
        const QPoint origin = window->mapToGlobal(QPoint(0, 0));
        faults = ratio == 1.0 ? Compare(screen, origin)
                              : CompareScaled(screen, (QPointF(origin) * ratio).toPoint(), ratio);
        if (faults.empty()) break;
    }
    screen.save(QString::fromLocal8Bit(argv[1]));
    for (const std::string& fault : faults) std::fprintf(stderr, "FAIL: %s\n", fault.c_str());
    if (!faults.empty()) return 1;
    std::printf(
        "ok: %zu places of the table show their pictures, the table is bare below the "
        "columns\n",
        ExpectedPieces().size());
    return 0;
}
