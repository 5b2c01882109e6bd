#pragma once
// What the toolkit's own files share and the rest of the game never sees: the
// conversions between twips, colours, fonts and Qt's types, the injected
// surroundings, and the pictures' pixels.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "toolkit.h"

class QEventLoop;
class QPainter;

namespace tk {

struct Picture::Data {
    mutable QPixmap pixmap;
    int widthTwips = 0;
    int heightTwips = 0;
    // The file's name without its folder, by which the drawer knows it.
    std::string fileName;
    // The picture drawn for one scale, and for which scale and drawer.
    mutable QPixmap drawn;
    mutable double drawnScale = 0;
    mutable int drawnGeneration = -1;
    // The 1x file it came from (or whose "@2x" sibling it came from), and
    // that file's other size, read the first time the screen shows the
    // layout at the other file's ratio (a game started at 1x zoomed to 2x).
    QString file;
    mutable QPixmap otherFile;
    mutable bool otherTried = false;
    // A picture loaded for when it is shown keeps its file until it is first drawn.
    mutable QString pendingFile;
    double pendingRatio = 1.0;
    // The file whose pixels `pixmap` holds once decoded, read again after
    // they were let go.
    QString decodedFrom;
    // How many images on a window show it now (visible, or carried by the
    // mouse). A picture no image shows lets its pixels go (LetGoUnshown):
    // the table's pictures are kept for the whole run, and a card seen once
    // on the waste would otherwise hold its drawn pixels to the end.
    mutable int shownBy = 0;
    // Gives back every pixel buffer; each is decoded or drawn again when the
    // picture is next shown.
    void LetGo() const;
    // Gives back the files' pixels (the picture is drawn for the scale shown).
    void LetGoFiles() const;
    bool Decoded() const { return pendingFile.isEmpty(); }
    // The pixels, decoded now if they were left for later; null when that fails.
    const QPixmap& Pixmap() const;
    // The pixels for a screen that shows a layout pixel as `scale` of its
    // own: the file's where they are the right ones, else the drawer's for
    // that scale, else the file's. Its device pixel ratio is its scale.
    const QPixmap& PixmapAt(double scale) const;
    // The pixels nearest to the scale that cost no drawing: the picture drawn
    // last (for the size the window had a moment ago), else the file nearer
    // in size.
    const QPixmap& AtHand(double scale) const;
};

// An image began or ceased to show the picture. The pixels of pictures that
// no image shows any more are let go once the handler at work is done, so a
// card that leaves one place for another within it keeps them.
void Shows(const Picture& picture);
void ShowsNoMore(const Picture& picture);

class Form;

// Twips to the window's pixels at the player's zoom, or at a zoom of its own.
int Px(int twips);
int Px(int twips, double zoom);
QRect PxRect(int left, int top, int width, int height, double zoom);

// Where a window's layout stands: the factor its twips are drawn at, and the
// window's pixel at the layout's top-left corner (the margin that centres a
// layout fitted to a larger window).
struct Placement {
    double zoom = 1.0;
    QPoint origin;
    // While the player drags the window's size, the pictures are scaled from
    // those at hand; drawn for the size once it has settled.
    bool interim = false;
};
// The one place that maps a window's points to its table's and back: a
// point of the window (its pixels) to the layout's twips, and a place of the
// layout to the window's pixels that take it in, rounded outward.
QPoint TableTwips(const Placement& at, QPointF windowPoint);
QRect CoveringRect(const Placement& at, int left, int top, int width, int height);
// The placement of the window that holds the widget (or is it). Its origin
// counts for the window and its own controls; those inside a frame stand
// where the frame is.
Placement PlacementOf(const QWidget& widget);
// A control's rectangle in its parent's pixels.
QRect ControlRect(const QWidget& widget, int left, int top, int width, int height);

struct FormAccess {
    static Placement Of(const Form& form);
    static const Form& FormOf(const Image& image) { return image.form_; }
    // The window took a new size: a table fitted to it is fitted again.
    static void Resized(Form& form);
};
// Twips to the screen's own pixels at a scale of zoom times the device pixel
// ratio: places that meet in twips meet in these pixels too.
int DevicePx(int twips, double scale);
QRect DeviceRect(int left, int top, int width, int height, double scale);
QString Q(const std::string& s);
QColor ToQColor(Colour c);
// The layout's font, with the free stand-ins for fonts the system lacks.
QFont ToQFont(const Font& font);
// Gives the widget its font at the zoom: the layout's font, or, for
// none, the desktop's; at zoom 1 a widget without a font keeps the one it inherits.
void ZoomFont(QWidget& widget, const std::optional<Font>& font, double zoom);

// What the tests put in place of the real surroundings, and the state the
// program's end and its nested waits share.
struct Surroundings {
    testing::MsgBoxAnswerer answerer;
    std::vector<double> randomSequence;
    std::size_t randomNext = 0;
    std::optional<DateTime> now;
    std::optional<std::string> appPath;
    // DataPath's answer for the program folder it was found from: looked up
    // once, not at every picture the table puts into a slot.
    std::string dataPathFrom;
    std::string dataPath;
    std::optional<double> devicePixelRatio;
    // A test's screen reader: the game says its results as to a real one.
    std::function<void(const std::string& words)> listener;
    double zoom = 1.0;
    PictureDrawer drawer;
    bool drawerEveryScale = false;
    int drawerGeneration = 0;
    std::vector<Form*> forms;
    std::vector<Widget*> widgets;
    // Pictures that the last image showing them let go of in the handler at
    // work; their pixels go once it is done, unless an image shows them again.
    std::vector<Picture> unshown;
    bool letGoPosted = false;
    std::function<void()> endHook;
    bool ending = false;
    // The benchmark build ends at its first paint: what waits for later never runs.
    bool endsAtFirstPaint = false;
    std::string title = "Doppelpatience";
    std::mt19937_64 engine{12345};
    std::vector<QEventLoop*> waits;
};

Surroundings& Env();


// A picture goes onto the screen pixel for pixel, or each of its pixels
// repeated a whole number of times, where that keeps its strokes even; at any
// other ratio (1.5: the 2x picture at three quarters) repeated pixels would
// make some strokes thicker than others, so it is scaled smoothly.
bool SmoothAt(double screenRatio, double pictureRatio);

// Draws a visible image's picture as its window does, its top-left corner
// `origin` pixels from the painter's.
void DrawImage(QPainter& painter, const Image& image, QPoint origin, double screenRatio);
// The same for a picture at a place in twips of a window placed `at`, shown as
// an image there shows it.
void DrawPicture(QPainter& painter, const Picture& picture, int left, int top, int width,
                 int height, const Placement& at, QPoint origin, double screenRatio);

// Every window's carried cards go back, as before a message box.
void CancelEveryDrag();

// A window icon from a picture file, with its twice-as-large "@2x" file beside
// it when there is one, for high-density screens.
QIcon IconFromFile(const std::string& path);

}  // namespace tk
