// A fixed-bounds two-dimensional array. Every index is checked: an index outside the bounds is an
// error of the command that used it (IndexOutOfRange), never a read or write outside the array.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorodod {

struct IndexOutOfRange : std::out_of_range {
    using std::out_of_range::out_of_range;
};

template <typename T, int Rows, int Columns> class Grid {
public:
    static constexpr int kRows = Rows;
    static constexpr int kColumns = Columns;

    Grid() : cells_(static_cast<std::size_t>(Rows) * Columns) {}

    T& operator()(int row, int column) { return cells_[Index(row, column)]; }
    const T& operator()(int row, int column) const { return cells_[Index(row, column)]; }

    static bool Contains(int row, int column) { return row >= 0 && row < Rows && column >= 0 && column < Columns; }

private:
    static std::size_t Index(int row, int column) {
        // One unsigned comparison a bound; the message is built only on the cold path.
        if (static_cast<unsigned>(row) >= static_cast<unsigned>(Rows) ||
            static_cast<unsigned>(column) >= static_cast<unsigned>(Columns))
            Outside(row, column);
        return static_cast<std::size_t>(row) * Columns + static_cast<std::size_t>(column);
    }
    [[gnu::noinline]] static void Outside(int row, int column) {
        throw IndexOutOfRange("index (" + std::to_string(row) + ", " + std::to_string(column) + ") outside the array");
    }
    std::vector<T> cells_;
};

} // namespace zorodod
