#include "richtext/text_document.h"

#include "richtext/text_writing.h"

#include <QAbstractTextDocumentLayout>
#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>
#include <QTextTableFormat>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace rtf {
namespace {

// A block's tab stops as laid out, each with its leader: a list of points
// (position in pixels from the first line's start, leader kind).
constexpr int kTabLeaders = QTextFormat::UserProperty + 1;

Qt::Alignment ToQt(Align a) {
    switch (a) {
        case Align::Centre:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        case Align::Justify:
            return Qt::AlignJustify;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

// Default tab stops are set out to this far, a page's width.
constexpr int kTabsUpToTwips = 22 * 1440;

QTextOption::TabType ToQt(TabStop::Kind k) {
    switch (k) {
        case TabStop::Kind::Right:
            return QTextOption::RightTab;
        case TabStop::Kind::Centre:
            return QTextOption::CenterTab;
        case TabStop::Kind::Decimal:
            return QTextOption::DelimiterTab;
        case TabStop::Kind::Left:
            break;
    }
    return QTextOption::LeftTab;
}

// The paragraph's tab stops as the view lays them out. The file measures them
// from the left edge of the text; Qt from where the first line starts. A
// hanging indent is a stop of its own (where a list label's tab goes), and
// after the last stop the document's default stops go on to a page's width.
QList<QTextOption::Tab> TabsOf(const Paragraph& p, const Document& d, QVariantList& leaders) {
    const int origin = p.leftTwips + p.firstTwips;
    std::vector<TabStop> stops = p.tabs;
    if (p.firstTwips < 0) {
        TabStop hanging;
        hanging.twips = p.leftTwips;
        auto at = std::lower_bound(stops.begin(), stops.end(), hanging.twips,
                                   [](const TabStop& t, int v) { return t.twips < v; });
        if (at == stops.end() || at->twips != hanging.twips) stops.insert(at, hanging);
    }
    QList<QTextOption::Tab> tabs;
    int last = origin;
    for (const TabStop& t : stops) {
        if (t.twips <= origin) continue;
        QTextOption::Tab tab((t.twips - origin) / kTwipsPerPixel, ToQt(t.kind));
        leaders.append(QPointF(tab.position, int(t.leader)));
        if (t.kind == TabStop::Kind::Decimal) tab.delimiter = QChar(char16_t(d.decimalPoint));
        tabs.append(tab);
        last = t.twips;
    }
    const int step = std::max(d.defaultTabTwips, 1);
    for (int x = (last / step + 1) * step; x <= kTabsUpToTwips; x += step) {
        tabs.append(QTextOption::Tab((x - origin) / kTwipsPerPixel, QTextOption::LeftTab));
    }
    return tabs;
}

QTextBlockFormat BlockFormat(const Paragraph& p, const Document& d) {
    QTextBlockFormat f;
    f.setAlignment(ToQt(p.align));
    f.setLeftMargin(p.leftTwips / kTwipsPerPixel);
    f.setRightMargin(p.rightTwips / kTwipsPerPixel);
    f.setTextIndent(p.firstTwips / kTwipsPerPixel);
    f.setTopMargin(p.beforeTwips / kTwipsPerPixel);
    f.setBottomMargin(p.afterTwips / kTwipsPerPixel);
    QVariantList leaders;
    f.setTabPositions(TabsOf(p, d, leaders));
    if (std::any_of(p.tabs.begin(), p.tabs.end(),
                    [](const TabStop& t) { return t.leader != TabStop::Leader::None; })) {
        f.setProperty(kTabLeaders, leaders);
    }
    if (p.shading) f.setBackground(ToQt(*p.shading));
    // Qt counts headings from 1, the top level.
    if (p.outlineLevel >= 0) f.setHeadingLevel(p.outlineLevel + 1);
    return f;
}

double gPointScale = 1.0;
// The ground a document without a page colour of its own is shown on, and the
// ground of the document being written now.
QColor gGround(Qt::white);
QColor gWritingOn(Qt::white);

double LuminanceOf(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double ContrastOf(const QColor& a, const QColor& b) {
    const double la = LuminanceOf(a), lb = LuminanceOf(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A colour the text names, as it reads on the ground: as it is where it
// reaches 4.5:1 there (WCAG 2.1, 1.4.3); else mixed towards white on a dark
// ground or black on a light one, its hue kept, just until it does. A dark
// green heading written for a white page stays green on a dark desktop.
QColor Readable(const QColor& colour, const QColor& ground) {
    if (ContrastOf(colour, ground) >= 4.5) return colour;
    const QColor far = ContrastOf(Qt::white, ground) >= ContrastOf(Qt::black, ground)
                           ? QColor(Qt::white)
                           : QColor(Qt::black);
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed = QColor::fromRgbF(
            static_cast<float>(colour.redF() * (1 - t) + far.redF() * t),
            static_cast<float>(colour.greenF() * (1 - t) + far.greenF() * t),
            static_cast<float>(colour.blueF() * (1 - t) + far.blueF() * t));
        if (ContrastOf(mixed, ground) >= 4.5) return mixed;
    }
    return far;
}

// Only what the run sets: the rest comes from the document's default font.
QTextCharFormat CharFormatOf(const CharFormat& c) {
    QTextCharFormat f;
    if (!c.font.empty()) {
        f.setFontFamilies({QString::fromStdString(c.font)});
    }
    if (c.halfPoints > 0) {
        f.setFontPointSize(c.halfPoints / 2.0 * gPointScale);
    }
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    if (c.colour) {
        const QColor ground = c.highlight ? ToQt(*c.highlight) : gWritingOn;
        f.setForeground(QBrush(Readable(ToQt(*c.colour), ground)));
    }
    if (c.highlight) f.setBackground(ToQt(*c.highlight));
    if (c.vertical == VerticalAlign::Sub) {
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    } else if (c.vertical == VerticalAlign::Super) {
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    }
    return f;
}

// A picture in the text at its shown size. One that Qt cannot decode (a
// metafile, a device bitmap) stands as a blank of its size, so the text
// around it keeps its place; a damaged one is left out.
void InsertPicture(QTextCursor& cursor, const Document& d, int index,
                   const QTextCharFormat& around) {
    const Picture& pic = d.pictures[std::size_t(index)];
    QImage image;
    double width = pic.widthTwips / kTwipsPerPixel;
    double height = pic.heightTwips / kTwipsPerPixel;
    if (pic.kind == Picture::Kind::Other) {
        if (width <= 0 || height <= 0) return;
        image = QImage(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
    } else {
        const QByteArray bytes =
            QByteArray::fromRawData(pic.bytes.data(), qsizetype(pic.bytes.size()));
        if (!image.loadFromData(bytes, pic.kind == Picture::Kind::Png ? "PNG" : "JPEG")) return;
        if (width <= 0) width = image.width() * pic.scaleXPercent / 100.0;
        if (height <= 0) height = image.height() * pic.scaleYPercent / 100.0;
    }
    const QString name = QStringLiteral("rtf-picture:%1").arg(index);
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.merge(around);
    f.setName(name);
    f.setWidth(width);
    f.setHeight(height);
    cursor.insertImage(f);
}

// The leader of the stop a tab ending at x (from the line's start) went to:
// the first stop at or after it, since a right or centred stop lies beyond
// the tab's end.
TabStop::Leader LeaderAt(const QVariantList& leaders, qreal x) {
    for (const QVariant& v : leaders) {
        const QPointF stop = v.toPointF();
        if (stop.x() >= x - 0.5) return TabStop::Leader(int(stop.y()));
    }
    return TabStop::Leader::None;
}

void DrawLeader(QPainter& painter, TabStop::Leader leader, qreal from, qreal to, qreal baseline,
                qreal ascent) {
    from += 2;
    to -= 2;
    if (to <= from) return;
    switch (leader) {
        case TabStop::Leader::Dots:
            for (qreal x = std::ceil(from / 4) * 4; x + 1 <= to; x += 4) {
                painter.fillRect(QRectF(x, baseline - 1, 1, 1), painter.pen().color());
            }
            break;
        case TabStop::Leader::Hyphens:
            for (qreal x = std::ceil(from / 6) * 6; x + 3 <= to; x += 6) {
                painter.fillRect(QRectF(x, baseline - ascent / 3, 3, 1), painter.pen().color());
            }
            break;
        case TabStop::Leader::Underline:
            painter.fillRect(QRectF(from, baseline, to - from, 1), painter.pen().color());
            break;
        case TabStop::Leader::ThickLine:
            painter.fillRect(QRectF(from, baseline - 1, to - from, 2), painter.pen().color());
            break;
        case TabStop::Leader::Equals:
            painter.fillRect(QRectF(from, baseline - ascent / 3 - 2, to - from, 1),
                             painter.pen().color());
            painter.fillRect(QRectF(from, baseline - ascent / 3, to - from, 1),
                             painter.pen().color());
            break;
        case TabStop::Leader::None:
            break;
    }
}

}  // namespace

void WriteRule(QTextCursor& cursor, bool& freshBlock, double percent) {
    QTextBlockFormat rule;
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, percent));
    if (freshBlock) {
        cursor.setBlockFormat(rule);
        freshBlock = false;
    } else {
        cursor.insertBlock(rule);
    }
}

void WriteParagraph(QTextCursor& cursor, const Document& d, const Paragraph& p, bool& freshBlock) {
    if (p.pageBreakBefore && (cursor.position() > 0 || !freshBlock)) {
        WriteRule(cursor, freshBlock, 100);
    }
    QTextBlockFormat block = BlockFormat(p, d);
    QTextCharFormat mark = CharFormatOf(p.markFormat);
    if (freshBlock) {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(mark);
        freshBlock = false;
    } else {
        cursor.insertBlock(block, mark);
    }
    for (const Run& r : p.runs) {
        if (r.picture >= 0) {
            InsertPicture(cursor, d, r.picture, CharFormatOf(r.format));
            continue;
        }
        cursor.insertText(QString::fromUtf8(r.text.data(), qsizetype(r.text.size())),
                          CharFormatOf(r.format));
    }
}

namespace {

// The notes after the document's end, below a short rule, as a continuous
// view of a word processor shows them.
void WriteNotes(QTextCursor& cursor, const Document& d, bool& freshBlock) {
    WriteRule(cursor, freshBlock, 30);
    for (const Paragraph& p : d.notes) {
        WriteParagraph(cursor, d, p, freshBlock);
    }
}

}  // namespace

void DrawTabLeaders(QPainter& painter, const QTextDocument& doc, const QRectF& visible,
                    const QColor& text) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QVariant property = b.blockFormat().property(kTabLeaders);
        if (!property.isValid()) continue;
        const QRectF rect = layout->blockBoundingRect(b);
        if (!rect.intersects(visible)) continue;
        const QVariantList leaders = property.toList();
        const QString s = b.text();
        QTextLayout* tl = b.layout();
        for (int i = int(s.indexOf(QChar('\t'))); i >= 0; i = int(s.indexOf(QChar('\t'), i + 1))) {
            const QTextLine line = tl->lineForTextPosition(i);
            if (!line.isValid()) continue;
            const qreal x1 = line.cursorToX(i);
            const qreal x2 = line.cursorToX(i + 1);
            const TabStop::Leader leader = LeaderAt(leaders, x2 - line.x());
            if (leader == TabStop::Leader::None) continue;
            // The leader takes the colour of the tab's own text.
            QTextCursor at(b);
            at.setPosition(b.position() + i + 1);
            const QBrush colour = at.charFormat().foreground();
            painter.setPen(colour.style() == Qt::NoBrush ? text : colour.color());
            const QPointF origin = rect.topLeft() + line.position();
            DrawLeader(painter, leader, origin.x() + x1 - line.x(), origin.x() + x2 - line.x(),
                       origin.y() + line.ascent(), line.ascent());
        }
    }
}

namespace {

// A step writes whole paragraphs, and the rows of a long table in parts of
// about this many cells (Qt lays out a table whole, some 50 microseconds a
// cell), until it has written about this much text.
constexpr std::size_t kStepBytes = 32 * 1024;
constexpr std::size_t kCellsAtOnce = 256;
// What a paragraph without text costs to write, in bytes of text.
constexpr std::size_t kParagraphCost = 64;
// Qt's text document takes the longer to add a table the more tables it
// holds (each addition goes over all of them), so beyond this many table rows
// a document's rows show as lines, their cells parted by tabs at the cells'
// edges, ten lines to a block (a block costs the shown view some 1.5 KB, and
// Qt lays out a block of many lines with tabs the slower the more lines it
// has): the text stays readable and each step stays short.
constexpr std::size_t kMaxTableRows = 5000;
// Qt's layout of a document much taller than this can come to a crawl (a
// single step taking minutes, from 4 to 16 million pixels as the lines go):
// the rest of a text that long is left out, and a last line says so.
constexpr double kMaxHeightPixels = 4e6;
constexpr const char* kCut = "(Der Rest des Textes ist zu lang f\u00FCr die Anzeige.)";
constexpr int kRowsPerBlock = 10;

// A table row as one line: its cells' text parted by tabs, a cell's
// paragraphs by blanks, with a tab stop at each cell's left edge.
Paragraph RowAsLine(const Paragraph& row) {
    Paragraph line;
    int left = 0;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const Cell& cell = row.cells[c];
        if (c > 0) {
            line.runs.push_back(Run{"\t", line.markFormat, -1});
            if (left > (line.tabs.empty() ? 0 : line.tabs.back().twips)) {
                TabStop stop;
                stop.twips = left;
                line.tabs.push_back(stop);
            }
        }
        for (std::size_t k = 0; k < cell.paragraphs.size(); ++k) {
            const Paragraph& p = cell.paragraphs[k];
            if (c == 0 && k == 0) line.markFormat = p.markFormat;
            if (k > 0) line.runs.push_back(Run{" ", p.markFormat, -1});
            line.runs.insert(line.runs.end(), p.runs.begin(), p.runs.end());
        }
        left = cell.rightTwips;
    }
    return line;
}

std::size_t CostOf(const Paragraph& p) {
    std::size_t cost = kParagraphCost;
    for (const Run& r : p.runs) cost += r.text.size();
    for (const Cell& c : p.cells) {
        for (const Paragraph& q : c.paragraphs) cost += CostOf(q);
    }
    return cost;
}

}  // namespace

void SetPointScale(double scale) { gPointScale = scale > 0 ? scale : 1.0; }
void SetGround(const QColor& ground) { gGround = ground; }
double PointScale() { return gPointScale; }

DocumentFiller::DocumentFiller(QTextDocument& doc, const Document& d)
    : doc_(doc), d_(d), undo_(doc.isUndoRedoEnabled()) {
    // A read-only view needs no undo history of its filling.
    doc.setUndoRedoEnabled(false);
    doc.clear();
    cursor_ = QTextCursor(&doc);
    // The page colour is the root frame's background.
    QTextFrameFormat page = doc.rootFrame()->frameFormat();
    if (d.pageColour) {
        page.setBackground(ToQt(*d.pageColour));
    } else {
        page.clearBackground();
    }
    doc.rootFrame()->setFrameFormat(page);
    ground_ = d.pageColour ? ToQt(*d.pageColour) : gGround;
    if (d.paragraphs.empty() && d.notes.empty()) Finish();
}

DocumentFiller::~DocumentFiller() { Finish(); }

void DocumentFiller::Finish() {
    if (done_) return;
    done_ = true;
    doc_.setUndoRedoEnabled(undo_);
}

bool DocumentFiller::Step() {
    if (done_) return true;
    gWritingOn = ground_;
    const std::vector<Paragraph>& ps = d_.paragraphs;
    std::size_t written = 0;
    // One edit block a step: the view lays out what a step wrote at its end.
    cursor_.beginEditBlock();
    while (next_ < ps.size() && written < kStepBytes) {
        if (ps[next_].tableRow >= 0 && tableRows_ >= kMaxTableRows) {
            // Several such lines to a block, as the reader joins the
            // paragraphs of a very long text.
            written += CostOf(ps[next_]);
            Paragraph lines = RowAsLine(ps[next_++]);
            for (int k = 1; k < kRowsPerBlock && next_ < ps.size() && ps[next_].tableRow > 0; ++k) {
                written += CostOf(ps[next_]);
                lines.runs.push_back(Run{"\u2028", lines.markFormat, -1});
                Paragraph row = RowAsLine(ps[next_++]);
                lines.runs.insert(lines.runs.end(), std::make_move_iterator(row.runs.begin()),
                                  std::make_move_iterator(row.runs.end()));
            }
            WriteParagraph(cursor_, d_, lines, freshBlock_);
            continue;
        }
        if (ps[next_].tableRow < 0) {
            written += CostOf(ps[next_]);
            WriteParagraph(cursor_, d_, ps[next_], freshBlock_);
            ++next_;
            continue;
        }
        // A long table is written as tables of kCellsAtOnce cells one under
        // the other, each within one step.
        std::size_t end = next_ + 1;
        std::size_t cells = ps[next_].cells.size();
        written += CostOf(ps[next_]);
        while (end < ps.size() && ps[end].tableRow > 0 &&
               cells + ps[end].cells.size() <= kCellsAtOnce &&
               tableRows_ + (end - next_) < kMaxTableRows) {
            cells += ps[end].cells.size();
            written += CostOf(ps[end]);
            ++end;
        }
        if (!freshBlock_) {
            cursor_.insertBlock();
        }
        QTextTable* table = WriteTable(cursor_, d_, ps, next_, end);
        tableRows_ += end - next_;
        cursor_.movePosition(QTextCursor::End);
        freshBlock_ = true;
        next_ = end;
        // Qt leaves out the space before the paragraph after a table; the
        // table keeps it below itself instead.
        if (next_ < ps.size() && ps[next_].tableRow < 0 && ps[next_].beforeTwips > 0) {
            QTextTableFormat f = table->format();
            f.setBottomMargin(ps[next_].beforeTwips / kTwipsPerPixel);
            table->setFormat(f);
        }
    }
    cursor_.endEditBlock();
    if (next_ < ps.size() && doc_.documentLayout()->documentSize().height() > kMaxHeightPixels) {
        Paragraph cut;
        cut.runs.push_back(Run{kCut, {}, -1});
        cursor_.beginEditBlock();
        WriteParagraph(cursor_, d_, cut, freshBlock_);
        cursor_.endEditBlock();
        next_ = ps.size();
    }
    if (next_ >= ps.size()) {
        // The notes follow the text, as a word processor shows them in one
        // continuous page.
        if (!d_.notes.empty()) {
            cursor_.beginEditBlock();
            WriteNotes(cursor_, d_, freshBlock_);
            cursor_.endEditBlock();
        }
        Finish();
    }
    return done_;
}

void FillTextDocument(QTextDocument& doc, const Document& d) {
    DocumentFiller filler(doc, d);
    while (!filler.Step()) {
    }
}

}  // namespace rtf
