// A read document in a Qt text document, as the game's rich-text views show it.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <utility>
#include <vector>

#include "richtext/text_document.h"
#include "support/contrast.h"

namespace {

// A fixture file read and shown in a fresh document.
void Load(QTextDocument& doc, const char* name) {
    QFile file(QStringLiteral(DOPPEL_FIXTURES "/rtf/") + QString::fromLatin1(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray bytes = file.readAll();
    rtf::FillTextDocument(doc, rtf::Parse(std::string_view(bytes.constData(), bytes.size())));
}

// The pictures of the document, in the order they stand.
std::vector<QTextImageFormat> Pictures(const QTextDocument& doc) {
    std::vector<QTextImageFormat> found;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) found.push_back(f.toImageFormat());
        }
    }
    return found;
}

QImage PictureImage(QTextDocument& doc, const QTextImageFormat& f) {
    return doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
}

// The document drawn as the view draws it, on white.
QImage Rendered(QTextDocument& doc) {
    doc.setTextWidth(600);
    QImage image(doc.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    doc.drawContents(&painter);
    return image;
}

int CountPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    }
    return n;
}

QStringList BlockTexts(const QTextDocument& doc) {
    QStringList texts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) texts << b.text();
    return texts;
}

QString CellText(QTextTable* table, int r, int col) {
    QTextTableCell cell = table->cellAt(r, col);
    QTextCursor s = cell.firstCursorPosition();
    s.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return s.selectedText();
}

QTextCharFormat FormatAt(QTextDocument& doc, const QString& piece) {
    QTextCursor found = doc.find(piece);
    EXPECT_FALSE(found.isNull()) << piece.toStdString();
    // The format of a cursor is the one of the character before it.
    QTextCursor c(&doc);
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

TEST(FillTextDocument, BestTimeLinesLineUpInTheViewsMonospaceFont) {
    QTextDocument doc;
    QFont courier("Courier New");
    courier.setPointSizeF(11.25);
    courier.setStyleHint(QFont::TypeWriter);
    doc.setDefaultFont(courier);
    const std::string text =
        "{{ 1:   2:05  Hans                       22. Apr 2007 14:05}{\r\n\\par }"
        "{ 2:  14:59  Grete                      1. Mai 2007 09:30}{\r\n\\par }{\r\n\\par }"
        "{Spiele 7 Gewonnen: 2 [28,57%]  Seit Spielstart 3 Gewonnen: 1 [33,33%]}}";
    rtf::FillTextDocument(doc, rtf::Parse(text));
    EXPECT_EQ(doc.toPlainText().toStdString(),
              " 1:   2:05  Hans                       22. Apr 2007 14:05\n"
              " 2:  14:59  Grete                      1. Mai 2007 09:30\n"
              "\n"
              "Spiele 7 Gewonnen: 2 [28,57%]  Seit Spielstart 3 Gewonnen: 1 [33,33%]");
    EXPECT_EQ(FormatAt(doc, "Hans").font().family(), courier.family());
    EXPECT_DOUBLE_EQ(FormatAt(doc, "Hans").font().pointSizeF(), 11.25);

    // Laid out, the names and the dates of both lines start at the same x,
    // which holds only if no run of blanks was collapsed.
    doc.setTextWidth(721);
    QTextBlock first = doc.begin();
    QTextBlock second = first.next();
    doc.documentLayout()->blockBoundingRect(second);  // lays both lines out
    for (int column : {12, 39}) {
        qreal x1 = first.layout()->lineAt(0).cursorToX(column);
        qreal x2 = second.layout()->lineAt(0).cursorToX(column);
        EXPECT_DOUBLE_EQ(x1, x2) << column;
        EXPECT_GT(x1, 0);
    }
    QFontMetricsF metrics(FormatAt(doc, "Hans").font());
    EXPECT_NEAR(first.layout()->lineAt(0).cursorToX(12), 12 * metrics.horizontalAdvance(' '), 0.5);
}

// A colour the text names is kept where it reads on the ground the text is
// shown on, and lightened or darkened until it reads (4.5:1) where it does
// not: the help's dark green heading on a dark desktop.
TEST(FillTextDocument, ColoursThatWouldNotReadOnTheGroundAreMadeReadable) {
    const std::string text =
        "{\\rtf1\\ansi{\\colortbl;\\red0\\green64\\blue0;\\red255\\green255\\blue0;}"
        "\\cf1 Titel\\cf2  gelb\\par}";
    struct Row {
        const char* ground;
        QColor page;
    };
    for (const Row& row : {Row{"white", Qt::white}, Row{"black", Qt::black},
                           Row{"dark grey", QColor(40, 40, 40)}}) {
        SCOPED_TRACE(row.ground);
        rtf::SetGround(row.page);
        QTextDocument doc;
        rtf::FillTextDocument(doc, rtf::Parse(text));
        QTextCursor title(&doc);
        title.movePosition(QTextCursor::NextCharacter);
        QTextCursor yellow(&doc);
        yellow.movePosition(QTextCursor::EndOfBlock);
        const QColor green = title.charFormat().foreground().color();
        const QColor light = yellow.charFormat().foreground().color();
        EXPECT_GE(testcontrast::Contrast(green.rgb(), row.page.rgb()), 4.5);
        EXPECT_GE(testcontrast::Contrast(light.rgb(), row.page.rgb()), 4.5);
        // Its hue kept: still green, still yellow.
        EXPECT_GT(green.green(), green.red());
        EXPECT_GT(light.red(), light.blue());
        if (row.page == Qt::white) {
            EXPECT_EQ(green, QColor(0, 64, 0)) << "as the text names it";
        }
        if (row.page == Qt::black) {
            EXPECT_EQ(light, QColor(255, 255, 0)) << "as the text names it";
        }
    }
    rtf::SetGround(Qt::white);
}

TEST(FillTextDocument, ReplacesTheContentWithFormattedBlocks) {
    QTextDocument doc;
    doc.setPlainText("old content");
    const std::string text =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
        "{\\colortbl;\\red192\\green0\\blue0;}"
        "\\pard\\qc\\li300\\ri150\\fi-150\\sb75\\sa45 {\\b\\fs32\\cf1 Titel}\\par"
        "\\pard {\\i kursiv} {\\ul unter} {\\strike durch} {\\f1 fest}\\par}";
    rtf::FillTextDocument(doc, rtf::Parse(text));
    EXPECT_EQ(doc.toPlainText(), "Titel\nkursiv unter durch fest");

    QTextBlockFormat title = doc.begin().blockFormat();
    EXPECT_EQ(title.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(title.leftMargin(), 20);
    EXPECT_DOUBLE_EQ(title.rightMargin(), 10);
    EXPECT_DOUBLE_EQ(title.textIndent(), -10);
    EXPECT_DOUBLE_EQ(title.topMargin(), 5);
    EXPECT_DOUBLE_EQ(title.bottomMargin(), 3);
    EXPECT_EQ(doc.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);

    QTextCharFormat t = FormatAt(doc, "Titel");
    EXPECT_EQ(t.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(t.fontPointSize(), 16);
    EXPECT_EQ(t.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(t.foreground().color(), QColor(192, 0, 0));
    EXPECT_TRUE(FormatAt(doc, "kursiv").fontItalic());
    EXPECT_FALSE(FormatAt(doc, "kursiv").fontUnderline());
    EXPECT_TRUE(FormatAt(doc, "unter").fontUnderline());
    EXPECT_TRUE(FormatAt(doc, "durch").fontStrikeOut());
    EXPECT_EQ(FormatAt(doc, "fest").fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_EQ(FormatAt(doc, "fest").fontWeight(), QFont::Normal);
}

// A paragraph of the outline is a heading, one level below the top per
// level; \pard and body text's level 9 end it, and a paragraph in bold and
// larger letters without one stays body text.
TEST(FillTextDocument, OutlineLevelsBecomeHeadings) {
    QTextDocument doc;
    rtf::FillTextDocument(doc, rtf::Parse("{\\rtf1\\ansi"
                                          "\\pard\\outlinelevel0\\b\\fs36 Titel\\b0\\par"
                                          "\\pard Text\\par"
                                          "\\pard\\outlinelevel1 Abschnitt\\par"
                                          "\\outlinelevel9 Rumpf\\par"
                                          "\\pard\\b\\fs26 Fett\\b0\\par}"));
    std::vector<std::pair<QString, int>> levels;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        levels.emplace_back(b.text(), b.blockFormat().headingLevel());
    const std::vector<std::pair<QString, int>> expected = {
        {"Titel", 1}, {"Text", 0}, {"Abschnitt", 2}, {"Rumpf", 0}, {"Fett", 0}};
    EXPECT_EQ(levels, expected);
}

TEST(FillTextDocument, ListLabelTabReachesTheHangingIndent) {
    QTextDocument doc;
    doc.setTextWidth(600);
    rtf::FillTextDocument(
        doc, rtf::Parse("{\\rtf1\\ansi\\pard\\fi-360\\li720\\bullet\\tab Erster Punkt\\par}"));
    doc.documentLayout();
    const QTextBlock block = doc.firstBlock();
    const QTextLine line = block.layout()->lineAt(0);
    // The text after the label starts where the wrapped lines start: 720 twips.
    EXPECT_DOUBLE_EQ(line.x(), 24.0) << "the label hangs out to 360 twips";
    EXPECT_DOUBLE_EQ(line.cursorToX(2), 48.0);
}

TEST(FillTextDocument, TableRowsBecomeOneTable) {
    QTextDocument doc;
    const std::string text =
        "{\\rtf1\\ansi Vor\\par"
        "\\trowd\\cellx1500\\cellx4500\\pard\\intbl A\\cell B\\cell\\row"
        "\\trowd\\cellx1500\\cellx4500\\pard\\intbl C\\cell D\\par E\\cell\\row"
        "\\pard\\sb150 Nach\\par}";
    rtf::FillTextDocument(doc, rtf::Parse(text));
    QTextCursor c = doc.find("A");
    QTextTable* table = c.currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    auto cellText = [&](int r, int col) { return CellText(table, r, col); };
    EXPECT_EQ(cellText(0, 0), "A");
    EXPECT_EQ(cellText(0, 1), "B");
    EXPECT_EQ(cellText(1, 0), "C");
    EXPECT_EQ(cellText(1, 1), QString("D") + QChar::ParagraphSeparator + "E");
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 100);
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 200);
    EXPECT_EQ(doc.begin().text(), "Vor");
    EXPECT_EQ(doc.lastBlock().text(), "Nach");
    EXPECT_EQ(doc.find("Nach").currentTable(), nullptr);
    // The space before the paragraph after the table: 150 twips, 10 pixels.
    const QRectF lastCell = doc.documentLayout()->blockBoundingRect(doc.find("E").block());
    const QRectF after = doc.documentLayout()->blockBoundingRect(doc.lastBlock());
    EXPECT_GE(after.top() - lastCell.bottom(), 10);
}

// A word processor's picture: the PNG of \shppict, scaled to half its goal
// size, and not its metafile twin.
TEST(FillTextDocument, PngPictureShowsAtItsScaledSizeWithItsPixels) {
    QTextDocument doc;
    Load(doc, "picture_png_shppict.rtf");
    EXPECT_EQ(doc.toPlainText(),
              QString("Vor dem Bild ") + QChar::ObjectReplacementCharacter + " nach dem Bild.");
    const std::vector<QTextImageFormat> pictures = Pictures(doc);
    ASSERT_EQ(pictures.size(), 1u) << "the metafile twin is skipped";
    EXPECT_DOUBLE_EQ(pictures[0].width(), 40);
    EXPECT_DOUBLE_EQ(pictures[0].height(), 30);
    const QImage image = PictureImage(doc, pictures[0]);
    ASSERT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(image.pixel(5, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(30, 10), qRgb(0, 0, 255));
    // Drawn, the picture covers its 40 x 30 pixels: a white top row, then a
    // red and a blue half of 20 x 29 each.
    const QImage drawn = Rendered(doc);
    EXPECT_EQ(CountPixels(drawn, qRgb(255, 0, 0)), 20 * 29);
    EXPECT_EQ(CountPixels(drawn, qRgb(0, 0, 255)), 20 * 29);
}

TEST(FillTextDocument, JpegPictureShowsAtItsGoalSize) {
    QTextDocument doc;
    Load(doc, "picture_jpeg.rtf");
    const std::vector<QTextImageFormat> pictures = Pictures(doc);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_DOUBLE_EQ(pictures[0].width(), 48);
    EXPECT_DOUBLE_EQ(pictures[0].height(), 32);
    const QImage image = PictureImage(doc, pictures[0]);
    ASSERT_EQ(image.size(), QSize(24, 16));
    const QColor middle = image.pixelColor(12, 8);
    EXPECT_NEAR(middle.red(), 0, 8);
    EXPECT_NEAR(middle.green(), 160, 8);
    EXPECT_NEAR(middle.blue(), 0, 8);
}

// A metafile alone keeps its place as a blank; a PNG cut off in its data is
// left out; a PNG written as binary data shows.
TEST(FillTextDocument, UndecodableAndDamagedAndBinaryPictures) {
    QTextDocument doc;
    Load(doc, "picture_metafile_damaged_binary.rtf");
    const QChar object = QChar::ObjectReplacementCharacter;
    EXPECT_EQ(BlockTexts(doc),
              QStringList({QString("A") + object + "BC", QString("D") + object + "E"}));
    const std::vector<QTextImageFormat> pictures = Pictures(doc);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_DOUBLE_EQ(pictures[0].width(), 100);
    EXPECT_DOUBLE_EQ(pictures[0].height(), 50);
    EXPECT_EQ(qAlpha(PictureImage(doc, pictures[0]).pixel(0, 0)), 0) << "a blank";
    EXPECT_DOUBLE_EQ(pictures[1].width(), 40);
    EXPECT_DOUBLE_EQ(pictures[1].height(), 30);
    EXPECT_EQ(PictureImage(doc, pictures[1]).pixel(30, 10), qRgb(0, 0, 255));
}

// A rich-text edit control's table, written without \intbl: rows of as many
// cells as \cellx, each as wide as its edges say.
TEST(FillTextDocument, TableWithoutIntblKeepsItsRowsAndCells) {
    QTextDocument doc;
    Load(doc, "table_without_intbl.rtf");
    QTextTable* table = doc.find("Kartenwert").currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(CellText(table, 0, 0), "Kartenwert");
    EXPECT_EQ(CellText(table, 0, 1), "Bedeutung im Spiel");
    EXPECT_EQ(CellText(table, 0, 2), "Punkte");
    EXPECT_EQ(CellText(table, 1, 0), QString::fromUtf8("K\xC3\xB6nig"));
    EXPECT_EQ(CellText(table, 1, 1), "darf auf eine leere Spalte");
    EXPECT_EQ(CellText(table, 1, 2), "");
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    EXPECT_NEAR(widths[0].rawValue(), 2108 / 15.0, 1e-9) << "from \\trleft-108";
    EXPECT_NEAR(widths[1].rawValue(), 200, 1e-9);
    EXPECT_NEAR(widths[2].rawValue(), 100, 1e-9);
    EXPECT_EQ(doc.find("Vor der Tabelle").currentTable(), nullptr);
    EXPECT_EQ(doc.find("Nach der Tabelle").currentTable(), nullptr);
}

// Labels from the list table alone: numbers in each level's format and start,
// lower levels starting again under a higher one, a list going on after a
// paragraph outside it, and an override that starts its list again.
TEST(FillTextDocument, ListLabelsComeFromTheListTable) {
    QTextDocument doc;
    Load(doc, "list_table_numbers.rtf");
    EXPECT_EQ(BlockTexts(doc), QStringList({
                                   "3.\tKarten mischen",
                                   "a)\tzehn Spalten",
                                   "b)\tder Stapel",
                                   "3.i drei Karten",
                                   "3.ii zwei Karten",
                                   "4.\tKarten legen",
                                   "a)\tauf eine Spalte",
                                   "Zwischentext ohne Liste",
                                   "5.\tAblegen",
                                   "I.\tErste Runde",
                                   "A.\tHerz",
                                   QString::fromUtf8("\xE2\x80\xA2") + "As",
                                   "I.\tNoch einmal",
                               }));
}

// Tab stops of their kind at their place: left, centred, right and decimal,
// then the document's default stops.
TEST(FillTextDocument, TabStopsKeepTheirPositionAndKind) {
    QTextDocument doc;
    Load(doc, "tab_stops.rtf");
    doc.setTextWidth(800);
    doc.documentLayout()->documentSize();
    const QTextBlock first = doc.firstBlock();
    const QList<QTextOption::Tab> tabs = first.blockFormat().tabPositions();
    ASSERT_GE(tabs.size(), 4);
    EXPECT_NEAR(tabs[0].position, 1134 / 15.0, 1e-9);
    EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    EXPECT_NEAR(tabs[1].position, 4536 / 15.0, 1e-9);
    EXPECT_EQ(tabs[1].type, QTextOption::CenterTab);
    EXPECT_NEAR(tabs[2].position, 9072 / 15.0, 1e-9);
    EXPECT_EQ(tabs[2].type, QTextOption::RightTab);
    EXPECT_NEAR(tabs[3].position, 13 * 708 / 15.0, 1e-9) << "the next default stop";

    // Laid out: "Karten" starts at the left stop, "Mitte" is centred on the
    // centre stop and "Seite" ends at the right stop.
    const QTextLine line = first.layout()->lineAt(0);
    const QString text = first.text();  // "Runde\tKarten\tMitte\tSeite"
    EXPECT_NEAR(line.cursorToX(text.indexOf("Karten")), 1134 / 15.0, 0.5);
    const qreal centre =
        (line.cursorToX(text.indexOf("Mitte")) + line.cursorToX(text.indexOf("Mitte") + 5)) / 2;
    EXPECT_NEAR(centre, 4536 / 15.0, 1);
    EXPECT_NEAR(line.cursorToX(text.size()), 9072 / 15.0, 0.5);

    // A decimal stop lines up the German decimal comma.
    const QTextBlock second = first.next();
    const QList<QTextOption::Tab> decimal = second.blockFormat().tabPositions();
    ASSERT_FALSE(decimal.isEmpty());
    EXPECT_EQ(decimal[0].type, QTextOption::DelimiterTab);
    EXPECT_EQ(decimal[0].delimiter, QChar(','));
    EXPECT_NEAR(second.layout()->lineAt(0).cursorToX(second.text().indexOf(',')), 3402 / 15.0, 0.5);

    // Without stops of its own a tab goes to the first default stop: 708
    // twips, not Qt's 80 pixels.
    const QTextBlock third = second.next();
    EXPECT_NEAR(third.layout()->lineAt(0).cursorToX(1), 708 / 15.0, 0.5);
}

// The dot leader of the right stop fills the tab's space; the left stop
// without a leader leaves its space blank.
TEST(FillTextDocument, DotLeaderFillsTheTabToItsStop) {
    QTextDocument doc;
    Load(doc, "tab_stops.rtf");
    doc.setTextWidth(800);
    QImage image(800, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    rtf::DrawTabLeaders(painter, doc, QRectF(0, 0, 800, 40), Qt::black);
    painter.end();
    const QTextBlock first = doc.firstBlock();
    const QTextLine line = first.layout()->lineAt(0);
    const QRectF block = doc.documentLayout()->blockBoundingRect(first);
    const QString text = first.text();
    auto darkBetween = [&](int from, int to) {
        int n = 0;
        for (int x = int(block.left() + line.cursorToX(from));
             x < block.left() + line.cursorToX(to); ++x) {
            for (int y = 0; y < image.height(); ++y) n += qGray(image.pixel(x, y)) < 128;
        }
        return n;
    };
    const int dots = darkBetween(text.indexOf("Mitte") + 5, text.indexOf("Seite"));
    EXPECT_GT(dots, 40) << "about one dot every 4 pixels over 250 pixels";
    EXPECT_EQ(darkBetween(text.indexOf("Runde") + 5, text.indexOf("Karten")), 0);
}

TEST(FillTextDocument, PrivateUseBulletsShowTheirSymbols) {
    QTextDocument doc;
    Load(doc, "symbol_private_use.rtf");
    EXPECT_EQ(BlockTexts(doc), QStringList({
                                   QString::fromUtf8("\xE2\x80\xA2\tKaro"),      // U+2022
                                   QString::fromUtf8("\xE2\x96\xAA\tHerz"),      // U+25AA
                                   QString::fromUtf8("\xE2\x9E\xA2\tPik"),       // U+27A2
                                   QString::fromUtf8("\xE2\x9C\x93\tKreuz"),     // U+2713
                                   QString::fromUtf8("Im Text: !\xE2\x99\xA5"),  // U+2665
                               }));
}

TEST(FillTextDocument, PageColourShadingSubSuperscriptAndHighlight) {
    QTextDocument doc;
    Load(doc, "page_colour_and_marks.rtf");
    EXPECT_EQ(doc.rootFrame()->frameFormat().background().color(), QColor(255, 255, 225));
    EXPECT_EQ(doc.lastBlock().blockFormat().background().color(), QColor(204, 232, 255));
    EXPECT_EQ(doc.firstBlock().blockFormat().background().style(), Qt::NoBrush);
    EXPECT_EQ(FormatAt(doc, "2O").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(FormatAt(doc, "4 ").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatAt(doc, "O und").verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_EQ(FormatAt(doc, "markiert").background().color(), QColor(255, 255, 0));
    EXPECT_EQ(FormatAt(doc, "Punkte").background().style(), Qt::NoBrush);

    // A document without a page colour leaves the page to the view: white.
    rtf::FillTextDocument(doc, rtf::Parse("{\\rtf1 Text\\par}"));
    EXPECT_EQ(doc.rootFrame()->frameFormat().background().style(), Qt::NoBrush);
}

// AbiWord spells each label out as a blank and a tab: no label, so the
// numbers come from the list table, and their tab goes to the hanging indent.
TEST(FillTextDocument, BlankWrittenLabelsTakeTheListTablesNumbers) {
    QTextDocument doc;
    Load(doc, "list_abiword_blank_labels.rtf");
    EXPECT_EQ(BlockTexts(doc), QStringList({
                                   "Spielablauf",
                                   "1.\tMischen: zwei Spiele werden gemischt.",
                                   "2.\tAnlegen: Karten auf die Reihen.",
                                   "3.\tAblegen: Karten auf die Stapel.",
                                   "4.\tEnde: alle Karten liegen ab.",
                               }));
    doc.setTextWidth(600);
    doc.documentLayout()->documentSize();
    const QTextLine line = doc.firstBlock().next().layout()->lineAt(0);
    EXPECT_DOUBLE_EQ(line.x(), 24.0);
    EXPECT_DOUBLE_EQ(line.cursorToX(3), 48.0) << "the text at \\li720";
}

// LibreOffice writes headings as list paragraphs whose label is a tab alone,
// with a stop at 0: the heading starts at the margin like the text below it.
TEST(FillTextDocument, HeadingWithAnEmptyLabelStartsAtTheMargin) {
    QTextDocument doc;
    Load(doc, "list_libreoffice_headings.rtf");
    EXPECT_EQ(BlockTexts(doc),
              QStringList({"Spielregeln", "Zwei Spiele zu je 52 Karten.", "Ziel"}));
    doc.setTextWidth(600);
    doc.documentLayout()->documentSize();
    auto textStart = [](const QTextBlock& b) {
        const QTextLine line = b.layout()->lineAt(0);
        return b.layout()->position().x() + line.cursorToX(0);
    };
    const QTextBlock heading = doc.firstBlock();
    EXPECT_DOUBLE_EQ(textStart(heading), textStart(heading.next()));
    EXPECT_DOUBLE_EQ(textStart(heading.next().next()), textStart(heading.next()));
}

// The words on both sides of a break stand in paragraphs of their own; where
// a new page began, a rule is drawn across the page.
TEST(FillTextDocument, PageAndColumnBreaksEndTheParagraph) {
    QTextDocument doc;
    Load(doc, "breaks_page_column.rtf");
    ASSERT_EQ(BlockTexts(doc),
              QStringList({"Zeile1", "Zeile2", "", "Seite2", "Spalte1", "Spalte2"}));
    int rules = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        rules += b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    }
    EXPECT_EQ(rules, 1) << "a column break draws no rule";
    const QImage drawn = Rendered(doc);
    const QTextBlock rule = doc.findBlockByNumber(2);
    const QRectF r = doc.documentLayout()->blockBoundingRect(rule);
    int darkest = 0;
    for (int y = int(r.top()); y < int(r.bottom()); ++y) {
        int dark = 0;
        for (int x = 0; x < drawn.width(); ++x) dark += qGray(drawn.pixel(x, y)) < 200;
        darkest = std::max(darkest, dark);
    }
    EXPECT_GT(darkest, drawn.width() / 2) << "a line across the blank line";
}

// Word's footnotes: the mark stands superscript in the text, and the notes
// follow the document's end below a short rule, each with its number.
TEST(FillTextDocument, FootnotesFollowTheTextWithTheirMarks) {
    QTextDocument doc;
    Load(doc, "footnote_word.rtf");
    ASSERT_EQ(BlockTexts(doc), QStringList({
                                   "Der Stapel wird dreimal umgedreht1, danach ist Schluss2.",
                                   QString::fromUtf8("Viel Gl\xC3\xBC"
                                                     "ck!"),
                                   "",
                                   "1 Erst je drei, dann je zwei Karten.",
                                   "2 Nach der dritten Runde.",
                               }));
    EXPECT_TRUE(doc.findBlockByNumber(2).blockFormat().hasProperty(
        QTextFormat::BlockTrailingHorizontalRulerWidth));
    EXPECT_EQ(FormatAt(doc, "1,").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatAt(doc, "1 Erst").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatAt(doc, "Erst").verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_DOUBLE_EQ(FormatAt(doc, "Erst").fontPointSize(), 10) << "the note's own size";
}

// Word's merged cells, and a last row of its own widths: the Qt table's
// columns are the edges of all rows, and a cell spans the columns and rows
// the file merged it over.
TEST(FillTextDocument, MergedCellsSpanTheirColumnsAndRows) {
    QTextDocument doc;
    Load(doc, "table_merged_cells.rtf");
    QTextTable* table = doc.find("Runde", 0, QTextDocument::FindWholeWords).currentTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 3);
    ASSERT_EQ(table->columns(), 4);
    struct Case {
        int row, col;
        const char* text;
        int rowSpan, colSpan;
    };
    const Case cases[] = {
        {0, 0, "Runde", 2, 1}, {0, 1, "Karten", 1, 3}, {1, 1, "je 3", 1, 2},
        {1, 3, "je 2", 1, 1},  {2, 0, "Ende", 1, 2},   {2, 2, "letzte Runde", 1, 2},
    };
    for (const Case& c : cases) {
        const QTextTableCell cell = table->cellAt(c.row, c.col);
        EXPECT_EQ(cell.row(), c.row) << c.text;
        EXPECT_EQ(cell.column(), c.col) << c.text;
        EXPECT_EQ(CellText(table, c.row, c.col), c.text);
        EXPECT_EQ(cell.rowSpan(), c.rowSpan) << c.text;
        EXPECT_EQ(cell.columnSpan(), c.colSpan) << c.text;
    }
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 4);
    const double twips[] = {2108, 1500, 1500, 3000};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(widths[i].rawValue(), twips[i] / 15, 1e-9) << i;
    EXPECT_EQ(doc.find("Nach der Tabelle").currentTable(), nullptr);
}

// Word's nested table: its rows stand as a table of their own inside the
// outer table's second cell.
TEST(FillTextDocument, NestedTableStandsInItsCell) {
    QTextDocument doc;
    Load(doc, "table_nested.rtf");
    QTextTable* outer = doc.find(QString::fromUtf8("Au\xC3\x9F"
                                                   "en links"))
                            .currentTable();
    QTextTable* inner = doc.find("Innen A").currentTable();
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner, outer);
    EXPECT_EQ(inner->parentFrame(), outer);
    EXPECT_EQ(std::pair(outer->rows(), outer->columns()), std::pair(1, 2));
    EXPECT_EQ(std::pair(inner->rows(), inner->columns()), std::pair(2, 2));
    EXPECT_EQ(CellText(inner, 0, 1), "Innen B");
    EXPECT_EQ(CellText(inner, 1, 0), "Innen C");
    EXPECT_EQ(CellText(inner, 1, 1), "Innen D");
    const QTextTableCell home = outer->cellAt(0, 1);
    EXPECT_GT(inner->firstPosition(), home.firstPosition());
    EXPECT_LT(inner->lastPosition(), home.lastPosition());
    const QList<QTextLength> widths = inner->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    EXPECT_NEAR(widths[1].rawValue(), 2000 / 15.0, 1e-9);
    EXPECT_EQ(doc.find("Nach der Tabelle").currentTable(), nullptr);
}

// Tables a writer got wrong still show all their text: cells too narrow to
// part, merges with nothing to merge with, more cells than edges, edges that
// go back.
TEST(FillTextDocument, DamagedTablesShowAllTheirText) {
    const char* cases[] = {
        "{\\rtf1\\trowd\\cellx10\\cellx20\\intbl a\\cell b\\cell\\row}",
        "{\\rtf1\\trowd\\clvmrg\\cellx1000\\clmrg\\cellx2000\\intbl a\\cell b\\cell\\row}",
        "{\\rtf1\\trowd\\clmrg\\cellx1000\\clvmgf\\cellx2000\\intbl a\\cell b\\cell\\row"
        "\\trowd\\clvmrg\\cellx1000\\clvmrg\\cellx2000\\intbl c\\cell\\row}",
        "{\\rtf1\\trowd\\cellx1000\\intbl a\\cell b\\cell c\\cell\\row}",
        "{\\rtf1\\trowd\\cellx2000\\cellx1000\\intbl a\\cell b\\cell\\row}",
    };
    for (const char* text : cases) {
        QTextDocument doc;
        rtf::FillTextDocument(doc, rtf::Parse(text));
        const QString shown = doc.toPlainText();
        for (QString piece : {"a", "b"}) EXPECT_TRUE(shown.contains(piece)) << text;
        EXPECT_NE(doc.find("a").currentTable(), nullptr) << text;
        if (QString(text).contains(" c")) {
            EXPECT_TRUE(shown.contains("c")) << text;
        }
    }
}

// LibreOffice's tables: one with red lines of the widths the file gives (the
// second cell's top three times as wide), one without any border words and
// so without lines, and one whose cells switch off the row's lines.
TEST(FillTextDocument, TableBordersAsTheFileDrawsThem) {
    QTextDocument doc;
    Load(doc, "table_borders.rtf");
    QTextTable* framed = doc.find("Karo").currentTable();
    QTextTable* bare = doc.find("Pik").currentTable();
    ASSERT_NE(framed, nullptr);
    ASSERT_NE(bare, nullptr);
    const QTextTableCellFormat herz = framed->cellAt(0, 1).format().toTableCellFormat();
    EXPECT_DOUBLE_EQ(herz.topBorder(), 3);
    EXPECT_DOUBLE_EQ(herz.leftBorder(), 1);
    EXPECT_EQ(herz.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    EXPECT_EQ(herz.topBorderBrush().color(), QColor(200, 0, 0));
    EXPECT_EQ(framed->cellAt(0, 0).format().toTableCellFormat().rightBorderStyle(),
              QTextFrameFormat::BorderStyle_None)
        << "the file gives the line between them to the second cell only";
    QTextTable* off = doc.find("Treff").currentTable();
    ASSERT_NE(off, nullptr);
    for (QTextTable* table : {bare, off}) {
        for (int c = 0; c < 2; ++c) {
            const QTextTableCellFormat f = table->cellAt(0, c).format().toTableCellFormat();
            for (auto style : {f.topBorderStyle(), f.bottomBorderStyle(), f.leftBorderStyle(),
                               f.rightBorderStyle()}) {
                EXPECT_EQ(style, QTextFrameFormat::BorderStyle_None)
                    << CellText(table, 0, c).toStdString();
            }
        }
    }

    // Drawn: red lines around the first table, no line at all on the edges
    // of the second.
    const QImage drawn = Rendered(doc);
    auto redIn = [&](const QRectF& r) {
        int n = 0;
        for (int y = std::max(0, int(r.top()) - 4);
             y < std::min(drawn.height(), int(r.bottom()) + 4); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                n += c.red() > 150 && c.green() < 80 && c.blue() < 80;
            }
        }
        return n;
    };
    const QRectF framedRect = doc.documentLayout()->frameBoundingRect(framed);
    const QRectF bareRect = doc.documentLayout()->frameBoundingRect(bare);
    EXPECT_GT(redIn(framedRect), 2 * int(framedRect.width())) << "a line above and below";
    EXPECT_EQ(redIn(bareRect), 0);
    // Along the bare table's top edge and its sides, between the lines of
    // text around it, nothing is drawn.
    int inked = 0;
    for (int x = int(bareRect.left()) - 1; x <= int(bareRect.right()); ++x) {
        for (int y = int(bareRect.top()) - 1; y <= int(bareRect.top()) + 1; ++y) {
            inked += qGray(drawn.pixel(x, y)) < 200;
        }
    }
    for (int y = int(bareRect.top()); y < int(bareRect.bottom()) - 3; ++y) {
        for (int x : {int(bareRect.left()) - 1, int(bareRect.right())}) {
            inked += qGray(drawn.pixel(x, y)) < 200;
        }
    }
    EXPECT_EQ(inked, 0) << "no line on the bare table's edges";
}

}  // namespace
