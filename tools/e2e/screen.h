// What the player sees: the game's window read back into cards by matching its
// pixels with the game's own pictures. Places are the layout's, in pixels.
#pragma once

#include <QImage>
#include <QString>
#include <string>
#include <vector>

namespace e2e {

// One picture place on the table as it looks.
enum class Look { Unknown, Empty, Back, Face };

struct Seen {
    Look look = Look::Unknown;
    int code = 0;  // 1..52 for a face; 0 for a face whose code does not matter
    bool operator==(const Seen&) const = default;
};

struct ColumnView {
    int hidden = 0;        // face-down strips
    std::vector<int> run;  // face-up cards from the deepest to the exposed one
    bool pending = false;  // the exposed card shows a whole back (run.back() is 0)
    bool empty = false;    // the empty-place picture at the column's first place
    bool operator==(const ColumnView&) const = default;
};

// Where the selection pointer stands.
constexpr int kPointerNone = -2;
constexpr int kPointerWaste = -1;

struct TableView {
    Seen foundation[8];
    Seen stock;
    Seen waste;
    ColumnView column[10];
    int pointer = kPointerNone;  // 0..9 a column, or one of the constants above
    QImage status;               // the round text's region
    std::string error;           // what could not be read, empty when all was read
};

// The game's pictures, read from the data folder.
class Pictures {
  public:
    // dataDir holds the 52 faces, Back_ganz, Back_verdeckt, Leer, zeiger and skull.gif.
    bool Load(const QString& dataDir, std::string& error);
    TableView Read(const QImage& shot) const;
    // True when the loss picture stands at left, top (pixels), give or take its box's border.
    bool FindSkull(const QImage& shot, int left, int top) const;
    const QImage& Pointer() const { return pointer_; }

  private:
    Seen Whole(const QImage& shot, int x, int y, bool withEmpty) const;
    int StripFace(const QImage& shot, int x, int y) const;
    ColumnView ReadColumn(const QImage& shot, int c, std::string& error) const;

    QImage faces_[53];
    QImage back_, empty_, strip_, pointer_, skull_;
};

// Text names for the log: "Herz 7", "Kreuz K".
std::string CardName(int code);

// Pixel places of the layout.
inline int ColumnLeft(int c) { return 8 + 80 * c; }  // c = 0..9
constexpr int kStripTop = 120;
constexpr int kCardW = 72;
constexpr int kCardH = 96;
// Where the exposed card of a column starts.
int ExposedTop(const ColumnView& col);

}  // namespace e2e
