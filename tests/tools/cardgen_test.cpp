// The committed pictures are exactly what cardgen draws, and they are what the
// game needs: every name it loads, at its size, with covered cards that can
// still be told apart by the 16 rows they show.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <set>
#include <string>
#include <vector>

namespace {

const QString kData = QStringLiteral(DOPPEL_DATA);

struct Expected {
    QString stem;
    QString extension;
    int width;  // at 1x; the "@2x" file is twice as wide and high
    int height;
};

std::vector<Expected> ExpectedPictures() {
    std::vector<Expected> all;
    for (const char* suit : {"Herz", "Pick", "Karo", "Kreuz"}) {
        for (const char* rank :
             {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "B", "D", "K"}) {
            all.push_back({QString("%1_%2").arg(suit, rank), ".bmp", 72, 96});
        }
    }
    all.push_back({"Back_ganz", ".bmp", 72, 96});
    all.push_back({"Back_verdeckt", ".bmp", 72, 8});
    all.push_back({"Leer", ".bmp", 72, 96});
    all.push_back({"zeiger", ".bmp", 45, 24});
    all.push_back({"diddle", ".jpg", 228, 242});
    all.push_back({"skull", ".gif", 188, 140});
    all.push_back({"doppelpatience", ".png", 48, 48});
    return all;
}

QString FileName(const Expected& e, int scale) {
    return e.stem + (scale == 2 ? "@2x" : "") + e.extension;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage Load(const QString& name) {
    return QImage(kData + "/" + name).convertToFormat(QImage::Format_RGB32);
}

// The 52 faces in card-code order: Herz, Pick, Karo, Kreuz, ace to king.
std::vector<QImage> Faces() {
    const std::vector<Expected> all = ExpectedPictures();
    std::vector<QImage> faces;
    for (std::size_t i = 0; i < 52; ++i) {
        faces.push_back(Load(FileName(all[i], 1)));
    }
    return faces;
}

TEST(Cardgen, RedrawsDataByteForByte) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess cardgen;
    cardgen.start(QStringLiteral(CARDGEN_EXE), {out.path()});
    ASSERT_TRUE(cardgen.waitForFinished(120000));
    ASSERT_EQ(cardgen.exitCode(), 0) << cardgen.readAllStandardError().toStdString();

    std::set<QString> drawn;
    for (const QString& name : QDir(out.path()).entryList(QDir::Files)) {
        drawn.insert(name);
    }
    for (const Expected& e : ExpectedPictures()) {
        for (int scale = 1; scale <= 2; ++scale) {
            const QString name = FileName(e, scale);
            EXPECT_TRUE(drawn.erase(name) == 1) << name.toStdString() << " was not drawn";
            const QByteArray committed = ReadAll(kData + "/" + name);
            EXPECT_FALSE(committed.isEmpty()) << name.toStdString() << " is missing in data/";
            EXPECT_TRUE(committed == ReadAll(out.path() + "/" + name))
                << name.toStdString() << " differs from what cardgen draws now";
        }
    }
    for (const QString& extra : drawn) {
        ADD_FAILURE() << "cardgen drew " << extra.toStdString() << ", which the game does not load";
    }
}

TEST(Cardgen, EveryPictureHasItsSizeAtOneAndTwoTimes) {
    for (const Expected& e : ExpectedPictures()) {
        for (int scale = 1; scale <= 2; ++scale) {
            const QString name = FileName(e, scale);
            const QImage image(kData + "/" + name);
            ASSERT_FALSE(image.isNull()) << name.toStdString() << " does not load";
            EXPECT_EQ(image.width(), e.width * scale) << name.toStdString();
            EXPECT_EQ(image.height(), e.height * scale) << name.toStdString();
            if (e.extension == ".bmp") {
                const QByteArray bmp = ReadAll(kData + "/" + name);
                ASSERT_GT(bmp.size(), 30);
                EXPECT_EQ(bmp.mid(0, 2), QByteArray("BM")) << name.toStdString();
                EXPECT_EQ(static_cast<int>(bmp[28]), 24) << name.toStdString() << " bits per pixel";
            }
        }
    }
}

TEST(Cardgen, CoveredCardsAreToldApartByTheirTopSixteenRows) {
    const std::vector<QImage> faces = Faces();
    ASSERT_EQ(faces.size(), 52u);
    for (std::size_t a = 0; a < faces.size(); ++a) {
        for (std::size_t b = a + 1; b < faces.size(); ++b) {
            EXPECT_NE(faces[a], faces[b]) << "faces " << a << " and " << b;
            EXPECT_NE(faces[a].copy(0, 0, 72, 16), faces[b].copy(0, 0, 72, 16))
                << "strips " << a << " and " << b;
        }
    }
}

// The strip of a covered card shows its colour: red for Herz and Karo, none
// for Pick and Kreuz.
TEST(Cardgen, StripsShowTheSuitColour) {
    const std::vector<QImage> faces = Faces();
    ASSERT_EQ(faces.size(), 52u);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const QImage strip = faces[i].copy(0, 0, 72, 16);
        int red = 0;
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x) {
                const QRgb c = strip.pixel(x, y);
                red += (qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80) ? 1 : 0;
            }
        }
        const bool redSuit = (i / 13 == 0) || (i / 13 == 2);
        if (redSuit) {
            EXPECT_GT(red, 20) << "card " << i + 1 << " should show red in its strip";
        } else {
            EXPECT_EQ(red, 0) << "card " << i + 1 << " should show no red in its strip";
        }
    }
}

TEST(Cardgen, PicturesFitTheTable) {
    const QRgb green = qRgb(0, 64, 0);
    // A stack of face-down strips is the top edge of the whole back.
    for (int scale = 1; scale <= 2; ++scale) {
        const QString suffix = scale == 2 ? "@2x" : "";
        const QImage back = Load("Back_ganz" + suffix + ".bmp");
        EXPECT_EQ(Load("Back_verdeckt" + suffix + ".bmp"), back.copy(0, 0, 72 * scale, 8 * scale));
    }
    struct Corner {
        const char* name;
        int x;
        int y;
    };
    // Rounded card corners, the pointer and the empty place stand on the table's green.
    const Corner corners[] = {{"Herz_1.bmp", 0, 0},     {"Kreuz_K.bmp", 71, 95},
                              {"Back_ganz.bmp", 0, 95}, {"Leer.bmp", 36, 48},
                              {"zeiger.bmp", 0, 0},     {"zeiger.bmp", 44, 23},
                              {"Leer@2x.bmp", 72, 96}};
    for (const Corner& c : corners) {
        EXPECT_EQ(Load(c.name).pixel(c.x, c.y), green) << c.name << " at " << c.x << "," << c.y;
    }
    // The face itself is white just inside its border.
    EXPECT_EQ(Load("Pick_5.bmp").pixel(36, 14), qRgb(255, 255, 255));
}

}  // namespace
