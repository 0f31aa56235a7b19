// Streaming RFC 4180 reader that knows the line of every field; the fields
// are separated by a comma, or by a separator set or chosen.
//
// Rows are handed over one at a time as they complete, so memory stays the
// size of one row whatever the length of the list. Lines count line breaks
// (LF, CRLF or a lone CR) including those inside quoted fields; a field's
// line is the one its first character is on. Unquoted fields lose their
// surrounding blanks. After a quoting error the rest of that line is
// skipped and reading goes on with the next one.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace elcal {

// Valid until the next row.
struct CsvRow {
    std::span<const std::string_view> fields;  // the fields kept (see keepFields)
    std::span<const long> lines;               // line of each of them; empty when all are on `line`
    std::string_view text;                     // holds every kept field (and perhaps what lies between them)
    std::size_t count = 0;                     // fields in the row, kept or not
    std::size_t significant = 0;               // fields up to the last one that is not empty
    long line = 0;                             // line of the first field
    long surplusLine = 0;                      // line of the first non-empty field not kept (0: none)
    std::size_t surplusField = 0;              // its position in the row
    bool printable = false;                    // true: text is all printable ASCII (false: may be or not)

    long lineOf(std::size_t field) const { return lines.empty() ? line : lines[field]; }
};

struct CsvProblem {
    long line = 0;
    std::size_t field = 0;  // 0-based position in its row
    std::string what;
};

class CsvReader {
public:
    // onRow returns false to stop reading.
    using RowHandler = std::function<bool(const CsvRow&)>;
    using ProblemHandler = std::function<void(const CsvProblem&)>;

    CsvReader(RowHandler onRow, ProblemHandler onProblem);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // Keep at most n fields of each following row (the rest are only counted).
    void keepFields(std::size_t n);

    // The field separator, ',' unless set or chosen. A first line "sep=X"
    // (as spreadsheets write) sets it to X and is no row; otherwise the
    // chooser, if any, picks it from the header line (its text without the
    // line break) before anything is parsed.
    using SeparatorChooser = std::function<char(std::string_view headerLine)>;
    void setSeparator(char separator);
    void chooseSeparator(SeparatorChooser choose);
    char separator() const;

    // Reads `in` to its end (or until onRow says stop). False on a read
    // error, with errno set.
    bool read(std::FILE* in);

    // Longest field accepted; a longer one is a problem of its row.
    static constexpr std::size_t longestField = 1 << 20;

private:
    // The first lines wait at most this long for the end of the header line.
    static constexpr std::size_t longestHeldHead = 64 << 20;
    std::size_t settleSeparator(std::string_view head, bool whole);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace elcal
