#pragma once
// The images of the places on the table that a player reads and clicks, as
// the main window lays them out: what the keyboard cursor frames and clicks,
// and where a screen reader's places stand. The helpers that need them hold
// these and nothing else of the window.

#include <array>

#include "rules/table_state.h"
#include "toolkit/toolkit.h"

namespace shell {

// The places a player reads and clicks: a column (its exposed card, or its
// empty place), and the row above the columns: the eight foundations over
// columns 1 to 8, the stock over column 9, the waste over column 10.
enum class TablePlace { Column, Foundation, Stock, Waste };

struct PlaceSlots {
    std::array<tk::Image*, rules::kFoundations> foundations{};
    tk::Image* stock = nullptr;
    tk::Image* waste = nullptr;
    // Each column's exposed-card slot, where its clicks go.
    std::array<tk::Image*, rules::kColumns> columns{};

    tk::Image& Foundation(int f) const { return *foundations[static_cast<std::size_t>(f - 1)]; }
    tk::Image& Column(int c) const { return *columns[static_cast<std::size_t>(c - 1)]; }
    // The slot of a place; number is the column's or the foundation's.
    tk::Image& Of(TablePlace place, int number) const {
        switch (place) {
            case TablePlace::Foundation:
                return Foundation(number);
            case TablePlace::Stock:
                return *stock;
            case TablePlace::Waste:
                return *waste;
            case TablePlace::Column:
                break;
        }
        return Column(number);
    }
};

}  // namespace shell
