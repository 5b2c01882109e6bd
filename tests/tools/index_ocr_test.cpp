// The ranks in the corner of every face are read at a glance: tesseract, in
// English and in German, reads every one of the 52 from the 16 rows that a
// covered card shows, at 1x and at 2x, as it reads a plain bold typeface; and
// the English faces' jacks and queens as J and Q.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString kData = QStringLiteral(DOPPEL_DATA);
const char* const kSuits[] = {"Herz", "Pick", "Karo", "Kreuz"};
const char* const kFiles[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "B", "D", "K"};
const char* const kShown[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "B", "D", "K"};
// The English faces: the files' names as in German, the letters their own.
struct EnglishFace {
    const char* file;
    const char* shown;
};
const EnglishFace kEnglish[] = {{"B", "J"}, {"D", "Q"}};

bool Ink(QRgb c) { return std::min({qRed(c), qGreen(c), qBlue(c)}) < 128; }

// The rank alone, from the strip a covered card shows: what stands left of
// the suit, which is the last shape in the strip's index rows, on white with
// a margin, made large enough for tesseract's liking.
QImage RankOf(const QImage& face, int scale) {
    // Inside the card's rounded corners and its outline.
    const int top = 2 * scale, bottom = 15 * scale;
    std::vector<bool> inked(static_cast<std::size_t>(face.width()), false);
    for (int x = 2 * scale; x < face.width() - 6 * scale; ++x) {
        for (int y = top; y < bottom; ++y) inked[x] = inked[x] || Ink(face.pixel(x, y));
    }
    // The shapes: runs of inked columns, apart by three clean columns (at 1x) or more: the gap before the suit is wider than any inside the rank.
    std::vector<std::pair<int, int>> shapes;
    int clean = 99;
    for (int x = 0; x < face.width(); ++x) {
        if (!inked[x]) {
            ++clean;
            continue;
        }
        if (clean >= 3 * scale || shapes.empty()) {
            shapes.push_back({x, x});
        } else {
            shapes.back().second = x;
        }
        clean = 0;
    }
    if (shapes.size() < 2) return QImage();
    const int left = shapes.front().first, right = shapes[shapes.size() - 2].second;
    const QImage rank = face.copy(left, top - scale, right - left + 1, bottom - top + 2 * scale);
    const int margin = 8 * scale;
    QImage page(rank.width() + 2 * margin, rank.height() + 2 * margin, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int y = 0; y < rank.height(); ++y) {
        for (int x = 0; x < rank.width(); ++x) page.setPixel(x + margin, y + margin, rank.pixel(x, y));
    }
    const int enlarge = 8 / scale;
    return page.scaled(page.size() * enlarge, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// What tesseract reads from each picture, one line of text each; four at a time.
std::vector<std::string> Read(const std::vector<QString>& pngs, const char* language) {
    std::vector<std::string> read(pngs.size(), "(no answer)");
    constexpr std::size_t kAtOnce = 4;
    for (std::size_t first = 0; first < pngs.size(); first += kAtOnce) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (std::size_t i = first; i < std::min(pngs.size(), first + kAtOnce); ++i) {
            running.push_back(std::make_unique<QProcess>());
            // One thread each: tesseract's own threads only contend on a line this short.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
            running.back()->setProcessEnvironment(environment);
            running.back()->start(QStringLiteral("tesseract"),
                                  {pngs[i], QStringLiteral("stdout"), QStringLiteral("--psm"),
                                   QStringLiteral("7"), QStringLiteral("-l"),
                                   QString::fromLatin1(language)});
        }
        for (std::size_t k = 0; k < running.size(); ++k) {
            if (running[k]->waitForFinished(60000)) {
                read[first + k] =
                    QString::fromUtf8(running[k]->readAllStandardOutput()).trimmed().toStdString();
            }
        }
    }
    return read;
}

// The languages tesseract has here, or none where it cannot run.
QString Languages() {
    QProcess list;
    list.start(QStringLiteral("tesseract"), {QStringLiteral("--list-langs")});
    if (!list.waitForFinished(30000) || list.exitCode() != 0) return QString();
    return QString::fromUtf8(list.readAllStandardOutput() + list.readAllStandardError());
}

struct Case {
    int scale;
    const char* language;
};

class IndexOcr : public ::testing::TestWithParam<Case> {};

TEST_P(IndexOcr, ReadsEveryRank) {
    const Case c = GetParam();
    static const QString languages = Languages();
    if (!languages.split(QLatin1Char('\n')).contains(QLatin1String(c.language))) {
        GTEST_SKIP() << "tesseract with its \"" << c.language
                     << "\" data is not installed (Debian tesseract-ocr, tesseract-ocr-"
                     << c.language << ")";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<QString> pngs, names;
    std::vector<std::string> shown;
    const QString size = c.scale == 2 ? QStringLiteral("@2x") : QString();
    auto add = [&](const QString& name, const char* rank) {
        const QImage face = QImage(kData + "/" + name).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(face.isNull()) << name.toStdString();
        const QImage cut = RankOf(face, c.scale);
        ASSERT_FALSE(cut.isNull()) << name.toStdString() << ": no rank left of the suit";
        const QString png = dir.filePath(QString(name).replace('/', '_') + ".png");
        ASSERT_TRUE(cut.save(png));
        pngs.push_back(png);
        names.push_back(name);
        shown.push_back(rank);
    };
    for (int s = 0; s < 4; ++s) {
        for (int r = 0; r < 13; ++r) {
            add(QStringLiteral("%1_%2%3.bmp").arg(QLatin1String(kSuits[s]), QLatin1String(kFiles[r]), size),
                kShown[r]);
        }
        for (const EnglishFace& e : kEnglish) {
            add(QStringLiteral("en/%1_%2%3.bmp").arg(QLatin1String(kSuits[s]), QLatin1String(e.file), size),
                e.shown);
        }
    }
    const std::vector<std::string> read = Read(pngs, c.language);
    int right = 0;
    std::string misread;
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (read[i] == shown[i]) {
            ++right;
        } else {
            misread += " " + names[i].toStdString() + " as \"" + read[i] + "\"";
        }
    }
    EXPECT_EQ(right, static_cast<int>(read.size()))
        << "read right: " << right << " of " << read.size() << "; misread:" << misread;
}

INSTANTIATE_TEST_SUITE_P(Faces, IndexOcr,
                         ::testing::Values(Case{1, "eng"}, Case{1, "deu"}, Case{2, "eng"},
                                           Case{2, "deu"}),
                         [](const auto& info) {
                             return std::to_string(info.param.scale) + "x_" +
                                    info.param.language;
                         });

}  // namespace
