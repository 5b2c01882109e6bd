// A mid-game table drawn in a real X server, checked on a screenshot of the
// whole screen: at every place of the table the pixels the player sees must be
// those of the picture file that belongs there, and below each column the
// table must be bare. The pointer stands over the second column, in front of
// the lower edge of a foundation's card: round the arrow the card must show
// unchanged. At every scale (the device pixel ratio times the size the player
// chose) the pixels are those of the picture drawn for that scale: the files
// at 1x and 2x, the card art's drawing at 1.5x, 3x, 4x, never a smaller
// picture scaled up.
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

#include "cardart/named_picture.h"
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
// The look the player chose (DOPPEL_TEST_LOOK: "four" colours, high
// "contrast"), and the table's colour in it, as the screen's pixels are
// compared (without alpha): the layout's green, black in high contrast.
cardgen::Look gLook;
QRgb kGreen = qRgb(0, 64, 0) & 0xFFFFFFu;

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

// The scale of the screen's pixels to the layout's: the zoom the player
// chose times the device pixel ratio.
double gScale = 1.0;

// A length of the layout's pixels in the screen's, as the window rounds it.
int Device(int v) { return static_cast<int>(std::lround(v * gScale)); }
QPoint Device(QPoint p) { return QPoint(Device(p.x()), Device(p.y())); }

// The picture that belongs at a place, with its alpha (only the pointer has
// any): at 1x and 2x the file in data/, at any other scale the picture the
// card art draws for it.
QImage Picture(const std::string& file) {
    static std::map<std::string, QImage> read;
    if (const auto found = read.find(file); found != read.end()) return found->second;
    QImage image;
    if ((gScale == 1.0 || gScale == 2.0) && gLook == cardgen::Look{}) {
        image.load(QStringLiteral(DOPPEL_DATA "/") + QString::fromStdString(file) +
                   (gScale == 2.0 ? QStringLiteral("@2x.bmp") : QStringLiteral(".bmp")));
    } else {
        cardgen::Pixels pixels;
        if (cardgen::DrawNamedPicture(file + ".bmp", gScale, gLook, pixels)) {
            image = QImage(reinterpret_cast<const uchar*>(pixels.argb.data()), pixels.width,
                           pixels.height, pixels.width * 4,
                           pixels.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32)
                        .copy();
        }
    }
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read or draw %s.bmp\n", file.c_str());
        std::exit(2);
    }
    return read[file] = image.convertToFormat(QImage::Format_ARGB32);
}

// How many rows of a piece's picture show on the screen.
int RowsShown(const Piece& piece, const QImage& picture) {
    return piece.rows > 0 ? Device(piece.rows) : picture.height();
}

// What the table shows at a point of the screen (relative to the window)
// without the pointer: the picture of the piece there, or the table's green.
QRgb Under(const std::vector<Piece>& pieces, QPoint p) {
    for (const Piece& piece : pieces) {
        if (piece.file == "zeiger") continue;
        const QImage picture = Picture(piece.file);
        const QRect shown(Device(piece.at), QSize(picture.width(), RowsShown(piece, picture)));
        if (shown.contains(p)) return picture.pixel(p - shown.topLeft()) & 0xFFFFFFu;
    }
    return kGreen;
}

// The places that do not show what they should, each with its first wrong pixel.
std::vector<std::string> Compare(const QImage& screen, QPoint origin) {
    std::vector<std::string> faults;
    const std::vector<Piece> pieces = ExpectedPieces();
    const Piece& pointer = pieces.back();
    const QRect pointerRect(origin + Device(pointer.at), Picture(pointer.file).size());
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
        const int rows = RowsShown(piece, picture);
        const QPoint at = Device(piece.at);
        if (piece.what.rfind("column ", 0) == 0) {
            const int c = (piece.at.x() - 8) / 80;
            columnBottom[c] = std::max(columnBottom[c], at.y() + rows);
        }
        // In high contrast the selected run's mark lies over the rim of its cards.
        if (gLook.highContrast &&
            piece.what.rfind("column " + std::to_string(kSelectedColumn) + " ", 0) == 0) {
            continue;
        }
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QPoint p = origin + at + QPoint(x, y);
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
            const QPoint at = Device(pointer.at) + QPoint(x, y);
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
        for (int y = columnBottom[c]; y < Device(480); ++y) {
            for (int x = Device(8 + 80 * c); x < Device(80 + 80 * c); ++x) {
                const QRgb got = screen.pixel(origin + QPoint(x, y)) & 0xFFFFFFu;
                if (got == kGreen) continue;
                faults.push_back("below column " + std::to_string(c + 1) + ": " +
                                 describe("window pixel", QPoint(x, y), got, kGreen));
                y = Device(480);
                break;
            }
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
    // A size the player chose, as Ctrl+Plus gives it, and a look.
    if (const char* zoom = std::getenv("DOPPEL_TEST_ZOOM")) tk::SetZoom(std::atof(zoom));
    if (const char* look = std::getenv("DOPPEL_TEST_LOOK")) {
        if (std::string(look) == "four") main.view.SetFourColour(true);
        if (std::string(look) == "contrast") main.view.SetHighContrast(true);
        gLook = main.view.Look();
        kGreen = cardgen::TableColourRgb(gLook);
    }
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
        gScale = tk::Zoom() * ratio;
        const QPoint origin = window->mapToGlobal(QPoint(0, 0));
        faults = Compare(screen, QPoint(static_cast<int>(std::lround(origin.x() * ratio)),
                                        static_cast<int>(std::lround(origin.y() * ratio))));
        if (faults.empty()) break;
    }
    // The window alone, as the screen shows it.
    const double ratio = window->devicePixelRatioF();
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    screen
        .copy(QRect(QPoint(static_cast<int>(std::lround(origin.x() * ratio)),
                           static_cast<int>(std::lround(origin.y() * ratio))),
                    QSize(static_cast<int>(std::lround(window->width() * ratio)),
                          static_cast<int>(std::lround(window->height() * ratio)))))
        .save(QString::fromLocal8Bit(argv[1]));
    for (const std::string& fault : faults) std::fprintf(stderr, "FAIL: %s\n", fault.c_str());
    if (!faults.empty()) return 1;
    std::printf(
        "ok: %zu places of the table show their pictures, the table is bare below the "
        "columns\n",
        ExpectedPieces().size());
    return 0;
}
