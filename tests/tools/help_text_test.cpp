// Help.rtf is written by hand: these checks keep it a file that rich-text
// readers open (plain 7-bit text, umlauts as \'xx escapes, balanced groups)
// and keep it talking about the game's own buttons and keys.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <tuple>

namespace {

QByteArray HelpFile(const char* name = "Help.rtf") {
    QFile file(QStringLiteral(DOPPEL_DATA "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text with every \'xx escape turned into its Windows-1252 character
// (the help uses only those that Latin-1 shares with it, and the quotes).
QString Unescaped(const QByteArray& rtf) {
    QString text;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\' && i + 3 < rtf.size() && rtf[i + 1] == '\'') {
            const int code = rtf.mid(i + 2, 2).toInt(nullptr, 16);
            text += code == 0x84   ? QChar(0x201e)
                    : code == 0x93 ? QChar(0x201c)
                    : code == 0x94 ? QChar(0x201d)
                                   : QChar(code);
            i += 3;
        } else {
            text += QChar::fromLatin1(rtf[i]);
        }
    }
    return text;
}

TEST(HelpText, IsPlainRtfInTheWesternCodePage) {
    // The German help and the English one beside it.
    for (const char* name : {"Help.rtf", "Help_en.rtf"}) {
        SCOPED_TRACE(name);
        const QByteArray rtf = HelpFile(name);
        ASSERT_FALSE(rtf.isEmpty());
        EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
        EXPECT_TRUE(rtf.contains("{\\fonttbl"));
        int depth = 0;
        for (qsizetype i = 0; i < rtf.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(rtf[i]);
            ASSERT_LT(c, 0x80) << "byte " << i << " is not 7-bit: write it as \\'xx";
            if (c == '\\') {
                ++i;  // an escaped brace or backslash does not open or close a group
            } else if (c == '{') {
                ++depth;
            } else if (c == '}') {
                --depth;
                // The outermost group holds the whole document and closes last.
                ASSERT_TRUE(depth > 0 || rtf.mid(i + 1).trimmed().isEmpty())
                    << "the document's group closes early, at byte " << i;
            }
        }
        EXPECT_EQ(depth, 0);
        EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    }
}

TEST(HelpText, ExplainsTheButtonsAndTheRules) {
    const QString text = Unescaped(HelpFile());
    const char* phrases[] = {"\xe2\x80\x9eneues Spiel\xe2\x80\x9c",
                             "Bestzeiten",
                             "Hilfe",
                             "Beenden",
                             "49 Karten",
                             "1. Runde: je 3 Karten",
                             "2. Runde: je 2 Karten",
                             "3. Runde: je 1 Karte",
                             "Doppelklick",
                             "30 schnellsten",
                             "K\xc3\xb6nig",
                             "Statistik",
                             "Mit der Tastatur spielen",
                             "Pfeiltasten",
                             "F2",
                             "F1",
                             "Mit einem Bildschirmleser spielen",
                             "Orca"};
    for (const char* phrase : phrases) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;
    }
}

// Both helps begin with the same short list of the keys, each key in bold,
// as the first section under the title; the titles are the outline's
// headings, so that a reader's heading keys find them.
TEST(HelpText, BothBeginWithTheSameKeySummary) {
    const char* keys[] = {"K", "D", "S", "O", "W", "T", "H", "F1", "F2", "Esc", "1", "0"};
    for (const auto& [name, title, bareKeys] :
         {std::tuple{"Help.rtf", "Die Tasten in K\\'fcrze", "Alt+Ziffer"},
          std::tuple{"Help_en.rtf", "The keys in brief", "Alt+digit"}}) {
        SCOPED_TRACE(name);
        const QByteArray rtf = HelpFile(name);
        const QByteArray heading = QByteArray("\\outlinelevel1\\b\\fs26 ") + title + "\\b0";
        const qsizetype start = rtf.indexOf(heading);
        ASSERT_GE(start, 0) << "the summary is a heading";
        EXPECT_EQ(rtf.indexOf("\\outlinelevel1"), start) << "it is the first section";
        EXPECT_LT(rtf.indexOf("\\outlinelevel0"), start) << "the title above it is the top heading";
        const QByteArray summary = rtf.mid(start, rtf.indexOf("\\outlinelevel1", start + 1) - start);
        for (const char* key : keys)
            EXPECT_TRUE(summary.contains(QByteArray("\\b ") + key + "\\b0")) << key;
        EXPECT_TRUE(summary.contains(QByteArray("\\b ") + bareKeys + "\\b0"));
        EXPECT_LE(summary.count("\\bullet"), 10) << "short: a few lines";
    }
}

// The English help names the buttons, the places and the menu entries with
// the words the English game shows.
TEST(HelpText, TheEnglishOneUsesTheEnglishGamesWords) {
    const QString text = Unescaped(HelpFile("Help_en.rtf"));
    const char* phrases[] = {"\xe2\x80\x9cNew game\xe2\x80\x9d",
                             "Best times",
                             "Help",
                             "Quit",
                             "49 cards",
                             "Round 1: 3 cards",
                             "Round 3: 1 card",
                             "double-click",
                             "Column 1",
                             "Foundation 1",
                             "stock",
                             "waste",
                             "the king",
                             "Queen of Spades",
                             "Playing with the keyboard",
                             "Playing with a screen reader",
                             "Orca",
                             "Larger",
                             "Four-colour pack",
                             "High contrast",
                             "Language: Deutsch",
                             "--language en"};
    for (const char* phrase : phrases) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;
    }
    // Written for English: no German word of the table left in it.
    for (const char* german : {"Reihe", "Ablagestapel", "neues Spiel", "Runde"}) {
        EXPECT_FALSE(text.contains(QString::fromUtf8(german))) << german;
    }
}

}  // namespace
