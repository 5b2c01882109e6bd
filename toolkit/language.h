#pragma once
// The language the game speaks. German is the game's own: every text stands
// in the code in German, exactly as the game shows it, and is the key of its
// translations. The German game loads nothing of its own, only Qt's German
// (its context menus, its key names: "Strg++"); another language is the file
// doppelpatience_LANG.qm beside the pictures, compiled at build time from
// translations/doppelpatience_LANG.ts, plus Qt's own for that language.
//
// The texts are marked with Tr and TrN, which Qt's lupdate reads as its own
// translate() (translations/CMakeLists.txt tells it so): a context naming the
// layer, then the German text, a whole sentence with numbered arguments that
// Fill puts in, so that a translation may order the words its own way. Each
// layer keeps its texts in one file of named texts (shell_texts,
// display_texts, toolkit_texts; the best-time layer's best_time_failure).

#include <initializer_list>
#include <string>
#include <vector>

namespace tk {

inline constexpr const char* kGerman = "de";

// The languages a player may choose: German first, then those with a
// translation in the build (CMake's list DOPPEL_LANGUAGES).
std::vector<std::string> Languages();

// Loads the game's texts in `language` ("de", "en") from the program folder;
// callable before the application exists, so that --help speaks it too.
// False (and German) for a language the game has no translation for.
bool LoadLanguage(const std::string& language);
// The language loaded: "de" until another one is.
const std::string& Language();
// Qt's own texts in the loaded language, from the system's translations
// (Debian's qt6-translations-l10n); the application must exist.
void LoadQtTranslations();

// The text in the loaded language; the German one where it has no other.
std::string Tr(const char* context, const char* german);
// A text marked for translation, kept to be said in a language not loaded.
struct TextKey {
    const char* context;
    const char* german;
};
constexpr TextKey Marked(const char* context, const char* german) { return {context, german}; }
// A German text kept as a constant and translated where it is said, by
// Tr(context, constant); marked here so that lupdate finds it.
constexpr const char* TextOf(const char* /*context*/, const char* german) { return german; }
// The text in `language`, whichever is loaded: for the words that tell the
// player, in the language just chosen, that it comes with the next start.
std::string TrIn(TextKey key, const std::string& language);
// A text that counts: %n is the number n, and the translation gives the form
// of each plural the language has. German has two, the singular for one; a
// translator sees the German singular as the text's disambiguation.
std::string TrN(const char* context, const char* germanMany, const char* germanOne, int n);
// %1 to %9 in `text` replaced by args[0] to args[8], all in one pass (an
// argument that holds "%2" stays as it is).
std::string Fill(const std::string& text, std::initializer_list<std::string> args);

}  // namespace tk
