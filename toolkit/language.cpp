// The game's texts in the chosen language, and Qt's own.

#include "language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

#include "toolkit.h"

#ifndef DOPPEL_LANGUAGES
#error "DOPPEL_LANGUAGES lists the languages the build translates the game into"
#endif

namespace tk {

namespace {

// What is loaded now, shared by the functions below. game is null exactly while language is
// German; qt follows only when LoadQtTranslations is called, so it can lag behind a new language.
struct Loaded {
    std::string language = kGerman;
    // The game's own texts; none for German, whose texts are the code's.
    std::unique_ptr<QTranslator> game;
    std::unique_ptr<QTranslator> qt;
};

// Built at the first call, so it is ready even before the application exists.
Loaded& Current() {
    static Loaded loaded;
    return loaded;
}

// Only 1 takes the singular; 0 takes the plural, as 3 does.
std::string GermanCount(const char* many, const char* one, int n) {
    return QString::fromUtf8(n == 1 ? one : many)
        .replace(QLatin1String("%n"), QString::number(n))
        .toStdString();
}

}  // namespace

std::vector<std::string> Languages() {
    std::vector<std::string> languages{kGerman};
    // "en,fr" gives de, en, fr; an empty list leaves German alone.
    for (const QString& l : QStringLiteral(DOPPEL_LANGUAGES).split(u',', Qt::SkipEmptyParts)) {
        languages.push_back(l.toStdString());
    }
    return languages;
}

bool LoadLanguage(const std::string& language) {
    Loaded& now = Current();
    // German is restored first, so every failure below leaves language and game matching, not the
    // previous language.
    now.game.reset();
    now.language = kGerman;
    if (language == kGerman) return true;
    bool offered = false;
    for (const std::string& l : Languages()) offered = offered || l == language;
    if (!offered) return false;
    auto game = std::make_unique<QTranslator>();
    const QString file =
        QStringLiteral("doppelpatience_%1.qm").arg(QString::fromStdString(language));
    // Loaded into a local translator, so a missing file leaves game null.
    if (!game->load(file, QString::fromStdString(DataPath()))) return false;
    now.game = std::move(game);
    now.language = language;
    return true;
}

const std::string& Language() { return Current().language; }

void LoadQtTranslations() {
    Loaded& now = Current();
    // Taken off before it is deleted, so a second call replaces the old texts instead of stacking
    // on them.
    if (now.qt) QCoreApplication::removeTranslator(now.qt.get());
    now.qt.reset();
    // Qt's texts are English: only another language has a file of them.
    if (now.language == "en") return;
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + QString::fromStdString(now.language),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        now.qt = std::move(qt);
    }
}

// Asks the translator directly; it is never installed in the application, so this works before
// there is one.
std::string Tr(const char* context, const char* german) {
    const Loaded& now = Current();
    if (now.game) {
        const QString text = now.game->translate(context, german);
        if (!text.isEmpty()) return text.toStdString();
    }
    return german;
}

std::string TrIn(TextKey key, const std::string& language) {
    const char* context = key.context;
    const char* german = key.german;
    if (language == Language()) return Tr(context, german);
    // Read from the file at each call and dropped on return; the loaded language stays as it is.
    QTranslator other;
    const QString file =
        QStringLiteral("doppelpatience_%1.qm").arg(QString::fromStdString(language));
    if (language == kGerman || !other.load(file, QString::fromStdString(DataPath()))) return german;
    const QString text = other.translate(context, german);
    return text.isEmpty() ? std::string(german) : text.toStdString();
}

std::string TrN(const char* context, const char* germanMany, const char* germanOne, int n) {
    const Loaded& now = Current();
    if (now.game) {
        QString text = now.game->translate(context, germanMany, germanOne, n);
        // QTranslator picks the plural form but leaves %n standing, so the number is put in here.
        if (!text.isEmpty())
            return text.replace(QLatin1String("%n"), QString::number(n)).toStdString();
    }
    return GermanCount(germanMany, germanOne, n);
}

std::string Fill(const std::string& text, std::initializer_list<std::string> args) {
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // For a next character below '1' this wraps to a huge value, which the tests below turn
        // away. With two arguments "%2, %1" swaps them, "%3" stays as written, and "%12" is the
        // first argument followed by a 2.
        const std::size_t k = static_cast<std::size_t>(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && k < args.size()) {
            filled += *(args.begin() + k);
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

}  // namespace tk
