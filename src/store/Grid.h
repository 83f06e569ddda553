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

// Each row's cells are made at the first write to that row, so a row that is never written costs
// nothing (reading it gives default values until then): a command that fills one slot makes one row.
template <typename T, int Rows, int Columns> class Grid {
public:
    static constexpr int kRows = Rows;
    static constexpr int kColumns = Columns;

    T& operator()(int row, int column) {
        Check(row, column);
        std::vector<T>& cells = rows_[static_cast<std::size_t>(row)];
        if (cells.empty()) cells.resize(Columns);
        return cells[static_cast<std::size_t>(column)];
    }
    const T& operator()(int row, int column) const {
        Check(row, column);
        static const T unwritten{};
        const std::vector<T>& cells = rows_[static_cast<std::size_t>(row)];
        return cells.empty() ? unwritten : cells[static_cast<std::size_t>(column)];
    }

    static bool Contains(int row, int column) { return row >= 0 && row < Rows && column >= 0 && column < Columns; }

private:
    static void Check(int row, int column) {
        // One unsigned comparison a bound; the message is built only on the cold path.
        if (static_cast<unsigned>(row) >= static_cast<unsigned>(Rows) ||
            static_cast<unsigned>(column) >= static_cast<unsigned>(Columns))
            Outside(row, column);
    }
    [[gnu::noinline]] static void Outside(int row, int column) {
        throw IndexOutOfRange("index (" + std::to_string(row) + ", " + std::to_string(column) + ") outside the array");
    }
    std::array<std::vector<T>, Rows> rows_;
};

} // namespace zorodod
