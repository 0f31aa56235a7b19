// Where result rows go: RFC 4180 CSV, or an aligned text table.
#pragma once

#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace elcal {

struct OutputColumn {
    std::string_view name;
    bool numeric = false;  // right-aligned in the text table
};

class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void header(std::span<const OutputColumn> columns) = 0;
    virtual void row(std::span<const std::string> cells) = 0;
    // Writes what is still held; false when writing failed.
    virtual bool finish() = 0;
};

// CSV: a header row, then one record per row as it comes; CRLF line ends,
// a field quoted only when it holds a comma, a quote, a line break or
// blanks at an end.
std::unique_ptr<RowSink> makeCsvSink(std::FILE* out);

// Text table: columns two blanks apart, numbers right-aligned, texts left;
// widths in characters. Rows are spooled to a temporary file until the
// widths are known, so memory stays small; control characters in a cell
// are shown as blanks.
std::unique_ptr<RowSink> makeTableSink(std::FILE* out);

}  // namespace elcal
