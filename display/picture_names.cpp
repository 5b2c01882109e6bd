/*
 * Builds a card picture's name from a suit word and a rank word, and its full path from that name.
 */
#include "picture_names.h"

#include "rules/card.h"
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

std::string CardImageFile(int code) {
    const std::string name = CardImageName(code);
    // An invalid code must stop here, or the folder would be joined to an empty name.
    return name.empty() ? std::string() : tk::DataFile(name);
}

}  // namespace display
