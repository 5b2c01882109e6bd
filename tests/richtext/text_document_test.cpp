// A read document in a Qt text document, as the game's rich-text views show it.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include "shell/richtext/text_document.h"

namespace {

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
        "\\pard Nach\\par}";
    rtf::FillTextDocument(doc, rtf::Parse(text));
    QTextCursor c = doc.find("A");
    QTextTable* table = c.currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    auto cellText = [&](int r, int col) {
        QTextTableCell cell = table->cellAt(r, col);
        QTextCursor s = cell.firstCursorPosition();
        s.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return s.selectedText();
    };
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
}

}  // namespace
