#pragma once
// A fixed-size array indexed from the lower bound the game uses (1 for the
// piles, 0 for the selection flags), so code reads like the table: OpenCards(c, 1)
// is the exposed card of column c. An index out of bounds is a programming error
// and stops the program at once instead of reading a neighbour's cards.

#include <array>
#include <cstdio>
#include <cstdlib>

namespace rules {

[[noreturn]] inline void IndexOutOfBounds(long index, long lo, long hi) {
    std::fprintf(stderr, "index %ld outside %ld..%ld\n", index, lo, hi);
    std::abort();
}

template <typename T, int Lo, int Hi>
class CheckedArray {
    static_assert(Hi >= Lo);

  public:
    static constexpr int kLower = Lo;
    static constexpr int kUpper = Hi;

    constexpr T& operator()(int i) { return data_[Slot(i)]; }
    constexpr const T& operator()(int i) const { return data_[Slot(i)]; }

    constexpr void Fill(const T& value) { data_.fill(value); }
    friend constexpr bool operator==(const CheckedArray&, const CheckedArray&) = default;

  private:
    static constexpr std::size_t Slot(int i) {
        if (i < Lo || i > Hi) IndexOutOfBounds(i, Lo, Hi);
        return static_cast<std::size_t>(i - Lo);
    }
    std::array<T, Hi - Lo + 1> data_{};
};

// Two-dimensional: (column or foundation, row), both from 1.
template <typename T, int Rows, int Cols>
class CheckedArray2 {
  public:
    constexpr T& operator()(int a, int b) { return data_[Slot(a, b)]; }
    constexpr const T& operator()(int a, int b) const { return data_[Slot(a, b)]; }

    constexpr void Fill(const T& value) { data_.fill(value); }
    friend constexpr bool operator==(const CheckedArray2&, const CheckedArray2&) = default;

  private:
    static constexpr std::size_t Slot(int a, int b) {
        if (a < 1 || a > Rows) IndexOutOfBounds(a, 1, Rows);
        if (b < 1 || b > Cols) IndexOutOfBounds(b, 1, Cols);
        return static_cast<std::size_t>((a - 1) * Cols + (b - 1));
    }
    std::array<T, static_cast<std::size_t>(Rows* Cols)> data_{};
};

}  // namespace rules
