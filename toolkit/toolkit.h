#pragma once
// The window toolkit the game talks to: windows holding controls placed in
// twips, pictures, message boxes, a timer, the program folder, the random source
// and the clock. Qt works underneath; no Qt type appears here except the
// forward-declared QWidget that tests use to send real input events.
//
// Places and sizes are twips, 15 to a pixel; Qt's high-DPI scaling takes the
// pixels on to the screen. Colours are &H00BBGGRR values.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tk {

inline constexpr int kTwipsPerPixel = 15;
using Colour = std::uint32_t;  // &H00BBGGRR

// ---------------------------------------------------------------------------
// The application: created first, then the windows, then Run delivers the
// events until the program ends.

class Application {
  public:
    // Qt takes its own arguments (-platform, -style, -reverse, ...) out of
    // argc and argv; the Fusion style holds unless one was asked for.
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    // The name of the desktop entry, without ".desktop", by which a desktop
    // (Wayland's application id) matches the windows to the installed game.
    void SetDesktopFileName(const std::string& name);
    // The icon of every window that sets none of its own, message boxes
    // included; a twice-as-large "name@2x.png" beside it joins as well.
    void SetIcon(const std::string& path);
    int Run();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class Form;
// For the benchmark build: the program ends right after the window's first paint.
void QuitAfterFirstPaint(Form& form);
// Runs the step once the window's first paint is on the screen (at once, as an
// event of its own, when the window is shown already): for what the first
// sight of the window does not need. The benchmark build never runs it.
void AfterFirstPaint(Form& form, std::function<void()> step);

// ---------------------------------------------------------------------------
// Pictures

class Picture {
  public:
    Picture();  // the empty picture
    bool IsEmpty() const;
    // True when the picture came from a file that was missing or unreadable.
    bool LoadFailed() const;
    int WidthTwips() const;
    int HeightTwips() const;
    // The file it was read from ("" for the empty picture).
    const std::string& Path() const { return path_; }
    // Both hold the very same decoded picture from the same file.
    bool SameAs(const Picture& other) const { return data_ == other.data_ && path_ == other.path_; }

    struct Data;
    const Data* data() const { return data_.get(); }

  private:
    friend Picture LoadPicture(const std::string& path);
    friend Picture LoadPictureWhenShown(const std::string& path);
    std::shared_ptr<const Data> data_;
    std::string path_;
    bool failed_ = false;
};

// A picture read from a BMP, JPEG, GIF or PNG file. The empty string gives the
// empty picture; a missing or unreadable file gives an empty picture whose
// LoadFailed() is true. On a screen with a device pixel ratio of 2 or more the
// twice-as-large file beside it ("Herz_1@2x.bmp") is taken when it exists, at
// the same size in twips, so cards stay crisp.
Picture LoadPicture(const std::string& path);
// The same picture, but only its file's header is read now: a missing file or
// one whose header gives no picture size fails here as with LoadPicture. The
// picture itself is decoded when it is first drawn, so a picture that the
// window shows only later costs nothing at start. Should the file break in
// between, the control shows nothing.
Picture LoadPictureWhenShown(const std::string& path);

// Pictures drawn while the game runs, for the screen's real pixels: where the
// screen shows a layout pixel as other than 1 or 2 of its own (3, 4, 1.5 ...),
// or where the pictures are to look other than their files, the drawer
// draws the picture of a file's name ("Herz_1.bmp") at that scale. Each is
// drawn once for a scale and kept until the scale or the drawer changes.
struct DrawnPicture {
    int width = 0;
    int height = 0;
    bool alpha = false;
    std::vector<std::uint32_t> argb;  // row by row, 0xAARRGGBB
};
using PictureDrawer =
    std::function<bool(const std::string& fileName, double scale, DrawnPicture& out)>;
// everyScale: the drawer serves at 1x and 2x as well, instead of the files.
// Every window is drawn again with the drawer's pictures.
void SetPictureDrawer(PictureDrawer drawer, bool everyScale);

// The size the player chose for every window, on top of the desktop's own
// scale: places, sizes and fonts are that many times the layout's. At 1 the
// windows are exactly as the layout gives them.
void SetZoom(double factor);
double Zoom();

// The screen's device pixel ratio (the desktop's scale, a high-density
// screen), or the one a test set: how many of the screen's pixels make one
// of the layout's at zoom 1.
double DevicePixelRatio();

// True where the desktop's palette, as Qt has it, is a high-contrast one: a
// window and button face of pure black or white with text of the other.
bool DesktopHasHighContrast();

// ---------------------------------------------------------------------------
// The program's surroundings

// The folder that holds the program, without a trailing separator.
std::string AppPath();
// The program folder joined with a name written with a leading backslash,
// "\highscore.scr", using this system's separator.
std::string ProgramFile(const std::string& backslashName);
// The folder that holds the game's pictures and its help text: the program
// folder where they lie beside the program (a build, an unpacked folder), else
// the folder they were installed to apart from the program, found from the
// program folder (/usr/share/games/doppelpatience beside /usr/games).
std::string DataPath();
// DataPath joined with a name written as for ProgramFile, "\Herz_1.bmp", or
// one in a folder below it, "\en\Herz_B.bmp".
std::string DataFile(const std::string& backslashName);

// The pseudo-random source: Randomize seeds it from the clock, Rnd gives the
// next value, uniform in [0, 1).
void Randomize();
double Rnd();

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
DateTime Now();
// The month's abbreviated name in the user's language ("Dez" on a German system).
std::string MonthAbbreviation(int month);
// The decimal separator of the user's locale ("," on a German system).
std::string DecimalSeparator();

// Runs the handlers of all pending events once, then returns.
void DoEvents();
// Runs the function once the current handler has ended, as an event of its own.
void Later(std::function<void()> function);
// The same from any thread: the function runs on the window's thread.
void FromAnyThread(std::function<void()> function);
// Whether an assistive technology (a screen reader) listens to the program.
bool ScreenReaderListening();

// ---------------------------------------------------------------------------
// Message boxes: modal, no icon, under the application's title, first button
// the default, Escape or the close box answering as the last button.

inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbYesNo = 4;
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

int MsgBox(const std::string& text, int buttons);
void SetApplicationTitle(const std::string& title);
std::string ApplicationTitle();

// ---------------------------------------------------------------------------
// The end of the program: closes every window at once and leaves every event
// loop, nested waits included. Code that resumes after a wait asks
// ProgramEnding() and stops.
void EndProgram();
bool ProgramEnding();

// The session ends from outside the game: SIGTERM, SIGHUP or the desktop's
// logout. `handler` runs on the window's thread as an event of its own, in
// whichever event loop runs; an empty handler takes it away (the signals then
// only wake the window). Needs the application to exist.
void OnSessionEnd(std::function<void()> handler);

// A nested event loop that sleeps until events come; Run returns after Quit,
// or when the program ends.
class WaitLoop {
  public:
    WaitLoop();
    ~WaitLoop();
    WaitLoop(const WaitLoop&) = delete;
    WaitLoop& operator=(const WaitLoop&) = delete;
    void Run();
    void Quit();
    bool Running() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------------------
// Injection points for tests; the running game uses the real ones.
namespace testing {
using MsgBoxAnswerer = std::function<int(const std::string& text, int buttons)>;
void SetMsgBoxAnswerer(MsgBoxAnswerer answerer);     // empty: the real box
void SetRandomSequence(std::vector<double> values);  // cycled; empty: the real source
void SetNow(std::optional<DateTime> now);
void SetAppPath(std::optional<std::string> folder);
void SetDevicePixelRatio(std::optional<double> ratio);
// A listener that hears what the status bar's words would tell a screen
// reader, and makes ScreenReaderListening true; empty: the real bus.
void SetScreenReader(std::function<void(const std::string& words)> listener);
// Instead of leaving the event loops, EndProgram calls this (after closing the
// windows and quitting the nested waits); ResetProgramEnding starts afresh.
void SetEndProgramHook(std::function<void()> hook);
void ResetProgramEnding();
}  // namespace testing

// ---------------------------------------------------------------------------
// Controls

struct Font {
    std::string name;
    double points = 8.25;
    bool bold = false;
};

enum class Alignment { Left, Right, Centre };

class Frame;

// An image: windowless, drawn by its window from its top-left corner at its
// picture's natural size. A smaller Height set afterwards shows only the top
// part; setting Picture again restores the natural size. Images stand behind
// every other control and in front of one another in the order of creation.
class Image {
  public:
    ~Image();
    const Picture& GetPicture() const { return picture_; }
    void SetPicture(const Picture& picture);
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int twips);
    void SetTop(int twips);
    void SetHeight(int twips);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // Click arrives when the button is released over the image. A
    // double-click belongs wholly to the image that took its first click,
    // even when that Click's handler has moved the images under the pointer:
    // with a double-click handler it arrives as Click then DblClick; without
    // one it is one Click, unless EveryClickCounts, where its second press is
    // a Click of its own (a pile clicked fast). It is a double-click only
    // when that first click was the program's last press and came within the
    // double-click time; otherwise its second press is an ordinary press on
    // what is under the mouse.
    std::function<void()> Click;
    std::function<void()> DblClick;
    bool EveryClickCounts = false;

  private:
    friend class Form;
    friend struct FormAccess;
    Image(Form& form, int left, int top, int width, int height);
    void Changed(int oldLeft, int oldTop, int oldWidth, int oldHeight);

    Form& form_;
    Picture picture_;
    int left_, top_, width_, height_;
    bool visible_ = true;
};

// A control array of images; the handler receives the element's 0-based Index.
class ImageArray {
  public:
    ImageArray() = default;
    Image& operator()(int index) { return *items_.at(static_cast<std::size_t>(index)); }
    const Image& operator()(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    int Count() const { return static_cast<int>(items_.size()); }
    // Adds element Count() to the array.
    Image& Add(Form& form, int left, int top, int width, int height);
    std::function<void(int index)> Click;
    // Gives every element a double-click handler.
    void SetDblClick(std::function<void(int index)> handler);

  private:
    std::vector<Image*> items_;
    std::function<void(int index)> dblClick_;
};

// The common part of the controls that are real widgets.
class Widget {
  public:
    virtual ~Widget();
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    bool Visible() const;  // as set, whether or not a parent is hidden
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    void SetFont(const Font& font);
    // What a screen reader says for the control beside its own text: a
    // name for a control that shows no text, a description of what it shows.
    void SetAccessibleName(const std::string& name);
    void SetAccessibleDescription(const std::string& description);
    QWidget* Native() const { return widget_; }

    // Places the control again at the present zoom, and its font.
    virtual void Replace();

  protected:
    Widget() = default;
    void Place(QWidget* widget, int left, int top, int width, int height);
    QWidget* widget_ = nullptr;
    bool visible_ = true;

  private:
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // twips
    std::optional<Font> font_;
    bool registered_ = false;
    // This control while it lives, for the window's end to reach.
    std::shared_ptr<Widget*> self_;
};

class Label : public Widget {
  public:
    Label(QWidget* parent, int left, int top, int width, int height, const std::string& caption);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetForeColour(Colour colour);
    void SetBackColour(Colour colour);
    void SetAlignment(Alignment alignment);
    // A screen reader finds the label as the window's status bar, whose text
    // its user asks for when wanted, instead of hearing every change.
    void TellAsStatusBar(const std::string& description);
    // Said by a screen reader, as the status bar's notification, once the
    // current handler has ended, while one listens; nothing otherwise. For a
    // status bar only.
    void Announce(const std::string& text);
};

class Button : public Widget {
  public:
    Button(QWidget* parent, int left, int top, int width, int height, const std::string& caption);
    std::string Caption() const;
    void SetFocus();
    bool HasFocus() const;
    // Released over the button, or Enter or Space while it has the focus.
    std::function<void()> Click;
};

class TextBox : public Widget {
  public:
    TextBox(QWidget* parent, int left, int top, int width, int height);
    std::string Text() const;
    void SetText(const std::string& text);
    void SetFocus();
    bool HasFocus() const;
    // Characters that are never taken in, whether typed or pasted.
    void RefuseCharacters(const std::string& characters);
    // Before the box edits its text: the key code (13 for Enter, the upper-case
    // letter or digit for those keys, 0 for keys without a code here).
    std::function<void(int keyCode)> KeyDown;
};

// A captioned box; its Visible and Enabled hold for the controls inside.
class Frame : public Widget {
  public:
    Frame(QWidget* parent, int left, int top, int width, int height, const std::string& caption);
    std::string Caption() const;
};

// A bordered box showing a picture from its top-left corner at its own size.
class PictureBox : public Widget {
  public:
    PictureBox(QWidget* parent, int left, int top, int width, int height);
    void SetPicture(const Picture& picture);
    const Picture& GetPicture() const { return picture_; }
    // Placed again, it shows its picture as the present zoom and drawer give it.
    void Replace() override;

  private:
    Picture picture_;
};

// A read-only view of rich text, with scroll bars when the text is longer.
class RichTextView : public Widget {
  public:
    RichTextView(QWidget* parent, int left, int top, int width, int height);
    // Replaces the whole content by the rich text; text without a font of its
    // own takes the view's font.
    void SetRichText(const std::string& rtf);
    // Loads a rich-text file; false (and the content untouched) when it cannot
    // be read or holds no rich text. A long file is read and shown in steps
    // while the game goes on, its start first; a file that holds what the
    // view was last given is not read again, the view only goes back to its
    // start.
    bool LoadFile(const std::string& path);
    // True while a file given to LoadFile is still being read or shown.
    bool Loading() const;
    // What the view shows, as plain text: paragraphs joined by line ends.
    std::string PlainText() const;
    // Placed again, its text grows with the player's size.
    void Replace() override;
};

class Timer {
  public:
    Timer();
    ~Timer();
    void SetInterval(int milliseconds);
    int Interval() const;
    void SetEnabled(bool enabled);
    bool Enabled() const;
    std::function<void()> Tick;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A window. Its client area is drawn in its background colour (the system's
// window colour unless SetBackColour gives one), then its images; its real
// controls stand in front.
class Form {
  public:
    Form(int clientWidth, int clientHeight);
    // With the window's font set before any control is made: each control
    // then measures its text once, in that font, instead of first in Qt's.
    Form(int clientWidth, int clientHeight, const Font& font);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetBackColour(Colour colour);
    // The window's icon, read from the file (and its "@2x" sibling) once the
    // window's first paint is on the screen: the table comes first.
    void SetIcon(const std::string& path);
    void SetDefaultFont(const Font& font);
    // Shown modeless; brought to the front when already shown.
    void Show();
    // Asks for the keyboard focus back (after a message box, which without a
    // window manager leaves it nowhere) and runs then once the window has
    // it, or at once when it has; after half a second in any case.
    void Activate(std::function<void()> then);
    // Whether the window's own canvas (the table) is the control that has the
    // keyboard in this window, or gets it back when the window is active again.
    bool CanvasHasFocus() const;
    // Lays out a window not yet shown as it will be shown, its native window
    // made, so that showing it later only puts it on the screen.
    void Prepare();
    void Hide();
    bool Visible() const;
    void CentreOnScreen();
    // Its middle over the other window's (centred on the screen while that
    // one is not shown), kept on the screen's free area.
    void CentreOver(const Form& other);
    // The close box. Without a handler the window just hides.
    std::function<void()> Closing;
    // Closes the window as its close box does.
    void Close();

    // The window's size follows the zoom; true when the layout at that zoom
    // fits the screen's free area, the window's frame included.
    bool FitsOnScreen(double zoom) const;
    // The largest zoom at which the layout fits the screen's free area, the
    // window's frame included (room kept for a frame not known yet).
    double LargestFittingZoom() const;
    // On, the window decides the size: resized or maximised, it shows the
    // whole layout (every place, font and picture) at the largest size that
    // fits, at any factor, centred, and it does not shrink below the size at
    // which the layout stands `smallest` times as large as its own pixels on
    // the screen's real ones. Off, the window's size follows the zoom and
    // resizing it moves nothing; it does not shrink below the layout.
    void SetFitToWindow(bool on, double smallest);
    bool FitsToWindow() const;
    // The factor the window's layout is drawn at now: the zoom, or the size
    // fitted to the window.
    double Scale() const;
    // Places every control again at the present zoom; SetZoom does it for
    // every window. A hidden window is placed again when it is next shown,
    // centred or prepared.
    void Rezoom();
    // Draws the window and its pictures again, as SetPictureDrawer has them.
    void Redraw();

    // A context menu on the window: the right button, the menu key and
    // Shift+F10 open it with the entries the function gives at that moment.
    struct MenuEntry {
        std::string text;
        std::string keys;  // shown beside the entry ("Ctrl++"); the shortcut is AddShortcut's
        bool checkable = false;
        bool checked = false;
        std::function<void()> chosen;
    };
    void SetContextMenu(std::function<std::vector<MenuEntry>()> entries);
    // A key (in Qt's portable text, "Ctrl++") that runs the function wherever the
    // focus is in this window.
    void AddShortcut(const std::string& keys, std::function<void()> pressed);
    // Opens the context menu at the middle of the window, as the keys do.
    void OpenContextMenu();

    // Cards carried by the mouse. A press on an image that moves the
    // desktop's drag distance (QStyleHints::startDragDistance) asks Lift once;
    // what it carries (see Carry) follows the pointer until the release, and
    // that press is then no click. Places are the window's, in twips, as
    // ImageAt takes them; a release outside the window is at a place outside
    // it. Escape, a message box, the context menu, the window hidden or a lost
    // release end the carrying and call Cancel.
    struct Drag {
        // Returns whether the press on `pressed` picks something up; it calls
        // Carry with what goes with the pointer before it returns true.
        std::function<bool(Image& pressed)> lift;
        std::function<void(int x, int y)> over;
        std::function<void(int x, int y)> drop;
        std::function<void()> cancel;
    };
    void SetDrag(Drag drag);
    // Draws copies of these images, as they stand now, in front of every image,
    // moved with the pointer; the images themselves may change at once.
    void Carry(const std::vector<const Image*>& images);
    // Puts the copies away, without a call to Cancel.
    void EndCarry();
    bool Carrying() const;

    Image& AddImage(int left, int top, int width, int height);
    // The keyboard focus visits these in this order with Tab.
    void SetTabOrder(const std::vector<Widget*>& order);

    QWidget* Native() const;
    // The widget the images are drawn on and that receives their mouse events.
    QWidget* Canvas() const;
    // The image that a click at this place (in twips) would reach, if any.
    Image* ImageAt(int x, int y) const;

  private:
    friend class Image;
    friend struct FormAccess;
    void RezoomNow();
    void Repaint(int left, int top, int width, int height);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tk
