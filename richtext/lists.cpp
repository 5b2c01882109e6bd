/*
 * Works out the labels of list paragraphs. ListNumbering::Next goes from the paragraph's override
 * number to its list, moves that list's counter on and fills the level's label text, with
 * FormatListNumber writing each number. Counters belong to the list, so overrides that name the
 * same list count on together, while an override's own start value is used once for each level.
 * Index runs before every lookup and takes in lists and overrides added since the last call.
 */
#include "richtext/lists.h"

#include <algorithm>

namespace rtf {
namespace {

std::u32string Ascii(const std::string& s) { return std::u32string(s.begin(), s.end()); }

// Takes the largest value that still fits, again and again: 1994 gives m, cm, xc, iv. The pairs
// such as cm stand in the table so that no digit comes four times; zero would give an empty text.
std::u32string Roman(int n, bool upper) {
    static const struct {
        int value;
        const char* digits;
    } kDigits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                   {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                   {5, "v"},    {4, "iv"},   {1, "i"}};
    std::string out;
    for (const auto& d : kDigits) {
        while (n >= d.value) {
            out += d.digits;
            n -= d.value;
        }
    }
    if (upper) {
        for (char& c : out) c = char(c - 'a' + 'A');
    }
    return Ascii(out);
}

// a..z, then aa..zz, as word processors letter their lists.
std::u32string Letters(int n, bool upper) {
    // Needs n of at least 1. 28 gives letter 27 % 26 = 1, a b, written 27 / 26 + 1 = 2 times:
    // "bb".
    const char32_t letter = char32_t((upper ? 'A' : 'a') + (n - 1) % 26);
    return std::u32string(std::size_t((n - 1) / 26 + 1), letter);
}

}  // namespace

// A number that its format cannot show, such as a Roman 0 or 4000, falls through to plain digits.
std::u32string FormatListNumber(int n, int format) {
    switch (format) {
        case 1:
        case 2:
            if (n > 0 && n < 4000) return Roman(n, format == 1);
            break;
        case 3:
        case 4:
            // Beyond a few hundred letters a number says more than a row of them.
            if (n > 0 && n <= 26 * 20) return Letters(n, format == 3);
            break;
        case 22:
            if (n >= 0 && n < 10) return U"0" + Ascii(std::to_string(n));
            break;
        case 23:
        case 255:
            return {};
        default:
            break;
    }
    return Ascii(std::to_string(n));
}

// The first list and override of each number count, as in the word processors.
void ListNumbering::Index() {
    // Goes on where the last call stopped, so entries may be appended later, but an id changed
    // after it was indexed is not noticed.
    for (; listsIndexed_ < lists.size(); ++listsIndexed_) {
        listAt_.emplace(lists[listsIndexed_].id, listsIndexed_);
    }
    for (; overridesIndexed_ < overrides.size(); ++overridesIndexed_) {
        overrideAt_.emplace(overrides[overridesIndexed_].number, overridesIndexed_);
    }
}

std::u32string ListNumbering::Next(int ls, int level) {
    Index();
    const auto oi = overrideAt_.find(ls);
    // An unknown override or list gives an empty label and moves no counter.
    if (oi == overrideAt_.end()) return {};
    const ListOverride* o = &overrides[oi->second];
    const auto li = listAt_.find(o->listId);
    if (li == listAt_.end()) return {};
    const List* list = &lists[li->second];
    level = std::clamp(level, 0, kListLevels - 1);
    auto levelOf = [&](int k) {
        static const ListLevel kPlain;
        if (list->levels.empty()) return kPlain;
        // A list with fewer levels lends its last one to all deeper levels.
        return list->levels[std::size_t(std::min<int>(k, int(list->levels.size()) - 1))];
    };
    const ListLevel here = levelOf(level);

    Counters& c = counters_[list->id];
    std::array<bool, kListLevels>& taken = overridden_[ls];
    // With a start of 5 the first paragraph of this override gets 5 and the next 6; taken keeps
    // the start from being applied again.
    if (auto s = o->startAt.find(level); s != o->startAt.end() && !taken[level]) {
        taken[level] = true;
        c.value[level] = s->second;
    } else if (!c.started[level]) {
        c.value[level] = here.startAt;
    } else if (c.value[level] < 1 << 30) {
        ++c.value[level];
    }
    c.started[level] = true;
    // Going on at one level starts the levels below it again.
    for (int k = level + 1; k < kListLevels; ++k) {
        if (!levelOf(k).noRestart) c.started[k] = false;
    }

    std::u32string label;
    if (!here.hasText) {
        label =
            here.format == 23 ? U"\u2022" : FormatListNumber(c.value[level], here.format) + U".";
    } else {
        for (char32_t ch : here.text) {
            if (ch >= char32_t(kListLevels)) {
                label += ch;
                continue;
            }
            const int k = int(ch);
            // A higher level without a paragraph yet shows its start value, but is not marked as
            // started. With legal set, the other levels are written in digits: II and 3 give
            // "2.3", not "II.3".
            const int n = c.started[k] ? c.value[k] : levelOf(k).startAt;
            label += FormatListNumber(n, here.legal && k != level ? 0 : levelOf(k).format);
        }
    }
    if (here.follow == 0) {
        label += U'\t';
    } else if (here.follow == 1) {
        label += U' ';
    }
    return label;
}

}  // namespace rtf
