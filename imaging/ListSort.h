#pragma once

// Sorting the rows of the photo list and the music list by a clicked column header. Both
// lists share one direction flag, so a click on either list decides the direction of the
// next sort of both.
//
// A row type takes part by providing, in its own namespace, a function
//     std::string_view ListColumnText(const Row& row, int column);
// giving the text of column 0 (the path) and of the further columns 1, 2, ...; a column the
// row lacks reads as an empty text.

#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

namespace imaging {

// The program-wide sort direction: false at program start, inverted by every header click.
extern bool ListSortAscending;

// Compares two texts byte by byte with a-z taken as A-Z; bytes 128-255 rank above every
// ASCII byte; a prefix ranks below the longer text. Negative, zero or positive.
int CompareListTexts(std::string_view t1, std::string_view t2);

// The order of two rows by one column in the current direction: negative puts row1 first.
template <class Row>
int CompareListRows(const Row& row1, const Row& row2, int column)
{
    const int c = CompareListTexts(ListColumnText(row1, column), ListColumnText(row2, column));
    return ListSortAscending ? c : -c;
}

// Sorts rows by the clicked column (rows that compare equal keep their order), then inverts
// ListSortAscending. Returns, for each new position, the position the row had before, so
// that the caller can move its selection along with the row.
template <class Row>
std::vector<size_t> SortByColumn(std::vector<Row>& rows, int column)
{
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return CompareListRows(rows[a], rows[b], column) < 0;
    });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (size_t from : order)
        sorted.push_back(std::move(rows[from]));
    rows = std::move(sorted);
    ListSortAscending = !ListSortAscending;
    return order;
}

} // namespace imaging
