/*
 * Two ways of writing result rows to a stream the caller keeps open. Both collect text in a
 * Buffered that passes it on in large blocks. The CSV sink formats a row as soon as it arrives;
 * the table sink can't pad a cell before it knows the widest one, so it sets rows aside, widens
 * the widths as they pass and prints everything in finish. In both, header has to come before the
 * first row, because it sets up the per-column data that row indexes. Write errors are remembered
 * and come out as the result of finish.
 */
#include "elcal/output.h"

#include <csv.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace elcal {
namespace {

constexpr std::size_t flushSize = 1 << 16;

// Doesn't own the stream. Twice flushSize is reserved because the size is tested only after a
// whole row or line is appended, so the text may run past the limit before it is written.
class Buffered {
public:
    explicit Buffered(std::FILE* out) : out_(out) { buffer_.reserve(flushSize * 2); }
    std::string& text() { return buffer_; }
    void maybeFlush()
    {
        if (buffer_.size() >= flushSize)
            flush();
    }
    bool flush()
    {
        if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size())
            ok_ = false;
        // Cleared after a failed write too, so the buffer can't grow without end; ok_ stays false
        // from then on and finish reports it.
        buffer_.clear();
        return ok_;
    }
    // The fflush matters: fwrite may only have filled the stream's own buffer, and a full disk
    // then shows up here.
    bool finish() { return flush() && std::fflush(out_) == 0 && ok_; }

private:
    std::FILE* out_;
    std::string buffer_;
    bool ok_ = true;
};

// An empty text has to return first, since front and back need at least one character.
bool needsQuotes(std::string_view s)
{
    if (s.empty())
        return false;
    if (s.front() == ' ' || s.front() == '\t' || s.back() == ' ' || s.back() == '\t')
        return true;
    for (char c : s)
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    return false;
}

class CsvSink final : public RowSink {
public:
    explicit CsvSink(std::FILE* out) : out_(out) {}

    void header(std::span<const OutputColumn> columns) override
    {
        numeric_.clear();
        for (const OutputColumn& c : columns)
            numeric_.push_back(c.numeric);
        std::string& b = out_.text();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i)
                b.push_back(',');
            b.append(columns[i].name);
        }
        b.append("\r\n");
    }

    void row(std::span<const std::string> cells) override
    {
        std::string& b = out_.text();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i)
                b.push_back(',');
            const std::string& cell = cells[i];
            // Number texts never need quotes.
            if (numeric_[i] || !needsQuotes(cell)) {
                b.append(cell);
                continue;
            }
            // The first csv_write only measures, the second writes into the space made: a"b needs
            // 6 characters, two for the outer quotes and one for the doubled inner quote.
            const std::size_t need = csv_write(nullptr, 0, cell.data(), cell.size());
            const std::size_t at = b.size();
            b.resize(at + need);
            csv_write(b.data() + at, need, cell.data(), cell.size());
        }
        b.append("\r\n");
        out_.maybeFlush();
    }

    bool finish() override { return out_.finish(); }

private:
    Buffered out_;
    std::vector<char> numeric_;
};

// Characters of a UTF-8 text (continuation bytes do not count).
std::size_t characters(std::string_view s)
{
    // Continuation bytes have the form 10xxxxxx: é is C3 A9, where A9 is skipped, so it counts as
    // 1.
    return std::size_t(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The names in columns_ are views, so their text must outlive the sink. Closing the spool also
// deletes the temporary file.
class TableSink final : public RowSink {
public:
    explicit TableSink(std::FILE* out) : out_(out), spool_(std::tmpfile()) {}
    ~TableSink() override
    {
        if (spool_)
            std::fclose(spool_);
    }

    void header(std::span<const OutputColumn> columns) override
    {
        columns_.assign(columns.begin(), columns.end());
        widths_.assign(columns.size(), 0);
        for (std::size_t i = 0; i < columns.size(); ++i)
            widths_[i] = characters(columns[i].name);
    }

    void row(std::span<const std::string> cells) override
    {
        // One line per row, cells separated by tabs (cells hold none).
        line_.clear();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i)
                line_.push_back('\t');
            // One blank replaces one control byte, so widths measured on the original cell still
            // fit, and tab and newline are left free as separators. Without the cast, UTF-8 bytes
            // would be negative where char is signed and be blanked as well.
            for (char c : cells[i])
                line_.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c);
            widths_[i] = std::max(widths_[i], characters(cells[i]));
        }
        line_.push_back('\n');
        if (spool_) {
            if (std::fwrite(line_.data(), 1, line_.size(), spool_) != line_.size())
                spoolFailed_ = true;
        } else {
            memory_.append(line_);  // no temporary file could be made
        }
    }

    bool finish() override
    {
        std::vector<std::string_view> cells;
        for (const OutputColumn& c : columns_)
            cells.push_back(c.name);
        writeLine(cells);
        if (spool_) {
            // Flushing brings out late write errors, and a stream must be repositioned between
            // writing and reading.
            if (spoolFailed_ || std::fflush(spool_) != 0 || std::fseek(spool_, 0, SEEK_SET) != 0)
                return false;
            char* data = nullptr;
            std::size_t capacity = 0;
            ssize_t n;
            // getline reuses one malloc'd buffer, so the views in cells last only until the next
            // call; writeLine copies them before that. It returns -1 for the end and for an error
            // alike, hence the ferror test afterwards.
            while ((n = getline(&data, &capacity, spool_)) > 0)
                writeSpooled(std::string_view(data, std::size_t(n)), cells);
            std::free(data);
            if (std::ferror(spool_))
                return false;
        } else {
            std::string_view rest = memory_;
            while (!rest.empty()) {
                // Each row was stored with its newline, so find succeeds and the rest gets shorter
                // on every pass.
                const auto end = rest.find('\n') + 1;
                writeSpooled(rest.substr(0, end), cells);
                rest.remove_prefix(end);
            }
        }
        return out_.finish();
    }

private:
    void writeSpooled(std::string_view line, std::vector<std::string_view>& cells)
    {
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        cells.clear();
        std::size_t start = 0;
        // Empty cells survive the split: "a", tab, tab, "b" gives three cells, the middle one
        // empty.
        for (;;) {
            const auto tab = line.find('\t', start);
            cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        writeLine(cells);
    }

    void writeLine(const std::vector<std::string_view>& cells)
    {
        std::string& b = out_.text();
        const std::size_t start = b.size();
        for (std::size_t i = 0; i < cells.size() && i < widths_.size(); ++i) {
            if (i)
                b.append("  ");
            // Can't wrap below zero, as the width is the maximum over the name and all cells of
            // the column. With width 8, a numeric "12" gets 6 blanks in front.
            const std::size_t pad = widths_[i] - characters(cells[i]);
            if (columns_[i].numeric)
                b.append(pad, ' ');
            b.append(cells[i]);
            if (!columns_[i].numeric)
                b.append(pad, ' ');
        }
        // No blanks at the end of a line.
        const auto last = b.find_last_not_of(' ');
        b.resize(last == std::string::npos || last < start ? start : last + 1);
        b.push_back('\n');
        out_.maybeFlush();
    }

    Buffered out_;
    std::FILE* spool_;
    bool spoolFailed_ = false;
    std::string memory_;
    std::string line_;
    std::vector<OutputColumn> columns_;
    std::vector<std::size_t> widths_;
};

}  // namespace

std::unique_ptr<RowSink> makeCsvSink(std::FILE* out) { return std::make_unique<CsvSink>(out); }

std::unique_ptr<RowSink> makeTableSink(std::FILE* out) { return std::make_unique<TableSink>(out); }

}  // namespace elcal
