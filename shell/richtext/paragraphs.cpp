// Paragraphs, their tab stops and list labels, and the rows and cells of
// tables, as the reader meets their words.
#include <algorithm>

#include "shell/richtext/reader.h"

namespace rtf {
namespace {

// Word processors allow this many tab stops in a paragraph.
constexpr std::size_t kMaxTabStops = 64;

}  // namespace

bool Reader::ParagraphWord(std::string_view w, int param) {
    ParaFormat& pf = cur_.para;
    if (w == "pard") {
        pf = ParaFormat{};
    } else if (w == "ql") {
        pf.align = Align::Left;
    } else if (w == "qc") {
        pf.align = Align::Centre;
    } else if (w == "qr") {
        pf.align = Align::Right;
    } else if (w == "qj" || w == "qd") {
        pf.align = Align::Justify;
    } else if (w == "li" || w == "lin") {
        pf.left = ClampTwips(param);
    } else if (w == "ri" || w == "rin") {
        pf.right = ClampTwips(param);
    } else if (w == "fi") {
        pf.first = ClampTwips(param);
    } else if (w == "sb") {
        pf.before = ClampTwips(param);
    } else if (w == "sa") {
        pf.after = ClampTwips(param);
    } else if (w == "cbpat") {
        pf.shading = param;
    } else if (w == "ls") {
        pf.list = param;
    } else if (w == "ilvl") {
        pf.level = std::clamp(param, 0, kListLevels - 1);
    } else if (w == "listtext" || w == "pntext") {
        cur_.label = true;
    }
    // Tab stops: kind and leader come before the position that sets the stop.
    else if (w == "tqr") {
        pf.pendingTab.kind = TabStop::Kind::Right;
    } else if (w == "tqc") {
        pf.pendingTab.kind = TabStop::Kind::Centre;
    } else if (w == "tqdec") {
        pf.pendingTab.kind = TabStop::Kind::Decimal;
    } else if (w == "tldot" || w == "tlmdot") {
        pf.pendingTab.leader = TabStop::Leader::Dots;
    } else if (w == "tlhyph") {
        pf.pendingTab.leader = TabStop::Leader::Hyphens;
    } else if (w == "tlul") {
        pf.pendingTab.leader = TabStop::Leader::Underline;
    } else if (w == "tlth") {
        pf.pendingTab.leader = TabStop::Leader::ThickLine;
    } else if (w == "tleq") {
        pf.pendingTab.leader = TabStop::Leader::Equals;
    } else if (w == "tx") {
        AddTabStop(param);
    } else if (w == "tb") {
        pf.pendingTab = TabStop{};  // a bar, not a stop
    }
    // Tables
    else if (w == "intbl") {
        pf.inTable = true;
    } else if (w == "itap") {
        // A nesting level; some writers put \itap0 beside \intbl, so only
        // \pard takes a paragraph out of its table.
        if (param > 0) {
            pf.inTable = true;
        }
    } else if (w == "trowd") {
        cellx_.clear();
        rowOpen_ = true;
    } else if (w == "cellx") {
        if (cellx_.size() < kMaxCells) {
            cellx_.push_back(ClampTwips(param));
        }
    } else if (w == "cell") {
        if (InRow()) {
            EndCell();
        } else {
            Emit('\t');  // a cell mark outside any table only parts its text
        }
    } else if (w == "row") {
        EndRow();
    } else if (w == "nestcell") {
        Emit('\t');
    } else if (w == "nestrow") {
        Emit(kLineSeparator);
    }
    // Breaks
    else if (w == "par") {
        EndParagraph();
    } else if (w == "sect") {
        if (!para_.runs.empty()) {
            EndParagraph();
        }
    } else {
        return false;
    }
    return true;
}

void Reader::AddTabStop(int twips) {
    ParaFormat& pf = cur_.para;
    TabStop stop = pf.pendingTab;
    pf.pendingTab = TabStop{};
    stop.twips = ClampTwips(twips);
    if (stop.twips <= 0) {
        return;
    }
    auto at = std::lower_bound(pf.tabs.begin(), pf.tabs.end(), stop.twips,
                               [](const TabStop& t, int v) { return t.twips < v; });
    if (at != pf.tabs.end() && at->twips == stop.twips) {
        *at = stop;  // set again: the later kind counts
    } else if (pf.tabs.size() < kMaxTabStops) {
        pf.tabs.insert(at, stop);
    }
}

Paragraph Reader::TakeParagraph() {
    FlushHighSurrogate();
    Paragraph p = std::move(para_);
    para_ = Paragraph{};
    const ParaFormat& pf = cur_.para;
    p.align = pf.align;
    p.leftTwips = pf.left;
    p.rightTwips = pf.right;
    p.firstTwips = pf.first;
    p.beforeTwips = pf.before;
    p.afterTwips = pf.after;
    p.tabs = pf.tabs;
    p.shading = ColourAt(pf.shading);
    p.markFormat = CurrentFormat();
    // A list paragraph is counted even where the writer spelled its label
    // out; where it did not, the label comes from the list table.
    if (pf.list > 0) {
        const std::u32string label = lists_.Next(pf.list, pf.level);
        if (!labelWritten_ && !label.empty()) {
            Run run{{}, p.markFormat, -1};
            for (char32_t c : label) {
                AppendUtf8(run.text, c);
            }
            if (FitLabel(run.text)) p.runs.insert(p.runs.begin(), std::move(run));
        }
    }
    labelWritten_ = false;
    return p;
}

// A paragraph belongs to a table row when it says so, or when a row was
// begun and not yet ended: some writers give no \intbl at all.
bool Reader::InRow() const {
    return cur_.para.inTable || rowOpen_ || !rowCells_.empty() || !cell_.paragraphs.empty();
}

void Reader::EndParagraph() {
    if (cur_.dest != Dest::Text) {
        return;
    }
    if (cur_.para.inTable || rowOpen_) {
        cell_.paragraphs.push_back(TakeParagraph());
        return;
    }
    FlushRow();
    nextRow_ = 0;
    doc_.paragraphs.push_back(TakeParagraph());
}

void Reader::EndCell() {
    if (cur_.dest != Dest::Text) {
        return;
    }
    if (!para_.runs.empty() || cell_.paragraphs.empty()) {
        cell_.paragraphs.push_back(TakeParagraph());
    }
    rowCells_.push_back(std::move(cell_));
    cell_ = Cell{};
}

void Reader::EndRow() {
    if (cur_.dest != Dest::Text) {
        return;
    }
    if (!para_.runs.empty() || !cell_.paragraphs.empty()) {
        EndCell();
    }
    FlushRow();
}

// Closes the row being read, if any, as one table row of the document. A row
// begun by \trowd has as many cells as its \cellx gave, the ones not written
// left empty.
void Reader::FlushRow() {
    const bool defined = rowOpen_;
    rowOpen_ = false;
    if (!cell_.paragraphs.empty()) {
        rowCells_.push_back(std::move(cell_));
        cell_ = Cell{};
    }
    if (rowCells_.empty()) {
        return;
    }
    while (defined && rowCells_.size() < cellx_.size()) {
        Cell empty;
        empty.paragraphs.emplace_back();
        rowCells_.push_back(std::move(empty));
    }
    Paragraph row;
    row.tableRow = nextRow_++;
    for (std::size_t i = 0; i < rowCells_.size() && i < cellx_.size(); ++i) {
        rowCells_[i].rightTwips = cellx_[i];
    }
    row.cells = std::move(rowCells_);
    rowCells_.clear();
    doc_.paragraphs.push_back(std::move(row));
}

void Reader::Finish() {
    FlushHighSurrogate();
    cur_.dest = Dest::Text;
    if (InRow()) {
        if (!para_.runs.empty()) {
            cell_.paragraphs.push_back(TakeParagraph());
        }
        FlushRow();
    } else if (!para_.runs.empty()) {
        doc_.paragraphs.push_back(TakeParagraph());
    }
    if (backgroundFill_ && showBackground_ != 0) {
        doc_.pageColour = backgroundFill_;
    }
}

}  // namespace rtf
