// The toolkit's behaviour that the game leans on, with real Qt events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <map>

#include "toolkit/toolkit.h"
#include "support/input.h"

namespace {

QPoint PixelOf(const tk::Image& image) {
    return QPoint(image.Left() / tk::kTwipsPerPixel + 5, image.Top() / tk::kTwipsPerPixel + 5);
}

std::string WriteBmp(const QTemporaryDir& dir, const char* name, int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(image.save(path, "BMP"));
    return path.toStdString();
}

TEST(Picture, ImageTakesNaturalSizeAndAShorterHeightCutsIt) {
    QTemporaryDir dir;
    const std::string card = WriteBmp(dir, "card.bmp", 72, 96, Qt::red);
    tk::Form form(3000, 3000);
    tk::Image& image = form.AddImage(150, 300, 675, 360);

    image.SetPicture(tk::LoadPicture(card));
    EXPECT_EQ(image.Width(), 1080);
    EXPECT_EQ(image.Height(), 1440);
    image.SetHeight(240);
    EXPECT_EQ(image.Height(), 240);
    image.SetPicture(tk::LoadPicture(card));
    EXPECT_EQ(image.Height(), 1440) << "a new picture restores the natural size";
    EXPECT_EQ(image.Left(), 150);
    EXPECT_EQ(image.Top(), 300);

    // Drawn: only the top 16 rows of the picture when cut to 240 twips.
    image.SetHeight(240);
    const QImage shown = form.Native()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(10 + 5, 20 + 5), QColor(Qt::red));
    EXPECT_NE(shown.pixelColor(10 + 5, 20 + 20), QColor(Qt::red));
}

TEST(Picture, EmptyAndUnreadableFilesAreToldApart) {
    QTemporaryDir dir;
    EXPECT_TRUE(tk::LoadPicture("").IsEmpty());
    EXPECT_FALSE(tk::LoadPicture("").LoadFailed());
    const tk::Picture missing = tk::LoadPicture(dir.filePath("missing.bmp").toStdString());
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_TRUE(missing.LoadFailed());
    QFile junk(dir.filePath("junk.bmp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    EXPECT_TRUE(tk::LoadPicture(junk.fileName().toStdString()).LoadFailed());
}

// Each kind of file, read at once and read for when it is shown: the same
// failure, the same size; and once drawn, the same pixels.
TEST(Picture, LoadedForWhenShownItFailsAndMeasuresAsAtOnce) {
    QTemporaryDir dir;
    const std::string card = WriteBmp(dir, "card.bmp", 72, 96, Qt::red);
    QFile whole(QString::fromStdString(card));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    auto write = [&dir](const char* name, const QByteArray& content) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName().toStdString();
    };
    const std::string files[] = {card, dir.filePath("missing.bmp").toStdString(),
                                 write("junk.bmp", "not a picture"),
                                 write("cut.bmp", bytes.left(20))};
    for (const std::string& file : files) {
        const tk::Picture now = tk::LoadPicture(file);
        const tk::Picture later = tk::LoadPictureWhenShown(file);
        EXPECT_EQ(later.LoadFailed(), now.LoadFailed()) << file;
        EXPECT_EQ(later.IsEmpty(), now.IsEmpty()) << file;
        EXPECT_EQ(later.WidthTwips(), now.WidthTwips()) << file;
        EXPECT_EQ(later.HeightTwips(), now.HeightTwips()) << file;
    }
    EXPECT_FALSE(tk::LoadPictureWhenShown(card).LoadFailed());
}

// On a screen of a device pixel ratio above 1 the twice-as-large file beside
// a picture is taken, read at once or for when it is shown; between 1 and 2
// as well (scaled down, never up). Its size in twips stays the picture's.
TEST(Picture, TwiceAsLargeFileAboveRatioOneAtTheSameSizeInTwips) {
    QTemporaryDir dir;
    const std::string card = WriteBmp(dir, "card.bmp", 72, 96, Qt::red);
    WriteBmp(dir, "card@2x.bmp", 144, 192, Qt::green);
    struct Row {
        const char* read;
        tk::Picture (*load)(const std::string&);
        double ratio;
        QColor shown;
    };
    const Row rows[] = {
        {"at once", tk::LoadPicture, 1.0, Qt::red},
        {"at once", tk::LoadPicture, 1.5, Qt::green},
        {"at once", tk::LoadPicture, 2.0, Qt::green},
        {"when shown", tk::LoadPictureWhenShown, 1.0, Qt::red},
        {"when shown", tk::LoadPictureWhenShown, 1.5, Qt::green},
        {"when shown", tk::LoadPictureWhenShown, 2.0, Qt::green},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.read) + " at " + std::to_string(row.ratio));
        tk::testing::SetDevicePixelRatio(row.ratio);
        const tk::Picture picture = row.load(card);
        tk::testing::SetDevicePixelRatio(std::nullopt);
        EXPECT_EQ(picture.WidthTwips(), 1080);
        EXPECT_EQ(picture.HeightTwips(), 1440);
        tk::Form form(3000, 3000);
        tk::Image& image = form.AddImage(0, 0, 1080, 1440);
        image.SetPicture(picture);
        EXPECT_EQ(form.Native()->grab().toImage().pixelColor(5, 5), row.shown)
            << "the file taken";
    }
}

// Zoomed to the other file's ratio (a game started at 1x made twice as
// large), the table shows that file's own pixels; at a scale between the files
// the card art draws the picture once the size rests, the nearer file's pixels
// scaled standing in until then.
TEST(Picture, ZoomedToTheOtherFilesRatioItsPixelsAreShown) {
    QTemporaryDir dir;
    const std::string card = WriteBmp(dir, "card.bmp", 72, 96, Qt::red);
    WriteBmp(dir, "card@2x.bmp", 144, 192, Qt::green);
    tk::SetPictureDrawer(
        [](const std::string&, double scale, tk::DrawnPicture& out) {
            out.width = static_cast<int>(72 * scale);
            out.height = static_cast<int>(96 * scale);
            out.argb.assign(static_cast<std::size_t>(out.width) * out.height, 0xFF0000FF);
            return true;
        },
        false);
    tk::Form form(3000, 3000);
    tk::Image& image = form.AddImage(0, 0, 1080, 1440);
    image.SetPicture(tk::LoadPicture(card));
    form.Show();
    // At once the step shows the pixels at hand; once the size has rested,
    // what is drawn for it.
    struct Row {
        double zoom;
        QColor atOnce, atRest;
    };
    const Row rows[] = {{1.0, Qt::red, Qt::red},
                        {2.0, Qt::green, Qt::green},
                        {1.5, Qt::green, Qt::blue},
                        {1.0, Qt::red, Qt::red}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.zoom);
        tk::SetZoom(row.zoom);
        EXPECT_EQ(form.Native()->grab().toImage().pixelColor(10, 10), row.atOnce);
        QTest::qWait(400);
        EXPECT_EQ(form.Native()->grab().toImage().pixelColor(10, 10), row.atRest);
    }
    tk::SetPictureDrawer(nullptr, false);
}

// A card no place shows gives its drawn pixels back once the handler is done,
// and is drawn again, the same, when it comes back; a card that leaves one
// place for another within a handler, or that the mouse carries while its
// place shows the next card, keeps them. A size the files serve lets the
// pictures drawn for another size go.
TEST(Picture, PixelsOfACardNoPlaceShowsAreGivenBack) {
    QTemporaryDir dir;
    const std::string one = WriteBmp(dir, "one.bmp", 72, 96, Qt::red);
    const std::string two = WriteBmp(dir, "two.bmp", 72, 96, Qt::red);
    std::map<std::string, int> draws;
    tk::SetPictureDrawer(
        [&draws](const std::string& name, double scale, tk::DrawnPicture& out) {
            ++draws[name];
            out.width = static_cast<int>(72 * scale);
            out.height = static_cast<int>(96 * scale);
            out.argb.assign(static_cast<std::size_t>(out.width) * out.height,
                            name == "one.bmp" ? 0xFF0000FFu : 0xFF00FF00u);
            return true;
        },
        false);
    tk::SetZoom(1.5);
    tk::Form form(3000, 3000);
    tk::Image& first = form.AddImage(0, 0, 1080, 1440);
    tk::Image& second = form.AddImage(1500, 0, 1080, 1440);
    const tk::Picture cardOne = tk::LoadPictureWhenShown(one);
    const tk::Picture cardTwo = tk::LoadPictureWhenShown(two);
    first.SetPicture(cardOne);
    second.SetPicture(cardTwo);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Native()));
    QTest::qWait(400);
    const auto colourAt = [&form](const tk::Image& image) {
        return form.Native()->grab().toImage().pixelColor(PixelOf(image) * 1.5);
    };
    ASSERT_EQ(colourAt(first), QColor(Qt::blue));
    ASSERT_EQ(draws["one.bmp"], 1);

    // Moved within one handler: hidden at one place, shown at the other.
    first.SetVisible(false);
    second.SetPicture(cardOne);
    QCoreApplication::processEvents();
    EXPECT_EQ(colourAt(second), QColor(Qt::blue));
    EXPECT_EQ(draws["one.bmp"], 1) << "kept while it only changed places";

    // Carried by the mouse while its place shows the other card.
    form.Carry({&second});
    second.SetPicture(cardTwo);
    QCoreApplication::processEvents();
    form.Native()->repaint();
    EXPECT_EQ(draws["one.bmp"], 1) << "kept while the mouse carries it";
    form.EndCarry();

    // Shown nowhere: given back, and drawn again when a place shows it again.
    QCoreApplication::processEvents();
    first.SetVisible(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(colourAt(first), QColor(Qt::blue));
    EXPECT_EQ(draws["one.bmp"], 2);
    EXPECT_EQ(colourAt(second), QColor(Qt::green));

    // Back at the file's own size the drawn pixels go too: the size after it
    // draws its own again.
    tk::SetZoom(1.0);
    QTest::qWait(400);
    ASSERT_EQ(form.Native()->grab().toImage().pixelColor(PixelOf(first)), QColor(Qt::red));
    tk::SetZoom(1.5);
    QTest::qWait(400);
    EXPECT_EQ(colourAt(first), QColor(Qt::blue));
    EXPECT_EQ(draws["one.bmp"], 3);
    form.Hide();
    tk::SetZoom(1.0);
    tk::SetPictureDrawer(nullptr, false);
}

// A picture box holding a picture for when it is shown, hidden at first as the
// win and loss pictures are: shown, it shows the picture.
TEST(Picture, PictureBoxShowsItsWaitingPictureOnceShown) {
    QTemporaryDir dir;
    const std::string red = WriteBmp(dir, "red.bmp", 60, 60, Qt::red);
    const std::string blue = WriteBmp(dir, "blue.bmp", 60, 60, Qt::blue);
    const std::string gone = WriteBmp(dir, "gone.bmp", 60, 60, Qt::yellow);
    tk::Form form(6000, 3000);
    tk::PictureBox waiting(form.Native(), 0, 0, 1200, 1200);
    tk::PictureBox atOnce(form.Native(), 1500, 0, 1200, 1200);
    tk::PictureBox broken(form.Native(), 3000, 0, 1200, 1200);
    for (tk::PictureBox* box : {&waiting, &atOnce, &broken}) box->SetVisible(false);
    waiting.SetPicture(tk::LoadPictureWhenShown(red));
    atOnce.SetPicture(tk::LoadPicture(blue));
    broken.SetPicture(tk::LoadPictureWhenShown(gone));
    QFile::remove(QString::fromStdString(gone));
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Native()));

    for (tk::PictureBox* box : {&waiting, &atOnce, &broken}) box->SetVisible(true);
    EXPECT_EQ(waiting.Native()->grab().toImage().pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(atOnce.Native()->grab().toImage().pixelColor(10, 10), QColor(Qt::blue));
    // A file gone before it was shown leaves the box bare, and nothing breaks.
    const QColor bare = broken.Native()->grab().toImage().pixelColor(10, 10);
    EXPECT_NE(bare, QColor(Qt::yellow));
    EXPECT_EQ(bare, broken.Native()->palette().color(QPalette::Window));
    // A new picture for a box already shown is there at once.
    waiting.SetPicture(tk::LoadPictureWhenShown(blue));
    EXPECT_EQ(waiting.Native()->grab().toImage().pixelColor(10, 10), QColor(Qt::blue));
    form.Hide();
}

// The window's icon comes once its first paint is done, from the file and its
// twice-as-large sibling.
TEST(Window, IconArrivesAfterTheFirstPaint) {
    tk::Form form(3000, 3000);
    form.SetIcon(DOPPEL_DATA "/doppelpatience.png");
    EXPECT_TRUE(form.Native()->windowIcon().isNull()) << "nothing before the window is painted";
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Native()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Native()->windowIcon().isNull(); }, 5000));
    const QList<QSize> sizes = form.Native()->windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    EXPECT_TRUE(sizes.contains(QSize(96, 96)));
    form.Hide();
}

// A small table for the delivery rule: an exposed card with a double-click
// handler; a covered card without one (as Iv5); the stock, where every click
// counts; a column whose click lays a run on it, pushing its exposed card down
// and showing a strip of the run where the card's top was; a waste whose click
// puts the pointer (no handlers) over its top. Each image logs what it gets.
struct DeliveryTable {
    tk::Form form{7000, 5000};
    std::string log;
    tk::Image& exposed = form.AddImage(0, 0, 1080, 1440);
    tk::Image& covered = form.AddImage(1200, 0, 1080, 240);
    tk::Image& stock = form.AddImage(2400, 0, 1080, 1440);
    tk::Image& column = form.AddImage(3600, 0, 1080, 1440);
    tk::Image& strip = form.AddImage(3600, 0, 1080, 240);
    tk::Image& waste = form.AddImage(4800, 0, 1080, 1440);
    tk::Image& pointer = form.AddImage(4800, 0, 675, 360);
    // A control of the window beside the table, as the main window's buttons.
    tk::Button button{form.Native(), 0, 3000, 1200, 375, "Knopf"};
    // Another window with an image of its own, as the best-time window.
    tk::Form other{3000, 3000};
    tk::Image& otherImage = other.AddImage(0, 0, 1080, 1440);

    DeliveryTable() {
        auto logs = [this](tk::Image& image, const char* name) {
            image.Click = [this, name] { log += std::string(name) + ":Click "; };
        };
        logs(exposed, "exposed");
        exposed.DblClick = [this] { log += "exposed:DblClick "; };
        logs(covered, "covered");
        logs(stock, "stock");
        stock.EveryClickCounts = true;
        logs(strip, "strip");
        strip.SetVisible(false);
        column.Click = [this] {
            log += "column:Click ";
            column.SetTop(240);
            strip.SetVisible(true);
        };
        column.DblClick = [this] { log += "column:DblClick "; };
        waste.Click = [this] {
            log += "waste:Click ";
            pointer.SetVisible(true);
        };
        waste.DblClick = [this] { log += "waste:DblClick "; };
        pointer.SetVisible(false);
        button.Click = [this] { log += "button:Click "; };
        otherImage.Click = [this] { log += "other window:Click "; };
        form.Show();
        other.Show();
    }
};

// The pointer's picture is transparent round its arrow: the card behind it
// shows there, the picture's own pixels elsewhere.
TEST(Picture, ImageInFrontIsDrawnWithItsAlpha) {
    QTemporaryDir dir;
    const std::string card = WriteBmp(dir, "card.bmp", 72, 96, Qt::red);
    QImage arrow(45, 24, QImage::Format_ARGB32);
    arrow.fill(Qt::transparent);
    for (int y = 0; y < 24; ++y)
        for (int x = 20; x < 45; ++x) arrow.setPixel(x, y, qRgba(255, 206, 0, 255));
    const QString pointer = dir.filePath(QStringLiteral("pointer.png"));
    ASSERT_TRUE(arrow.save(pointer, "PNG"));
    tk::Form form(3000, 3000);
    tk::Image& behind = form.AddImage(0, 0, 1080, 1440);
    tk::Image& front = form.AddImage(0, 1200, 675, 360);  // over the card's lower edge
    behind.SetPicture(tk::LoadPicture(card));
    front.SetPicture(tk::LoadPicture(pointer.toStdString()));
    const QImage shown = form.Native()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 85), QColor(Qt::red)) << "the card round the arrow";
    EXPECT_EQ(shown.pixelColor(30, 85), QColor(255, 206, 0)) << "the arrow itself";
    EXPECT_EQ(shown.pixelColor(5, 100), shown.pixelColor(150, 150)) << "the bare window below";
}

TEST(Events, ClicksAndDoubleClicksAsTheDesktopSendsThem) {
    // The last three end in the second half of a double-click (the desktop's
    // double-click alone, then the release) after a click on the waste and
    // then, just before, a click elsewhere: in another window, on a button of
    // this one, or nowhere for longer than a double-click takes.
    enum class Input {
        Click,
        TwoClicks,
        DoubleClick,
        DoubleClickThroughTheWindow,
        FirstClickInAnotherWindow,
        FirstClickOnAButton,
        FirstClickLongAgo
    };
    struct Case {
        const char* name;
        tk::Image& (*on)(DeliveryTable&);
        Input input;
        const char* delivered;
    };
    const Case cases[] = {
        {"a click", [](DeliveryTable& t) -> tk::Image& { return t.exposed; }, Input::Click,
         "exposed:Click "},
        {"double-click with a handler: Click, then DblClick",
         [](DeliveryTable& t) -> tk::Image& { return t.exposed; }, Input::DoubleClick,
         "exposed:Click exposed:DblClick "},
        {"double-click without a handler: one Click",
         [](DeliveryTable& t) -> tk::Image& { return t.covered; }, Input::DoubleClick,
         "covered:Click "},
        {"two clicks without a handler, slower than a double-click: two Clicks",
         [](DeliveryTable& t) -> tk::Image& { return t.covered; }, Input::TwoClicks,
         "covered:Click covered:Click "},
        {"double-click on the stock: every click counts",
         [](DeliveryTable& t) -> tk::Image& { return t.stock; }, Input::DoubleClick,
         "stock:Click stock:Click "},
        {"first click lays a run on the column: the second press is still the card's",
         [](DeliveryTable& t) -> tk::Image& { return t.column; }, Input::DoubleClick,
         "column:Click column:DblClick "},
        {"first click puts the pointer over the waste: the second press is still the waste's",
         [](DeliveryTable& t) -> tk::Image& { return t.waste; }, Input::DoubleClick,
         "waste:Click waste:DblClick "},
        {"two clicks after the run was laid: the second is the strip's",
         [](DeliveryTable& t) -> tk::Image& { return t.column; }, Input::TwoClicks,
         "column:Click strip:Click "},
        {"double-click that Qt itself pairs, through the window system",
         [](DeliveryTable& t) -> tk::Image& { return t.exposed; },
         Input::DoubleClickThroughTheWindow, "exposed:Click exposed:DblClick "},
        {"first press in another window: one click on the card under the mouse",
         [](DeliveryTable& t) -> tk::Image& { return t.exposed; }, Input::FirstClickInAnotherWindow,
         "waste:Click other window:Click exposed:Click "},
        {"first press on a button of the window: one click on the card",
         [](DeliveryTable& t) -> tk::Image& { return t.exposed; }, Input::FirstClickOnAButton,
         "waste:Click button:Click exposed:Click "},
        {"the last click on the table longer ago than a double-click: one click",
         [](DeliveryTable& t) -> tk::Image& { return t.exposed; }, Input::FirstClickLongAgo,
         "waste:Click exposed:Click "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeliveryTable table;
        // Near the top of the image: where the strip of a laid run comes.
        const QPoint at = PixelOf(c.on(table));
        switch (c.input) {
            case Input::Click:
                testinput::Click(table.form.Canvas(), at);
                break;
            case Input::TwoClicks:
                testinput::Click(table.form.Canvas(), at);
                testinput::Click(table.form.Canvas(), at);
                break;
            case Input::DoubleClick:
                testinput::DoubleClick(table.form.Canvas(), at);
                break;
            case Input::DoubleClickThroughTheWindow:
                testinput::ClickThroughWindow(table.form.Canvas(), at);
                testinput::SecondPressThroughWindow(table.form.Canvas(), at);
                break;
            case Input::FirstClickInAnotherWindow:
                testinput::Click(table.form.Canvas(), PixelOf(table.waste));
                testinput::Click(table.other.Canvas(), PixelOf(table.otherImage));
                testinput::SecondPress(table.form.Canvas(), at);
                break;
            case Input::FirstClickOnAButton:
                testinput::Click(table.form.Canvas(), PixelOf(table.waste));
                testinput::Click(table.button.Native(), QPoint(5, 5));
                testinput::SecondPress(table.form.Canvas(), at);
                break;
            case Input::FirstClickLongAgo:
                testinput::Click(table.form.Canvas(), PixelOf(table.waste));
                testinput::Pause();
                testinput::SecondPress(table.form.Canvas(), at);
                break;
        }
        EXPECT_EQ(table.log, c.delivered);
        // A later click is a click of its own again.
        table.log.clear();
        testinput::Click(table.form.Canvas(), PixelOf(table.covered));
        EXPECT_EQ(table.log, "covered:Click ");
        table.form.Hide();
        table.other.Hide();
    }
}

TEST(Events, ClickOnlyWhenReleasedOverTheSameImageAndFrontImageTakesIt) {
    tk::Form form(3000, 3000);
    tk::Image& back = form.AddImage(0, 0, 1080, 1440);
    tk::Image& front = form.AddImage(0, 0, 675, 360);  // like the pointer over a card
    int backClicks = 0;
    back.Click = [&] { ++backClicks; };
    form.Show();
    QTest::mousePress(form.Canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(form.Canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(backClicks, 0) << "the image in front takes the click";
    QTest::mousePress(form.Canvas(), Qt::LeftButton, {}, QPoint(5, 60));
    QTest::mouseRelease(form.Canvas(), Qt::LeftButton, {}, QPoint(5, 60));
    EXPECT_EQ(backClicks, 1);
    QTest::mousePress(form.Canvas(), Qt::LeftButton, {}, QPoint(5, 60));
    QTest::mouseRelease(form.Canvas(), Qt::LeftButton, {}, QPoint(150, 60));
    EXPECT_EQ(backClicks, 1) << "released elsewhere: no click";
    front.SetVisible(false);
    QTest::mouseClick(form.Canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(backClicks, 2) << "a hidden image takes no click";
    form.Hide();
}

TEST(Controls, FrameDisablesAndHidesItsContents) {
    tk::Form form(6000, 4000);
    tk::Frame frame(form.Native(), 100, 100, 5000, 2000, "Rahmen");
    tk::TextBox box(frame.Native(), 300, 300, 3000, 420);
    form.Show();
    frame.SetEnabled(false);
    box.SetFocus();
    QTest::keyClicks(box.Native(), "abc");
    EXPECT_EQ(box.Text(), "");
    frame.SetEnabled(true);
    box.SetFocus();
    QTest::keyClicks(box.Native(), "abc");
    EXPECT_EQ(box.Text(), "abc");
    frame.SetVisible(false);
    EXPECT_FALSE(box.Native()->isVisible());
    form.Hide();
}

TEST(Controls, TextBoxReportsKeyCodesAndRefusesCharacters) {
    tk::Form form(6000, 4000);
    tk::TextBox box(form.Native(), 300, 300, 3000, 420);
    box.RefuseCharacters("\"");
    std::vector<int> codes;
    box.KeyDown = [&](int code) { codes.push_back(code); };
    form.Show();
    box.SetFocus();
    QTest::keyClicks(box.Native(), "a\"b");
    QTest::keyClick(box.Native(), Qt::Key_Return);
    EXPECT_EQ(box.Text(), "ab");
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), 13);
    static_cast<QLineEdit*>(box.Native())->insert(QStringLiteral("x\"y"));  // as a paste does
    EXPECT_EQ(box.Text(), "abxy");
    form.Hide();
}

TEST(Controls, EnterOrSpacePressesTheFocusedButton) {
    tk::Form form(6000, 4000);
    tk::Button button(form.Native(), 120, 120, 1215, 255, "neues Spiel");
    int clicks = 0;
    button.Click = [&] { ++clicks; };
    form.Show();
    button.SetFocus();
    QTest::keyClick(button.Native(), Qt::Key_Return);
    QTest::keyClick(button.Native(), Qt::Key_Space);
    QTest::mouseClick(button.Native(), Qt::LeftButton);
    EXPECT_EQ(clicks, 3);
    form.Hide();
}

TEST(MessageBoxes, AnswererSeesTextAndButtons) {
    std::string seen;
    int seenButtons = -1;
    tk::testing::SetMsgBoxAnswerer([&](const std::string& text, int buttons) {
        seen = text;
        seenButtons = buttons;
        return tk::vbNo;
    });
    EXPECT_EQ(tk::MsgBox("Neues Spiel?", tk::vbYesNo), tk::vbNo);
    tk::testing::SetMsgBoxAnswerer(nullptr);
    EXPECT_EQ(seen, "Neues Spiel?");
    EXPECT_EQ(seenButtons, tk::vbYesNo);
}

// The real box: German buttons whatever the system language, the first the
// default, Escape answering as the last.
TEST(MessageBoxes, RealBoxHasGermanButtonsAndEscapeAnswersTheLast) {
    struct Case {
        int buttons;
        QStringList labels;
        int onEnter;
        int onEscape;
    };
    const Case cases[] = {
        {tk::vbOKOnly, {"OK"}, tk::vbOK, tk::vbOK},
        {tk::vbOKCancel, {"OK", "Abbrechen"}, tk::vbOK, tk::vbCancel},
        {tk::vbYesNo, {"Ja", "Nein"}, tk::vbYes, tk::vbNo},
    };
    for (const Case& c : cases) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            QStringList labels;
            QString title;
            bool hasIcon = true;
            QTimer::singleShot(50, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                for (QAbstractButton* b : box->buttons()) labels << b->text();
                title = box->windowTitle();
                hasIcon = box->icon() != QMessageBox::NoIcon;
                QTest::keyClick(box, key);
            });
            const int answer = tk::MsgBox("Frage", c.buttons);
            EXPECT_EQ(answer, key == Qt::Key_Return ? c.onEnter : c.onEscape);
            labels.sort();
            QStringList expected = c.labels;
            expected.sort();
            EXPECT_EQ(labels, expected);
            EXPECT_EQ(title.toStdString(), tk::ApplicationTitle());
            EXPECT_FALSE(hasIcon);
        }
    }
}

// A dialog frame: the title and the close box, no minimise or maximise
// button. However short the text, the box is as wide as its title written in a
// bold title-bar font a quarter larger than the box's own, with a title-bar
// button as wide as that font is high on each side, so the desktop does not
// cut "Doppelpatience" short.
// A box stands over the window the player made larger: its text grows too.
TEST(MessageBoxes, TheBoxTakesTheSizeOfTheWindowItStandsOver) {
    tk::Form form(3000, 3000);
    form.Show();
    tk::SetZoom(1.5);
    double points = 0;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        points = box->font().pointSizeF();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    tk::MsgBox("Neues Spiel?", tk::vbYesNo);
    tk::SetZoom(1);
    EXPECT_DOUBLE_EQ(points, QApplication::font().pointSizeF() * 1.5);
}

TEST(MessageBoxes, DialogFrameAtLeastAsWideAsTheTitle) {
    struct Case {
        const char* text;
        int buttons;
    };
    for (const Case& c : {Case{"Ok?", tk::vbOKOnly}, Case{"Neues Spiel?", tk::vbYesNo}}) {
        SCOPED_TRACE(c.text);
        Qt::WindowFlags flags;
        int width = 0, needed = 0;
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            flags = box->windowFlags();
            width = box->width();
            QFont bar = box->font();
            bar.setBold(true);
            bar.setPointSizeF(bar.pointSizeF() * 1.25);
            const QFontMetrics metrics(bar);
            needed = metrics.horizontalAdvance(box->windowTitle()) + 2 * metrics.height();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        tk::MsgBox(c.text, c.buttons);
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_GE(width, needed);
    }
}

TEST(Surroundings, ProgramFileJoinsWithTheSystemSeparator) {
    tk::testing::SetAppPath("/opt/spiel");
    EXPECT_EQ(tk::ProgramFile("\\Herz_1.bmp"), "/opt/spiel/Herz_1.bmp");
    tk::testing::SetAppPath(std::nullopt);
    // The folder of the running program itself.
    EXPECT_EQ(tk::AppPath(),
              std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

// The pictures beside the program (a build, an unpacked folder) win; an
// installed game's program folder holds none and finds them in the games'
// data folder beside its own; with neither, the program folder is named.
TEST(Surroundings, PicturesBesideTheProgramElseInTheInstalledDataFolder) {
    QTemporaryDir top;
    QDir root(top.path());
    for (const char* folder : {"usr/games", "usr/share/games/doppelpatience", "spiel", "leer"}) {
        ASSERT_TRUE(root.mkpath(QString::fromLatin1(folder)));
    }
    for (const char* file : {"usr/share/games/doppelpatience/Back_verdeckt.bmp",
                             "spiel/Back_verdeckt.bmp"}) {
        QFile marker(root.filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    const std::string at = top.path().toStdString();
    struct Case {
        std::string program, data;
    };
    for (const Case& c : {Case{at + "/usr/games", at + "/usr/share/games/doppelpatience"},
                          Case{at + "/spiel", at + "/spiel"}, Case{at + "/leer", at + "/leer"},
                          Case{at + "/usr/games", at + "/usr/share/games/doppelpatience"}}) {
        tk::testing::SetAppPath(c.program);
        EXPECT_EQ(tk::DataPath(), c.data) << c.program;
        EXPECT_EQ(tk::DataFile("\\Help.rtf"), c.data + "/Help.rtf") << c.program;
        // The best-time list stays the program folder's to decide.
        EXPECT_EQ(tk::ProgramFile("\\highscore.scr"), c.program + "/highscore.scr");
    }
    tk::testing::SetAppPath(std::nullopt);
}

TEST(Surroundings, RandomSequenceAndFixedNowAreInjectable) {
    tk::testing::SetRandomSequence({0.25, 0.5});
    EXPECT_EQ(tk::Rnd(), 0.25);
    EXPECT_EQ(tk::Rnd(), 0.5);
    EXPECT_EQ(tk::Rnd(), 0.25);
    tk::testing::SetRandomSequence({});
    tk::Randomize();
    for (int i = 0; i < 1000; ++i) {
        const double r = tk::Rnd();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    tk::testing::SetNow(tk::DateTime{2026, 12, 3, 9, 7, 0});
    EXPECT_EQ(tk::Now().day, 3);
    tk::testing::SetNow(std::nullopt);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(tk::MonthAbbreviation(12), "Dez");
    EXPECT_EQ(tk::MonthAbbreviation(4), "Apr");
    EXPECT_EQ(tk::DecimalSeparator(), ",");
    QLocale::setDefault(QLocale::c());
}

TEST(Surroundings, WaitLoopEndsOnQuitAndWhenTheProgramEnds) {
    tk::WaitLoop wait;
    QTimer::singleShot(10, [&] { wait.Quit(); });
    wait.Run();
    EXPECT_FALSE(wait.Running());

    bool ended = false;
    tk::testing::SetEndProgramHook([&] { ended = true; });
    QTimer::singleShot(10, [] { tk::EndProgram(); });
    wait.Run();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(tk::ProgramEnding());
    tk::testing::ResetProgramEnding();
    tk::testing::SetEndProgramHook(nullptr);
}

}  // namespace
