/*
 * Turns a table state into what the window shows, and turns a release point in the window back
 * into a column or foundation. A full redraw runs from the face-down strips through the
 * foundations and columns to the pointer, round text, waste and stock, with card pictures fetched
 * through one shared cache. Drawing is not purely reading: a column with face-down cards but no
 * face-up one is changed in the state while it is drawn. The table's own numbering starts at 1,
 * the control arrays' indices at 0, hence the c - 1 and f - 1 throughout.
 */
#include "table_display.h"

#include <algorithm>

#include "display_texts.h"
#include "picture_names.h"
#include "rules/columns.h"

namespace display {

using rules::TableState;

const tk::Picture& PictureCache::Get(const std::string& path) {
    if (path.empty()) return empty_;
    auto it = byPath_.find(path);
    // Growing an unordered_map does not move its elements, so references handed out earlier stay
    // valid when later pictures are added.
    if (it == byPath_.end()) it = byPath_.emplace(path, tk::LoadPictureWhenShown(path)).first;
    return it->second;
}

const tk::Picture& PictureCache::Named(const std::string& backslashName) {
    return Get(tk::DataFile(backslashName));
}

DropPlace DropPlaceAt(int x, int y) {
    constexpr int kPitch = ColumnLeft(2) - ColumnLeft(1);
    constexpr int kHalfGap = (kPitch - kCardWidth) / 2;
    // The fullest column's exposed card ends here (9 strips, 13 rows).
    constexpr int kColumnFoot = kColumnTop + rules::kMaxHidden * kStripStep +
                                (rules::kMaxOpen - 1) * kRowStep + kCardHeight;
    constexpr int kPileTop = 120;
    // Must come before the clamp below, which would otherwise turn a negative x into column 1.
    if (x < 0) return {};
    // Column 1 reaches to the window's left edge.
    const int c = std::max(x - (ColumnLeft(1) - kHalfGap), 0) / kPitch + 1;
    // With a pitch of 1200 and a half gap of 60, x = 1259 gives 1199 / 1200 + 1 = 1 and x = 1260
    // gives column 2.
    if (c > rules::kColumns) return {};
    if (y >= kColumnTop && y < kColumnFoot) return {DropPlace::Kind::Column, c};
    // A release between the foot of the foundations (1560) and the top of the columns (1800) hits
    // neither.
    if (y >= kPileTop && y < kPileTop + kCardHeight && c <= rules::kFoundations) {
        return {DropPlace::Kind::Foundation, c};
    }
    return {};
}

// The round follows from the draw count: 3 cards is round 1, 1 card is round 3.
std::string RoundText(int drawCount) { return texts::Round(4 - drawCount, drawCount); }

void ShowHiddenCards(const TableState& t, TableSlots& s) {
    for (int c = 1; c <= rules::kColumns; ++c) {
        for (int k = 1; k <= rules::kMaxHidden; ++k) s.Ih[k]->operator()(c - 1).SetVisible(false);
        for (int k = 1; k <= rules::kMaxHidden; ++k) {
            if (t.HiddenCount(c) >= k) s.Ih[k]->operator()(c - 1).SetVisible(true);
        }
    }
}

void ShowFoundations(const TableState& t, TableSlots& s, PictureCache& pictures) {
    for (int f = 1; f <= rules::kFoundations; ++f) {
        tk::Image& slot = (*s.Stapel)(f - 1);
        if (t.FoundationCount(f) > 0) {
            slot.SetPicture(
                pictures.Get(CardImageFile(t.FoundationCards(f, t.FoundationCount(f)))));
        } else {
            slot.SetPicture(pictures.Named(kEmptyPlace));
        }
    }
}

void ShowColumns(TableState& t, TableSlots& s, PictureCache& pictures) {
    for (int c = 1; c <= rules::kColumns; ++c) {
        const int i = c - 1;
        // The first face-up slot stands right below the last face-down strip.
        const int F = t.HiddenCount(c) * kStripStep + kColumnTop;
        // Hiding every row first clears those left from a longer run, as the loop below touches
        // only rows up to n.
        for (int r = 1; r <= rules::kMaxOpen; ++r) (*s.Iv[r])(i).SetVisible(false);
        const int n = t.OpenCount(c);
        // Covered cards show only their top 240 twips; the picture comes
        // first, since a new picture gives the slot its whole size again.
        for (int r = rules::kMaxOpen; r >= 2; --r) {
            if (n < r) continue;
            tk::Image& slot = (*s.Iv[r])(i);
            slot.SetPicture(pictures.Get(CardImageFile(t.OpenCards(c, r))));
            slot.SetHeight(kRowStep);
            // Row 1 is the exposed card and row n the deepest. With 2 strips and n = 3, F is 2040:
            // row 3 stands at 2040, row 2 at 2280, the exposed card at 2520.
            slot.SetTop((n - r) * kRowStep + F);
            slot.SetVisible(true);
        }
        tk::Image& exposed = (*s.Iv[1])(i);
        if (n >= 1) {
            exposed.SetPicture(t.TurnPending(c) ? pictures.Named(kWholeBack)
                                                : pictures.Get(CardImageFile(t.OpenCards(c, 1))));
            exposed.SetTop((n - 1) * kRowStep + F);
            exposed.SetVisible(true);
        }
        if (n == 0) {
            if (t.HiddenCount(c) == 0) {
                exposed.SetPicture(pictures.Named(kEmptyPlace));
                exposed.SetTop(kColumnTop);
                exposed.SetVisible(true);
            } else {
                // Face-down cards with no face-up card: the one next to the
                // face-up place becomes the waiting exposed card.
                rules::TurnUpBareColumn(t, c);
                // The strips were drawn before this turn changed the state, so they are drawn
                // again.
                ShowHiddenCards(t, s);
                exposed.SetPicture(pictures.Named(kWholeBack));
                // Reads the hidden count afresh, because F was worked out before the turn.
                exposed.SetTop(t.HiddenCount(c) * kStripStep + kColumnTop);
                exposed.SetVisible(true);
            }
        }
    }
}

void RefreshTable(TableState& t, TableSlots& s, PictureCache& pictures) {
    ShowHiddenCards(t, s);
    ShowFoundations(t, s, pictures);
    ShowColumns(t, s, pictures);

    // The pointer: the waste first, then the highest selected column. Hiding
    // it belongs to the handlers that clear a selection.
    if (t.Selected(rules::kWaste)) {
        s.zeiger->SetLeft(s.Source->Left() + 210);
        s.zeiger->SetTop(s.Source->Top() - 100);
    } else {
        for (int i = 1; i <= rules::kColumns; ++i) {
            if (!t.Selected(i)) continue;
            s.zeiger->SetLeft(ColumnLeft(i) + 210);
            s.zeiger->SetTop(1440);
            s.zeiger->SetVisible(true);
        }
    }

    s.Status->SetCaption(RoundText(t.DrawCount));

    if (t.WasteCount == 0) {
        s.Source->SetPicture(pictures.Named(kEmptyPlace));
    } else {
        s.Source->SetPicture(pictures.Get(CardImageFile(t.WastePile(t.WasteCount))));
    }
    s.Source_Hide->SetPicture(pictures.Named(t.DeckCount == 0 ? kEmptyPlace : kWholeBack));
}

ColumnRect ColumnPlace(int c, const tk::Image& exposed) {
    // An exposed card at 2520 with height 1440 ends at 3960, which makes the rectangle 2160 high.
    const int bottom =
        exposed.Visible() ? exposed.Top() + exposed.Height() : kColumnTop + kCardHeight;
    return {ColumnLeft(c), kColumnTop, kCardWidth, bottom - kColumnTop};
}

}  // namespace display
