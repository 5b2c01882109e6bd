// The list table and the override table as the reader meets their words:
// each list's levels with their number format, start and label.
#include <algorithm>

#include "richtext/codepages.h"
#include "richtext/reader.h"

namespace rtf {

// Sorts the words by destination: in the override table they fill the newest override, elsewhere
// they build lists and the pending level, which FinishLevel stores.
void Reader::ListWord(std::string_view w, bool hasParam, int param) {
    if (cur_.dest == Dest::LevelText) {
        return;  // its template id
    }
    std::vector<List>& lists = lists_.lists;
    std::vector<ListOverride>& overrides = lists_.overrides;
    if (cur_.dest == Dest::OverrideTable) {
        if (w == "listoverride") {
            overrides.emplace_back();
            // \lfolevel carries no level number, so levels are counted as they come: the first
            // makes this 0. Starts beyond the last level are dropped.
            overrideLevel_ = -1;
        } else if (overrides.empty()) {
            return;
        } else if (w == "listid") {
            overrides.back().listId = param;
        } else if (w == "ls") {
            overrides.back().number = param;
        } else if (w == "lfolevel") {
            ++overrideLevel_;
        } else if (w == "levelstartat" && overrideLevel_ >= 0 && overrideLevel_ < kListLevels) {
            overrides.back().startAt[overrideLevel_] = param;
        }
        return;
    }
    if (w == "list") {
        lists.emplace_back();
    } else if (w == "listlevel") {
        cur_.dest = Dest::ListLevel;
        // Everything about the level is reset, so that a level lacking a word does not inherit it
        // from the one before.
        pendingLevel_ = ListLevel{};
        levelText_.clear();
        levelFont_ = -1;
    } else if (w == "leveltext") {
        cur_.dest = Dest::LevelText;
        levelText_.clear();
    } else if (w == "levelnumbers" || w == "listname" || w == "liststylename") {
        cur_.dest = Dest::Skip;
    } else if (cur_.dest == Dest::ListLevel) {
        if (w == "levelnfc" || w == "levelnfcn") {
            pendingLevel_.format = param;
        } else if (w == "levelstartat") {
            // The upper bound leaves room to count on without overflowing an int; Next stops
            // counting at the same value.
            pendingLevel_.startAt = std::clamp(param, 0, 1 << 30);
        } else if (w == "levelfollow") {
            pendingLevel_.follow = param;
        } else if (w == "levelnorestart") {
            pendingLevel_.noRestart = !hasParam || param != 0;
        } else if (w == "levellegal") {
            pendingLevel_.legal = !hasParam || param != 0;
        } else if (w == "f") {
            // Remembered apart, because the label's bytes are decoded only when the level is
            // finished and its font may be named after its text.
            levelFont_ = param;
        }
    } else if (w == "listid" && !lists.empty()) {
        // The id goes to the newest list, whose levels may already be stored by then.
        lists.back().id = param;
    }
}

// The label of a level: its first byte tells how many characters follow,
// the values 0 to 8 among them stand for the numbers of those levels.
void Reader::FinishLevel() {
    ListLevel level = std::move(pendingLevel_);
    pendingLevel_ = ListLevel{};
    if (!levelText_.empty()) {
        const Font* font = FontAt(levelFont_);
        std::size_t i = 0;
        std::size_t count = levelText_.size();
        // The first byte is a length only if it was written as an escape. Escaped 2, escaped 0 and
        // a plain full stop give a count of 2 and the text {0, '.'}, which Next shows as "1." for
        // a first decimal item. Without a length the whole text is taken.
        if (levelText_[0] >= kEscapedByte && levelText_[0] < kPlainByte) {
            count = levelText_[0] - kEscapedByte;
            i = 1;
        }
        level.hasText = true;
        for (; i < levelText_.size() && level.text.size() < count; ++i) {
            const char32_t c = levelText_[i];
            if (c == kPlainByte + ';') {
                // A plain semicolon closes the label text; an escaped one is part of it.
                break;
            }
            if (c >= kEscapedByte && c < kEscapedByte + char32_t(kListLevels)) {
                // Stored as the bare value 0 to 8, which Next recognises as a level's number
                // rather than a character.
                level.text += c - kEscapedByte;
            } else if (c >= kEscapedByte) {
                const auto byte = static_cast<unsigned char>(c & 0xFF);
                if (char32_t cp = DecodeByte(byte, font)) {
                    level.text += cp;
                }
            } else if (c >= 0xF020 && c <= 0xF0FF) {
                const auto byte = static_cast<unsigned char>(c - 0xF000);
                const char32_t cp = font && font->symbol ? SymbolChar(byte, font->wingdings)
                                                         : PrivateUseSymbol(byte);
                // A private-use character with no known picture is kept as it is.
                level.text += cp != 0 ? cp : c;
            } else {
                level.text += c;
            }
        }
    }
    levelText_.clear();
    // A level met before any list gets a list to live in, since back() needs one.
    if (lists_.lists.empty()) {
        lists_.lists.emplace_back();
    }
    std::vector<ListLevel>& levels = lists_.lists.back().levels;
    // Levels past the limit are dropped, so a list has no more than Next has counters for.
    if (levels.size() < std::size_t(kListLevels)) {
        levels.push_back(std::move(level));
    }
}

}  // namespace rtf
