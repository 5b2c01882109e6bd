// The game in its other languages: every German text of the code has its
// translation in each language's file, with the same arguments, and the
// compiled file makes the game speak that language while German stays the
// code's own, byte for byte.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <set>

#include "display/place_texts.h"
#include "display/result_texts.h"
#include "display/table_display.h"
#include "rules/table_state.h"
#include "toolkit/language.h"
#include "toolkit/toolkit.h"

namespace {

struct Message {
    QString context;
    QString source;
    bool numerus = false;
    bool finished = true;
    QStringList forms;  // one, or one per plural form
};

std::vector<Message> ReadTs(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    QString context;
    Message m;
    while (!xml.atEnd()) {
        xml.readNext();
        // A numerus message is whole at the end of its translation.
        if (xml.isEndElement() && xml.name() == u"translation" && m.numerus) messages.push_back(m);
        if (!xml.isStartElement()) continue;
        const auto name = xml.name();
        if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            m = Message{
                context, {}, xml.attributes().value(QStringLiteral("numerus")) == u"yes", true, {}};
        } else if (name == u"source") {
            m.source = xml.readElementText();
        } else if (name == u"translation") {
            const auto type = xml.attributes().value(QStringLiteral("type"));
            m.finished = type.isEmpty();
            if (!m.numerus) {
                m.forms = {xml.readElementText()};
                messages.push_back(m);
            }
        } else if (name == u"numerusform") {
            m.forms.push_back(xml.readElementText());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

std::set<QString> Arguments(const QString& text) {
    std::set<QString> found;
    static const QRegularExpression argument(QStringLiteral("%[1-9n]"));
    for (auto it = argument.globalMatch(text); it.hasNext();) found.insert(it.next().captured());
    return found;
}

QString Name(const Message& m) { return m.context + QStringLiteral(" / ") + m.source; }

// The .ts file brought up to date with the code, as update_translations does,
// in a copy: a German text added to the code without its translation comes in
// unfinished.
std::vector<Message> UpToDate(const QString& language, QTemporaryDir& dir) {
    const QString ts =
        QStringLiteral(DOPPEL_SOURCE_DIR "/translations/doppelpatience_%1.ts").arg(language);
    const QString copy = dir.filePath(QFileInfo(ts).fileName());
    EXPECT_TRUE(QFile::copy(ts, copy));
    QFile(copy).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QProcess lupdate;
    QStringList args{QStringLiteral("-silent"), QStringLiteral("-locations"),
                     QStringLiteral("none"), QStringLiteral("-tr-function-alias"),
                     QStringLiteral(DOPPEL_LUPDATE_ALIASES)};
    for (const char* layer : {"besttimes", "toolkit", "display", "shell"}) {
        args << QStringLiteral(DOPPEL_SOURCE_DIR "/") + QString::fromLatin1(layer);
    }
    args << QStringLiteral("-ts") << copy;
    lupdate.start(QStringLiteral(DOPPEL_LUPDATE), args);
    EXPECT_TRUE(lupdate.waitForFinished(120000));
    EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    return ReadTs(copy);
}

TEST(Translations, EveryGermanTextHasItsTranslationWithTheSameArguments) {
    for (const std::string& language : tk::Languages()) {
        if (language == tk::kGerman) continue;
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::vector<Message> messages = UpToDate(QString::fromStdString(language), dir);
        // The layers' texts: the window's, the places', the boxes', the file's.
        EXPECT_GT(messages.size(), 90u) << language;
        for (const Message& m : messages) {
            SCOPED_TRACE(language + ": " + Name(m).toStdString());
            EXPECT_TRUE(m.finished) << "untranslated, or gone from the code";
            // English has two plural forms, as German.
            ASSERT_EQ(m.forms.size(), m.numerus ? 2u : 1u);
            for (const QString& form : m.forms) {
                EXPECT_FALSE(form.isEmpty());
                std::set<QString> want = Arguments(m.source);
                std::set<QString> got = Arguments(form);
                EXPECT_EQ(got, want) << "translation: " << form.toStdString();
            }
        }
    }
}

// A table after a deal and a few steps, in words the game speaks.
rules::TableState SomeTable() {
    rules::TableState t{};
    t.DrawCount = 3;
    t.DeckCount = 1;
    t.WasteCount = 2;
    t.WastePile(1) = 5;
    t.WastePile(2) = 25;  // Pik Dame
    return t;
}

TEST(Translations, TheEnglishGameSpeaksEnglishAndTheGermanOneItsOwnWords) {
    tk::testing::SetAppPath(std::string(DOPPEL_PROGRAM_DIR));
    struct Case {
        const char* language;
        std::string card, column, round, stock, waste;
    };
    const Case cases[] = {
        {"de", "Pik Dame", "Reihe 4", "1.Runde: 3 Karten heben",
         "1 Karte, 1.Runde: 3 Karten heben, l\xC3\xA4sst sich noch zweimal umdrehen",
         "Pik Dame, darunter 1 Karte"},
        {"en", "Queen of Spades", "Column 4", "Round 1: turn 3 cards",
         "1 card, Round 1: turn 3 cards, can be turned over twice more",
         "Queen of Spades, 1 card under it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(tk::LoadLanguage(c.language));
        EXPECT_EQ(tk::Language(), c.language);
        const rules::TableState t = SomeTable();
        EXPECT_EQ(display::CardName(25), c.card);
        EXPECT_EQ(display::ColumnName(4), c.column);
        EXPECT_EQ(display::RoundText(3), c.round);
        EXPECT_EQ(display::StockText(t), c.stock);
        EXPECT_EQ(display::WasteText(t), c.waste);
    }
    // The last round turns one card: the singular in both.
    ASSERT_TRUE(tk::LoadLanguage("en"));
    EXPECT_EQ(display::RoundText(1), "Round 3: turn 1 card");
    ASSERT_TRUE(tk::LoadLanguage("de"));
    EXPECT_EQ(display::RoundText(1), "3.Runde: 1 Karte heben");
    // A language without a file leaves the game German.
    EXPECT_FALSE(tk::LoadLanguage("fr"));
    EXPECT_EQ(tk::Language(), tk::kGerman);
    EXPECT_EQ(display::CardName(25), "Pik Dame");
    tk::testing::SetAppPath(std::nullopt);
}

// Qt's own words follow the game's language: the key names the context menu
// shows beside its entries, from the system's translations of Qt.
TEST(Translations, QtsOwnTextsFollowTheGamesLanguage) {
    const QString german = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm";
    if (!QFile::exists(german))
        GTEST_SKIP() << "no Qt translations here (qt6-translations-l10n): " << german.toStdString();
    int argc = 1;
    char name[] = "translations_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    tk::testing::SetAppPath(std::string(DOPPEL_PROGRAM_DIR));
    const QKeySequence bigger(QStringLiteral("Ctrl++"));
    ASSERT_TRUE(tk::LoadLanguage("de"));
    tk::LoadQtTranslations();
    EXPECT_EQ(bigger.toString(QKeySequence::NativeText), QStringLiteral("Strg++"));
    ASSERT_TRUE(tk::LoadLanguage("en"));
    tk::LoadQtTranslations();
    EXPECT_EQ(bigger.toString(QKeySequence::NativeText), QStringLiteral("Ctrl++"));
    tk::LoadLanguage("de");
    tk::LoadQtTranslations();
    tk::testing::SetAppPath(std::nullopt);
}

TEST(Translations, ArgumentsGoInOncePerPlaceInAnyOrder) {
    EXPECT_EQ(tk::Fill("%2 of %1", {"Hearts", "7"}), "7 of Hearts");
    // An argument that holds a marker stays as it is.
    EXPECT_EQ(tk::Fill("%1 auf %2", {"%2", "x"}), "%2 auf x");
    // A marker without its argument and a lone percent sign stay.
    EXPECT_EQ(tk::Fill("%1 [%3] 100%", {"a"}), "a [%3] 100%");
}

}  // namespace
