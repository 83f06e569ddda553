// A fixed-bounds two-dimensional array. Every index is checked: an index outside the bounds is an
// error of the command that used it (IndexOutOfRange), never a read or write outside the array.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace zorodod {

struct IndexOutOfRange : std::out_of_range {
    using std::out_of_range::out_of_range;
};

// `AllocateOnWrite`: each row's cells are made at the first write to that row, so a row that is
// never written costs nothing (reading it gives default values until then).
template <typename T, int Rows, int Columns, bool AllocateOnWrite = false> class Grid {
public:
    static constexpr int kRows = Rows;
    static constexpr int kColumns = Columns;

    Grid() {
        if constexpr (!AllocateOnWrite) cells_.resize(kCells);
    }

    T& operator()(int row, int column) {
        std::size_t index = Index(row, column);
        if constexpr (AllocateOnWrite) {
            std::vector<T>& cells = rows_[static_cast<std::size_t>(row)];
            if (cells.empty()) cells.resize(Columns);
            return cells[static_cast<std::size_t>(column)];
        } else {
            return cells_[index];
        }
    }
    const T& operator()(int row, int column) const {
        std::size_t index = Index(row, column);
        if constexpr (AllocateOnWrite) {
            static const T unwritten{};
            const std::vector<T>& cells = rows_[static_cast<std::size_t>(row)];
            return cells.empty() ? unwritten : cells[static_cast<std::size_t>(column)];
        } else {
            return cells_[index];
        }
    }

    static bool Contains(int row, int column) { return row >= 0 && row < Rows && column >= 0 && column < Columns; }

private:
    static constexpr std::size_t kCells = static_cast<std::size_t>(Rows) * Columns;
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
    struct Nothing {};
    [[no_unique_address]] std::conditional_t<AllocateOnWrite, Nothing, std::vector<T>> cells_;
    [[no_unique_address]] std::conditional_t<AllocateOnWrite, std::array<std::vector<T>, Rows>, Nothing> rows_;
};

} // namespace zorodod
