#pragma once
// The images of the places on the table that a player reads and clicks, as
// the main window lays them out: what the keyboard cursor frames and clicks,
// and where a screen reader's places stand. The helpers that need them hold
// these and nothing else of the window.

#include <array>

#include "rules/table_state.h"
#include "toolkit/toolkit.h"

namespace shell {

struct PlaceSlots {
    std::array<tk::Image*, rules::kFoundations> foundations{};
    tk::Image* stock = nullptr;
    tk::Image* waste = nullptr;
    // Each column's exposed-card slot, where its clicks go.
    std::array<tk::Image*, rules::kColumns> columns{};

    tk::Image& Foundation(int f) const { return *foundations[static_cast<std::size_t>(f - 1)]; }
    tk::Image& Column(int c) const { return *columns[static_cast<std::size_t>(c - 1)]; }
};

}  // namespace shell
