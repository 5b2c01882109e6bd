// The looks the player may choose, measured on the pictures themselves: with
// four colours any two suits stay 25 delta E00 apart for eyes without one
// kind of cone (protanopia, deuteranopia, tritanopia, simulated as Machado,
// Oliveira and Fernandes 2009 do at full severity) and each reads at 4.5:1 on
// the face; in high contrast the card edges, the
// empty places and the pointer stand out from what lies behind them by 3:1 or
// more (WCAG 2.1, 1.4.11). The default look's figures are printed beside.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "cardart/drawing.h"
#include "support/contrast.h"

namespace {

using cardgen::Look;
using cardgen::Suit;

using testcontrast::Contrast;
using testcontrast::Linear;
using testcontrast::Luminance;

using Matrix = std::array<std::array<double, 3>, 3>;
struct Vision {
    const char* name;
    Matrix m;
};
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

// CIE L*a*b* of a colour as the vision sees it.
std::array<double, 3> Lab(QRgb c, const Matrix& m) {
    const double in[3] = {Linear(qRed(c)), Linear(qGreen(c)), Linear(qBlue(c))};
    double rgb[3];
    for (int i = 0; i < 3; ++i) {
        rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    }
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
// CIEDE2000 (Sharma, Wu and Dalal 2005): the difference as an eye judges it,
// hue and chroma weighted by where on the colour wheel the two lie.
double DeltaE(QRgb a, QRgb b, const Matrix& m) {
    const auto p = Lab(a, m), q = Lab(b, m);
    constexpr double kPi = 3.14159265358979323846;
    const auto rad = [](double deg) { return deg * kPi / 180; };
    const auto deg = [](double r) { return r * 180 / kPi; };
    const double c1 = std::hypot(p[1], p[2]), c2 = std::hypot(q[1], q[2]);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p[1], a2 = (1 + g) * q[1];
    const double c1p = std::hypot(a1, p[2]), c2p = std::hypot(a2, q[2]);
    const auto hue = [&](double b, double aa) {
        const double h = deg(std::atan2(b, aa));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p[2], a1), h2 = hue(q[2], a2);
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dL = q[0] - p[0], dC = c2p - c1p;
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));
    const double lMean = (p[0] + q[0]) / 2, cMean = (c1p + c2p) / 2;
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        hMean = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2
                : h1 + h2 < 360          ? (h1 + h2 + 360) / 2
                                         : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                     0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMeanP7 = std::pow(cMean, 7);
    const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cMean, sh = 1 + 0.015 * cMean * t;
    const double rt = -std::sin(rad(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

const Suit kSuits[] = {Suit::Herz, Suit::Pick, Suit::Karo, Suit::Kreuz};
const char* const kSuitNames[] = {"Herz", "Pick", "Karo", "Kreuz"};

// The ink of a suit as its ace shows it: the middle of the large pip, and
// the darkest pixel of the index in the strip a covered card shows.
struct Ink {
    QRgb pip;
    QRgb index;
};
Ink InkOf(Suit suit, const Look& look) {
    const QImage ace = cardgen::DrawFace(suit, 1, 1, look);
    // Inside the outline; the ink's soft edge is lighter than the ink.
    QRgb index = qRgb(255, 255, 255);
    for (int y = 2; y < 16; ++y) {
        for (int x = 2; x < 30; ++x) {
            if (Luminance(ace.pixel(x, y)) < Luminance(index)) index = ace.pixel(x, y);
        }
    }
    return {ace.pixel(36, 50), index};
}

TEST(CardLook, FourColoursKeepEverySuitApartForEveryVision) {
    for (const bool four : {false, true}) {
        Look look;
        look.fourColour = four;
        for (const Vision& v : kVisions) {
            double least = 1e9;
            std::string pair;
            for (int a = 0; a < 4; ++a) {
                for (int b = a + 1; b < 4; ++b) {
                    const QRgb pa = InkOf(kSuits[a], look).pip, pb = InkOf(kSuits[b], look).pip;
                    // Two colours: only red against black, the pairs the deck tells apart.
                    if (pa == pb) continue;
                    const double d = DeltaE(pa, pb, v.m);
                    if (d < least) {
                        least = d;
                        pair = std::string(kSuitNames[a]) + "/" + kSuitNames[b];
                    }
                }
            }
            std::printf("%s, %s: the nearest two suits %s, delta E00 %.1f\n",
                        four ? "four colours" : "two colours", v.name, pair.c_str(), least);
            // Apart at a glance, far beyond a just noticeable difference (about 2).
            if (four) {
                EXPECT_GE(least, 25.0) << v.name << ": " << pair;
            }
        }
    }
    // The faces, the strips and the indices carry the same four colours, each
    // readable on the white face (WCAG 2.1, 1.4.3: 4.5:1).
    Look four;
    four.fourColour = true;
    for (int s = 0; s < 4; ++s) {
        const Ink ink = InkOf(kSuits[s], four);
        std::printf("four colours: %s %.2f:1 on the face\n", kSuitNames[s],
                    Contrast(ink.pip, qRgb(255, 255, 255)));
        EXPECT_GE(Contrast(ink.pip, qRgb(255, 255, 255)), 4.5) << kSuitNames[s];
        EXPECT_EQ(ink.pip & 0xFFFFFFu, cardgen::SuitColour(kSuits[s], four).rgb() & 0xFFFFFFu)
            << kSuitNames[s];
        EXPECT_EQ(ink.index & 0xFFFFFFu, ink.pip & 0xFFFFFFu) << kSuitNames[s] << " index";
    }
}

// The colour of the table round a picture drawn in the look.
QRgb Table(const Look& look) { return cardgen::DrawEmpty(1, look).pixel(36, 48); }

TEST(CardLook, HighContrastEdgesStandOutByThreeToOne) {
    for (const bool high : {false, true}) {
        Look look;
        look.highContrast = high;
        const QRgb table = Table(look);
        const QImage face = cardgen::DrawFace(Suit::Pick, 5, 1, look);
        const QImage back = cardgen::DrawBack(1, look);
        const QImage empty = cardgen::DrawEmpty(1, look);
        const QImage pointer = cardgen::DrawPointer(1, look);
        // The card's edge: its outline against the table, and its face where
        // the outline does not (white meets the table next to it).
        const double faceEdge = std::max(Contrast(face.pixel(0, 48), table),
                                         Contrast(face.pixel(2, 48), table));
        // A back's edge on the table, and one face-down strip on the next:
        // the lightest of its rim's two pixels against the table and the back.
        const QRgb backRim = Luminance(back.pixel(1, 48)) > Luminance(back.pixel(0, 48))
                                 ? back.pixel(1, 48)
                                 : back.pixel(0, 48);
        const double backEdge =
            std::min(std::max(Contrast(backRim, table), Contrast(back.pixel(10, 48), table)),
                     Contrast(backRim, back.pixel(10, 48)));
        const double emptyEdge = Contrast(empty.pixel(1, 48), table);
        // The pointer on a white card and on the table: its darkest opaque
        // pixel (the outline) against white, its fill against the table.
        QRgb outline = qRgb(255, 255, 255);
        for (int y = 0; y < pointer.height(); ++y) {
            for (int x = 0; x < pointer.width(); ++x) {
                const QRgb c = pointer.pixel(x, y);
                if (qAlpha(c) == 255 && Luminance(c) < Luminance(outline)) outline = c;
            }
        }
        const QRgb fill = pointer.pixel(22, 12);
        const double onCard = std::max(Contrast(outline, qRgb(255, 255, 255)),
                                       Contrast(fill, qRgb(255, 255, 255)));
        const double onTable = std::max(Contrast(outline, table), Contrast(fill, table));
        std::printf("%s: card edge %.2f, back edge %.2f, empty place %.2f, pointer on a card "
                    "%.2f, on the table %.2f\n",
                    high ? "high contrast" : "default", faceEdge, backEdge, emptyEdge, onCard,
                    onTable);
        if (!high) continue;
        EXPECT_GE(faceEdge, 3.0);
        EXPECT_GE(backEdge, 3.0);
        EXPECT_GE(emptyEdge, 3.0);
        EXPECT_GE(onCard, 3.0);
        EXPECT_GE(onTable, 3.0);
    }
    // The default look is the files' own: its table is the layout's green.
    EXPECT_EQ(Table(Look{}) & 0xFFFFFFu, qRgb(0, 64, 0) & 0xFFFFFFu);
}

}  // namespace
