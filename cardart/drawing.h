// The pictures of the game, drawn from shapes in this tool's own code (no
// system font is used), so the same source gives the same pixels everywhere.
// Every function draws in the 1x coordinates of the picture and takes the
// scale (1, or 2 for high-DPI screens) at which the picture is rendered, on a
// Canvas.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include "cardart/canvas.h"
#include "cardart/look.h"

namespace cardgen {

enum class Suit { Herz, Pick, Karo, Kreuz };

// The table's dark green behind every card, RGB(0, 64, 0).
inline const QColor kTableGreen(0, 64, 0);

// What lies round the cards: the table's green, or black in high contrast.
QColor TableColour(const Look& look);

// Red for Herz and Karo, near black for Pick and Kreuz; with four colours,
// Karo blue and Kreuz green.
QColor SuitColour(Suit suit, const Look& look = {});

// The suit symbol in the unit square, as a path.
QPainterPath UnitSuitPath(Suit suit);
// Suit symbol filling the box (the shape keeps its own proportions inside it).
void DrawSuit(QPainter& p, Suit suit, const QRectF& box, const QColor& colour);

// The suit beside the rank in a card's index, kIndexSuitWidth x
// kIndexSuitHeight at 1x with its top-left corner there, for a picture drawn
// at the scale: at 1x the spade and the club are placed pixel by pixel.
inline constexpr int kIndexSuitWidth = 8;
inline constexpr int kIndexSuitHeight = 9;
void DrawIndexSuit(QPainter& p, Suit suit, QPointF topLeft, double scale, const QColor& colour);

// Width in pixels of the index text ("A", "2" ... "10", "B", "D", "J", "Q", "K") drawn by DrawIndexText.
double IndexTextWidth(const QString& text);
// Index text with its top-left corner at (x, y), 12 pixels high, in strokes of
// our own font; no ink outside that box.
void DrawIndexText(QPainter& p, const QString& text, double x, double y, const QColor& colour);
double IndexTextHeight();

// The rank as the picture files name it: "1" to "10", "B", "D", "K"; part of
// a file's name only, never a text the player reads (the card prints its own
// index, which need not match).
QString RankWord(int rank);
// The sizes are those at 1x; at another scale (1.5, 3, ...) each is that
// many times larger, rounded to whole pixels.
// rank 1 (ace) to 13 (king); 72 x 96 at 1x.
// The index prints the letters of look.letters.
QImage DrawFace(Suit suit, int rank, double scale, const Look& look = {});
QImage DrawBack(double scale, const Look& look = {});       // 72 x 96
QImage DrawBackStrip(double scale, const Look& look = {});  // 72 x 8, the top edge of the back
QImage DrawEmpty(double scale, const Look& look = {});      // 72 x 96
QImage DrawPointer(double scale, const Look& look = {});    // 45 x 24, points down at a column

QImage DrawWin(double scale);   // 228 x 242
QImage DrawLoss(double scale);  // 188 x 140
// The game's icon, two fanned cards with a transparent surround, drawn for
// 48 x 48 and scaled to size x size pixels; and the same shapes as SVG text.
QImage DrawIcon(int size);
QByteArray IconSvg();

}  // namespace cardgen
