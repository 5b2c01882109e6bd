#pragma once
// Numbered and bulleted lists as a word processor keeps them: the list table
// says how each level of a list is numbered, the override table which list a
// paragraph's \lsN means, and the numbering counts the paragraphs of each
// list as they come.

#include <array>
#include <map>
#include <string>
#include <vector>

namespace rtf {

constexpr int kListLevels = 9;

struct ListLevel {
    // \levelnfc: 0 decimal, 1 upper and 2 lower roman, 3 upper and 4 lower
    // letter, 22 decimal with a leading zero, 23 bullet, 255 no number.
    int format = 0;
    int startAt = 1;
    // What follows the label: 0 a tab, 1 a blank, 2 nothing.
    int follow = 0;
    // The level keeps counting when a higher level goes on.
    bool noRestart = false;
    // Every level's number is shown in decimal within this level's label.
    bool legal = false;
    // The label: characters, and the levels 0 to 8 whose numbers stand in it
    // (as the values 0 to 8). Unset: the number and a full stop, or a bullet.
    bool hasText = false;
    std::u32string text;
};

struct List {
    int id = 0;
    std::vector<ListLevel> levels;
};

struct ListOverride {
    int number = 0;  // the \lsN of the paragraphs
    int listId = 0;
    // Levels that start again at a number of their own where this override is
    // first used.
    std::map<int, int> startAt;
};

class ListNumbering {
  public:
    std::vector<List> lists;
    std::vector<ListOverride> overrides;

    // Counts one paragraph of list override ls at the level and gives its
    // label, the character that follows it included; empty for an unknown list.
    std::u32string Next(int ls, int level);

  private:
    struct Counters {
        std::array<int, kListLevels> value{};
        std::array<bool, kListLevels> started{};
    };
    void Index();

    std::map<int, Counters> counters_;                         // by list id
    std::map<int, std::array<bool, kListLevels>> overridden_;  // by \lsN: start taken
    // Where each list and override stands, for files with very many of them.
    std::map<int, std::size_t> listAt_, overrideAt_;
    std::size_t listsIndexed_ = 0, overridesIndexed_ = 0;
};

// A number as a list level writes it.
std::u32string FormatListNumber(int n, int format);

}  // namespace rtf
