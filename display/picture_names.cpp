#include "picture_names.h"

#include <filesystem>
#include <map>

#include "rules/card.h"
#include "toolkit/language.h"
#include "toolkit/toolkit.h"

namespace display {

std::string CardImageName(int code) {
    if (!rules::IsCard(code)) return {};
    static const char* const kSuitWords[] = {"Herz", "Pick", "Karo", "Kreuz"};
    static const char* const kRankWords[] = {"1", "2", "3",  "4", "5", "6", "7",
                                             "8", "9", "10", "B", "D", "K"};
    return std::string("\\") + kSuitWords[rules::SuitBlock(code)] + "_" +
           kRankWords[rules::Rank(code) - 1] + ".bmp";
}

namespace {

// Whether the pictures have a folder of faces for the language ("\en"),
// looked at once for each folder: one is missing in a build or an
// installation without that language's faces.
bool HasOwnFaces(const std::string& language) {
    static std::map<std::string, bool> known;
    const std::string probe = tk::DataFile("\\" + language + "\\Herz_B.bmp");
    auto it = known.find(probe);
    if (it == known.end()) {
        std::error_code error;
        it = known.emplace(probe, std::filesystem::exists(probe, error)).first;
    }
    return it->second;
}

}  // namespace

std::string CardImageFile(int code) {
    const std::string name = CardImageName(code);
    if (name.empty()) return {};
    // The jack and the queen print the language's letters (J and Q in
    // English, B and D in German); the ace and the king print A and K in
    // both. Their faces for a language other than German lie in its folder,
    // under the same names. German looks at no folder.
    const int rank = rules::Rank(code);
    const std::string& language = tk::Language();
    if ((rank == 11 || rank == 12) && language != tk::kGerman && HasOwnFaces(language)) {
        return tk::DataFile("\\" + language + name);
    }
    return tk::DataFile(name);
}

}  // namespace display
