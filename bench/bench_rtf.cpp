// What a help file costs: one hostile or large rich-text file, made here in
// memory, read and shown as the help window shows it, with the time of each
// step and the peak memory of the process. One file a run, so each peak is
// its own:
//   bench_rtf KIND MEGABYTES [parse|fill]
// KIND: text (words in paragraphs), pars (nothing but \par), short (a letter
// in each paragraph), gaps (a letter and a blank line in turn), words (one
// paragraph of words without an end), table (rows of
// four cells), cells (one row of cells), labels (list paragraphs with a long
// level text), picture (one picture's hex data). parse stops after reading;
// fill (the default) fills the help view's document in the steps the view
// takes, the view shown and its events run between the steps, and lays it
// out to its end. "longest" is the longest step: how long the game waits for
// the help view at most. Runs on Qt's offscreen platform.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "richtext/rtf.h"
#include "richtext/text_document.h"

namespace {

std::string Make(const std::string& kind, std::size_t bytes) {
    std::string s;
    s.reserve(bytes + 4096);
    s = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}";
    if (kind == "labels") {
        s += "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0{\\leveltext\\'c8";
        s += std::string(199, 'x') + "\\'00;}}\\listid1}}";
        s += "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}";
    }
    if (kind == "cells") s += "\\trowd\\cellx1000\\intbl ";
    if (kind == "picture") s += "{\\pict\\pngblip\\picwgoal100\\pichgoal100 ";
    std::size_t n = 0;
    while (s.size() < bytes) {
        if (kind == "text") {
            s += "Der Stapel wird in drei Runden ausgeteilt, Zeile " + std::to_string(n) +
                 ".\\par\n";
        } else if (kind == "pars") {
            s += "\\par";
        } else if (kind == "short") {
            s += "a\\par\n";
        } else if (kind == "words") {
            s += "Wort" + std::to_string(n) + " ";
        } else if (kind == "gaps") {
            s += "a\\par\\par\n";
        } else if (kind == "table") {
            s += "\\trowd\\cellx2000\\cellx4000\\cellx6000\\cellx8000";
            for (int c = 0; c < 4; ++c) s += "\\intbl Zelle " + std::to_string(n) + "\\cell";
            s += "\\row\n";
        } else if (kind == "cells") {
            s += "a\\cell ";
        } else if (kind == "labels") {
            s += "\\pard\\ls1 a\\par\n";
        } else if (kind == "picture") {
            s += "89504e470d0a1a0a\n";
        } else {
            std::fprintf(stderr, "unknown kind %s\n", kind.c_str());
            std::exit(2);
        }
        ++n;
    }
    if (kind == "cells") s += "\\row";
    if (kind == "picture") s += "}";
    s += "}";
    return s;
}

long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

double Since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_rtf KIND MEGABYTES [parse|fill]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string kind = argv[1];
    const std::size_t bytes = std::size_t(std::atof(argv[2]) * 1024 * 1024);
    const bool fill = argc < 4 || std::string(argv[3]) != "parse";
    // The peaks are counted from here: the file as the view holds it
    // included, Qt's own start not.
    const long baseKiB = PeakKiB();
    std::string rtf = Make(kind, bytes);

    auto t0 = std::chrono::steady_clock::now();
    rtf::Document d = rtf::Parse(rtf);
    const double parseSeconds = Since(t0);
    const long parseKiB = PeakKiB();
    double fillSeconds = 0, longestStep = 0;
    int steps = 0;
    if (fill) {
        // The help window's view, shown, with the events run between the
        // steps as the game runs them.
        QTextEdit view;
        view.resize(668, 444);
        view.setReadOnly(true);
        view.show();
        QApplication::processEvents();
        t0 = std::chrono::steady_clock::now();
        rtf::DocumentFiller filler(*view.document(), d);
        // The longest step: how long the game waits for the view at most.
        for (bool done = false; !done;) {
            const auto s = std::chrono::steady_clock::now();
            done = filler.Step();
            longestStep = std::max(longestStep, Since(s));
            ++steps;
            QApplication::processEvents();
        }
        view.document()->documentLayout()->documentSize();
        fillSeconds = Since(t0);
    }
    std::printf("%-8s %6.1f MB  paragraphs %9zu  parse %7.2f s  peak %8ld KiB", kind.c_str(),
                double(rtf.size()) / (1024 * 1024), d.paragraphs.size(), parseSeconds,
                parseKiB - baseKiB);
    if (fill) {
        std::printf("  fill %7.2f s  peak %8ld KiB  steps %6d  longest %5.0f ms", fillSeconds,
                    PeakKiB() - baseKiB, steps, longestStep * 1000);
    }
    std::printf("\n");
    return 0;
}
