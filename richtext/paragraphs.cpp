// Paragraphs, their tab stops and list labels, page and column breaks, and
// footnotes, as the reader meets their words.
#include <algorithm>

#include "richtext/reader.h"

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
    } else if (w == "outlinelevel") {
        // 0 is the top level; the file's words for body text (9, or none) leave it unset.
        pf.outline = param >= 0 && param <= 8 ? param : -1;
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
    // Breaks: a continuous view has no pages or columns, so each ends the
    // paragraph; a new page is marked on the paragraph that begins it.
    else if (w == "par") {
        EndParagraph();
    } else if (w == "page" || w == "column") {
        if (!para_.runs.empty()) {
            EndParagraph();
        }
        if (w == "page" && cur_.dest == Dest::Text && !cur_.note && Depth() == 0) {
            pageBreak_ = true;
        }
    } else if (w == "sect") {
        if (!para_.runs.empty()) {
            EndParagraph();
        }
    }
    // Footnotes
    else if (w == "chftn") {
        NoteMark();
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
    // A stop at 0 counts: a list label at the margin may tab to it.
    if (stop.twips < 0) {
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

// The automatic number of a footnote: in the text it numbers the note that
// follows it, in the note itself it repeats that note's number.
void Reader::NoteMark() {
    if (cur_.dest != Dest::Text || cur_.hidden) {
        return;
    }
    int n = 0;
    if (cur_.note) {
        if (noteNumber_ == 0) {
            noteNumber_ = ++notesNumbered_;
        }
        n = noteNumber_;
    } else {
        n = ++notesNumbered_;
        markPending_ = true;
    }
    for (char c : std::to_string(n)) {
        Emit(char32_t(c));
    }
}

// A footnote's group: its paragraphs go to the notes, and the paragraph of
// the text around it goes on after it.
void Reader::BeginNote() {
    FlushHighSurrogate();
    cur_.note = true;
    noteOuter_ = std::move(para_);
    noteOuterLabel_ = label_;
    para_ = Paragraph{};
    label_ = WrittenLabel{};
    noteNumber_ = markPending_ ? notesNumbered_ : 0;
    markPending_ = false;
}

// Called while the note's own group state is still current.
void Reader::FinishNote() {
    FlushHighSurrogate();
    if (!para_.runs.empty()) {
        doc_.notes.push_back(TakeParagraph());
    }
    para_ = std::move(noteOuter_);
    noteOuter_ = Paragraph{};
    label_ = noteOuterLabel_;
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
    p.outlineLevel = pf.outline;
    p.tabs = pf.tabs;
    p.shading = ColourAt(pf.shading);
    p.markFormat = CurrentFormat();
    if (!cur_.note && Depth() == 0) {
        p.pageBreakBefore = pageBreak_;
        pageBreak_ = false;
    }
    PutLabel(p);
    label_ = WrittenLabel{};
    return p;
}

// A list paragraph is counted even where the writer spelled its label out;
// where it did not, or spelled only blanks and tabs, the label comes from the
// list table. A label's tab goes to where the text starts; a label with no
// characters before its tab that already stands there loses the tab.
void Reader::PutLabel(Paragraph& p) {
    const ParaFormat& pf = cur_.para;
    int at = label_.begin >= 0 ? label_.begin : 0;
    int end = label_.begin >= 0 ? label_.end : 0;
    if (pf.list > 0) {
        const std::u32string label = lists_.Next(pf.list, pf.level);
        if (label_.blank && !label.empty()) {
            Run run{{}, p.markFormat, -1};
            for (char32_t c : label) {
                AppendUtf8(run.text, c);
            }
            if (FitLabel(run.text)) {
                p.runs.erase(p.runs.begin() + at, p.runs.begin() + end);
                p.runs.insert(p.runs.begin() + at, std::move(run));
                end = at + 1;
            }
        }
    }
    if (at != 0 || end == 0 || p.runs[0].picture >= 0 || p.runs[0].text.empty() ||
        p.runs[0].text[0] != '\t') {
        return;
    }
    const int origin = pf.left + pf.first;
    const bool stopAtOrigin =
        pf.first == 0 || std::any_of(pf.tabs.begin(), pf.tabs.end(),
                                     [&](const TabStop& t) { return t.twips == origin; });
    if (stopAtOrigin) {
        p.runs[0].text.erase(0, 1);
        if (p.runs[0].text.empty()) {
            p.runs.erase(p.runs.begin());
        }
    }
}

void Reader::EndParagraph() {
    if (cur_.dest != Dest::Text) {
        return;
    }
    if (cur_.note) {
        doc_.notes.push_back(TakeParagraph());
        return;
    }
    if (const int depth = Depth(); depth > 0) {
        EndTableParagraph(depth);
        return;
    }
    FlushDeeper(0);
    doc_.paragraphs.push_back(TakeParagraph());
}

void Reader::Finish() {
    FlushHighSurrogate();
    cur_.dest = Dest::Text;
    if (cur_.note) {
        FinishNote();
        cur_.note = false;
    }
    if (!para_.runs.empty()) {
        EndParagraph();
    }
    FlushDeeper(0);
    if (backgroundFill_ && showBackground_ != 0) {
        doc_.pageColour = backgroundFill_;
    }
}

}  // namespace rtf
