// The corner index of every face, measured on its pixels: the spade and the
// club are two pictures even at 1x, where a covered card shows nothing else
// of its suit; and at every scale the game draws, the index stands apart from
// the card's rim, with white between them, and ends above the rim of the card
// that covers it.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cardart/drawing.h"

namespace {

using cardgen::Look;
using cardgen::Suit;

const QString kData = QStringLiteral(DOPPEL_DATA);

bool Ink(QRgb c) { return std::min({qRed(c), qGreen(c), qBlue(c)}) < 128; }
bool White(QRgb c) { return std::min({qRed(c), qGreen(c), qBlue(c)}) >= 250; }

// The index's own strip: the 16 rows a covered card shows, up to the suit's end.
QImage IndexStrip(const QImage& face, int scale) { return face.copy(0, 0, 36 * scale, 16 * scale); }

TEST(CardIndex, SpadeAndClubAreTwoPicturesAtOneAndTwoTimes) {
    const char* const ranks[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "B", "D", "K"};
    for (int scale = 1; scale <= 2; ++scale) {
        for (const char* rank : ranks) {
            const QString size = scale == 2 ? QStringLiteral("@2x") : QString();
            const QImage spade = IndexStrip(
                QImage(kData + QStringLiteral("/Pick_%1%2.bmp").arg(rank, size)), scale);
            const QImage club = IndexStrip(
                QImage(kData + QStringLiteral("/Kreuz_%1%2.bmp").arg(rank, size)), scale);
            ASSERT_EQ(spade.size(), club.size()) << rank;
            int ink = 0, differ = 0;
            for (int y = 0; y < spade.height(); ++y) {
                for (int x = 0; x < spade.width(); ++x) {
                    const bool a = Ink(spade.pixel(x, y)), b = Ink(club.pixel(x, y));
                    ink += a ? 1 : 0;
                    differ += a != b ? 1 : 0;
                }
            }
            // The rank is the same ink in both: what differs is the suit,
            // at least a fifth of its symbol's ink (some 44 pixels at 1x,
            // 150 at 2x).
            EXPECT_GE(differ, scale == 1 ? 9 : 30)
                << "Pick and Kreuz " << rank << " at " << scale << "x: " << differ << " of "
                << ink << " ink pixels differ";
        }
    }
}

// The pixels joined to the rim: from its left edge through every pixel that
// is not white, in the index's corner of the face.
std::vector<std::vector<bool>> JoinedToRim(const QImage& face, int width, int height) {
    std::vector<std::vector<bool>> joined(height, std::vector<bool>(width, false));
    std::vector<QPoint> todo{QPoint(0, height - 1)};
    joined[height - 1][0] = true;
    while (!todo.empty()) {
        const QPoint at = todo.back();
        todo.pop_back();
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = at + step;
            if (next.x() < 0 || next.y() < 0 || next.x() >= width || next.y() >= height) continue;
            if (joined[next.y()][next.x()] || White(face.pixel(next))) continue;
            joined[next.y()][next.x()] = true;
            todo.push_back(next);
        }
    }
    return joined;
}

TEST(CardIndex, StaysClearOfTheRimAtEveryScale) {
    Look english;
    english.letters = Look::Letters::English;
    for (const double scale : {1.0, 1.5, 2.0, 3.0, 4.0}) {
        for (const Look& look : {Look{}, english}) {
            for (const Suit suit : {Suit::Herz, Suit::Pick, Suit::Karo, Suit::Kreuz}) {
                for (int rank = 1; rank <= 13; ++rank) {
                    const QImage face = cardgen::DrawFace(suit, rank, scale, look);
                    const std::string what = "suit " + std::to_string(static_cast<int>(suit)) +
                                             " rank " + std::to_string(rank) + " at " +
                                             std::to_string(scale) + "x";
                    // The corner down to the rows a covered card shows; the
                    // pictures of the face begin below them.
                    const int width = static_cast<int>(std::lround(40 * scale));
                    const int height = static_cast<int>(std::floor(16 * scale));
                    const auto joined = JoinedToRim(face, width, height);
                    int reached = 0;
                    // The rim with its rounded corner stays within two pixels (at
                    // 1x) of the card's edges; the index begins at three.
                    const double inside = 2.5 * scale;
                    for (int y = 0; y < height; ++y) {
                        for (int x = 0; x < width; ++x) {
                            reached += joined[y][x] && x >= inside && y >= inside ? 1 : 0;
                        }
                    }
                    EXPECT_EQ(reached, 0) << what << ": the index touches the rim";
                    // A clean row above the rim of the card that covers this one.
                    const int clean = static_cast<int>(std::ceil(15 * scale));
                    for (int x = static_cast<int>(inside); x < width; ++x) {
                        EXPECT_TRUE(White(face.pixel(x, clean)))
                            << what << ": ink at " << x << "," << clean;
                    }
                }
            }
        }
    }
}

}  // namespace
