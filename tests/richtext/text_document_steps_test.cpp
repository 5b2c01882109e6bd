// A long document filled in steps, as the help view fills it between the
// game's events: the start shows after the first step, and in the end the
// document holds every paragraph and table row in order.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <string>

#include "richtext/text_document.h"

namespace {

TEST(DocumentFiller, LongDocumentShowsItsStartFirstAndAllOfItInTheEnd) {
    std::string rtf =
        "{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue255;}"
        "{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv 15794175}}}}}";
    for (int i = 0; i < 3000; ++i)
        rtf += "Absatz " + std::to_string(i) + " " + std::string(40, 'w') + "\\par ";
    for (int r = 0; r < 450; ++r) {
        rtf += "\\trowd\\cellx2000\\cellx4000\\intbl A" + std::to_string(r) + "\\cell\\intbl B" +
               std::to_string(r) + "\\cell\\row ";
    }
    rtf += "\\pard Schluss\\par}";
    const rtf::Document d = rtf::Parse(rtf);

    QTextDocument doc;
    doc.setPlainText("Was vorher da stand");
    rtf::DocumentFiller filler(doc, d);
    EXPECT_TRUE(doc.toPlainText().isEmpty()) << "the old content is gone at once";
    EXPECT_TRUE(doc.rootFrame()->frameFormat().background().style() != Qt::NoBrush)
        << "the page colour from the start";

    int steps = 1;
    EXPECT_FALSE(filler.Step());
    EXPECT_EQ(doc.begin().text().toStdString(), "Absatz 0 " + std::string(40, 'w'));
    EXPECT_FALSE(doc.toPlainText().contains("Schluss"));
    while (!filler.Step()) ++steps;
    EXPECT_GT(steps, 3);
    EXPECT_TRUE(doc.isUndoRedoEnabled()) << "the document's own undo state is back";

    // Every paragraph in order, then the rows in tables of 256 cells at most.
    QTextBlock b = doc.begin();
    for (int i = 0; i < 3000; ++i, b = b.next()) {
        ASSERT_EQ(b.text().toStdString(),
                  "Absatz " + std::to_string(i) + " " + std::string(40, 'w'));
    }
    std::vector<int> rows;
    int next = 0;
    for (QTextFrame* f : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(f);
        ASSERT_NE(table, nullptr);
        rows.push_back(table->rows());
        for (int r = 0; r < table->rows(); ++r, ++next) {
            QTextCursor c = table->cellAt(r, 1).firstCursorPosition();
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            ASSERT_EQ(c.selectedText().toStdString(), "B" + std::to_string(next));
        }
    }
    EXPECT_EQ(rows, (std::vector<int>{128, 128, 128, 66}));
    EXPECT_EQ(doc.lastBlock().text(), "Schluss");
}

TEST(DocumentFiller, RowsBeyondThe5000thShowAsLinesInTheirColumns) {
    std::string rtf = "{\\rtf1\\ansi ";
    for (int r = 0; r < 5010; ++r) {
        rtf += "\\trowd\\cellx3000\\cellx6000\\intbl A" + std::to_string(r) + "\\cell\\intbl B" +
               std::to_string(r) + "\\cell\\row ";
    }
    QTextDocument doc;
    rtf::FillTextDocument(doc, rtf::Parse(rtf + "}"));
    int rows = 0;
    for (QTextFrame* f : doc.rootFrame()->childFrames()) {
        rows += qobject_cast<QTextTable*>(f)->rows();
    }
    EXPECT_EQ(rows, 5000);
    // The rest stands in one block, a line each, the second cell's text at
    // the cell's left edge.
    const QTextBlock rest = doc.lastBlock();
    const QStringList lines = rest.text().split(QChar(0x2028));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.first(), "A5000\tB5000");
    EXPECT_EQ(lines.last(), "A5009\tB5009");
    const QList<QTextOption::Tab> tabs = rest.blockFormat().tabPositions();
    ASSERT_FALSE(tabs.isEmpty());
    EXPECT_EQ(tabs.first().position, 3000 / 15);
}

// Qt's layout crawls once a document grows some millions of pixels tall: a
// text beyond that ends with a line that says the rest is left out, after
// the lines that fit, every one of them in order.
TEST(DocumentFiller, TextTallerThanTheLayoutCopesWithEndsWithALineSayingSo) {
    std::string rtf = "{\\rtf1\\ansi ";
    const int lines = 250000;
    rtf.reserve(static_cast<std::size_t>(lines) * 16);
    for (int i = 0; i < lines; ++i) rtf += "Zeile " + std::to_string(i) + "\\par ";
    const rtf::Document d = rtf::Parse(rtf + "Ende der Hilfe}");
    rtf = {};

    QTextDocument doc;
    rtf::FillTextDocument(doc, d);
    EXPECT_EQ(doc.lastBlock().text(),
              QStringLiteral("(Der Rest des Textes ist zu lang f\u00FCr die Anzeige.)"));
    // The reader joins the paragraphs of a text this long, several lines to
    // a block.
    int next = 0;
    for (QTextBlock b = doc.begin(); b != doc.lastBlock(); b = b.next()) {
        for (const QString& line : b.text().split(QChar(0x2028))) {
            ASSERT_EQ(line.toStdString(), "Zeile " + std::to_string(next)) << "in order, none lost";
            ++next;
        }
    }
    EXPECT_GT(next, 1000) << "lines shown before the cut";
    EXPECT_LT(next, lines) << "lines left out";
}

}  // namespace
