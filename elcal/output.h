// Where result rows go: RFC 4180 CSV, JSON Lines, or an aligned text table.
#pragma once

#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace elcal {

enum class OutputFormat { Table, Csv, Json };

struct OutputColumn {
    std::string_view name;
    bool numeric = false;  // a number (or empty): right-aligned in the table, a number in JSON
    bool listText = false;  // a text of the list (name, carried columns): cut in the table when long
};

class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void header(std::span<const OutputColumn> columns) = 0;
    virtual void row(std::span<const std::string_view> cells) = 0;
    // Writes what is still held; false when writing failed.
    virtual bool finish() = 0;
};

// CSV: a header row, then one record per row as it comes; CRLF line ends,
// a field quoted only when it holds a comma, a quote, a line break or
// blanks at an end. A text that starts with =, +, -, @, a tab or a carriage
// return gets a leading ' so that spreadsheets do not evaluate it.
std::unique_ptr<RowSink> makeCsvSink(std::FILE* out);

// JSON Lines: one object per row, the column names as keys; numbers as
// numbers, other texts as strings, empty cells as null.
std::unique_ptr<RowSink> makeJsonSink(std::FILE* out);

// Text table: columns two blanks apart, numbers right-aligned, texts left;
// widths in display columns (displayWidth). Rows are spooled to a temporary
// file until the widths are known, so memory stays small; control
// characters in a cell are shown as blanks, bidirectional controls escaped
// (escapeBidi), and a text of the list longer
// than longestListText columns is cut with "…".
std::unique_ptr<RowSink> makeTableSink(std::FILE* out);
inline constexpr std::size_t longestListText = 24;

// The bidirectional controls of a text from `from` on (U+202A-U+202E,
// U+2066-U+2069, which would reorder the table's line) as \u{NNNN}.
void escapeBidi(std::string& text, std::size_t from = 0);

// Columns a UTF-8 text takes on a terminal: East Asian wide and fullwidth
// characters 2, combining marks and other zero-width characters 0, others 1.
std::size_t displayWidth(std::string_view text);

}  // namespace elcal
