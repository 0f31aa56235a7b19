/*
 * Writes result rows to a C stream as CSV, as one JSON object per line, or as an aligned table. A
 * sink takes the header first, then the rows, then finish; rows are matched to columns by
 * position, so a row must not have more cells than the header has columns. CSV and JSON rows pass
 * through a buffer that is written in blocks. The table needs the widths of all rows before it can
 * start, so its rows wait in a temporary file, or in memory, until finish. Write errors show in
 * the result of finish.
 */
#include "elcal/output.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace elcal {
namespace {

constexpr std::size_t flushSize = 1 << 16;

// Collects text and hands it to the stream in blocks of 64 KiB or somewhat more. The sinks write
// straight into text() and call maybeFlush after a whole row. The last part goes out through
// finish, as nothing is flushed on destruction. The reserve of two blocks lets a row overshoot the
// limit without the string having to grow, unless the row is very long.
class Buffered {
public:
    explicit Buffered(std::FILE* out) : out_(out) { buffer_.reserve(flushSize * 2); }
    std::string& text() { return buffer_; }
    void maybeFlush()
    {
        if (buffer_.size() >= flushSize)
            flush();
    }
    // The buffer is emptied even if the write fails, and ok_ stays false from then on, so one lost
    // block makes finish return false however well later writes go.
    bool flush()
    {
        if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size())
            ok_ = false;
        buffer_.clear();
        return ok_;
    }
    bool finish() { return flush() && std::fflush(out_) == 0 && ok_; }

private:
    std::FILE* out_;
    std::string buffer_;
    bool ok_ = true;
};

// Characters by what they ask of a CSV cell: quotes anywhere, or the mark
// at its start (a spreadsheet takes a cell that starts with one of these
// for a formula).
enum : unsigned char { quotedAnywhere = 1, formulaStart = 2 };
constexpr auto csvCharacters = [] {
    std::array<unsigned char, 256> kinds{};
    for (const unsigned char c : {',', '"', '\r', '\n'})
        kinds[c] |= quotedAnywhere;
    // The carriage return is in both lists and its entry holds both bits, so a test must mask the
    // bit it wants and not compare the whole value.
    for (const unsigned char c : {'=', '+', '-', '@', '\t', '\r'})
        kinds[c] |= formulaStart;
    return kinds;
}();

bool holdsQuotedCharacter(std::string_view s)
{
    for (char c : s)
        if (csvCharacters[static_cast<unsigned char>(c)] & quotedAnywhere)
            return true;
    return false;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool looksLikeFormula(std::string_view s)
{
    return !s.empty() && (csvCharacters[static_cast<unsigned char>(s.front())] & formulaStart);
}

// Copies a text to p and returns the end; short texts (most cells) by two
// overlapping blocks of a fixed size, which the compiler inlines.
char* copyText(char* p, std::string_view s)
{
    // The two blocks overlap in the middle: 11 bytes are copied as bytes 0 to 7 and 3 to 10. p
    // must have room for n bytes, which the sinks reserve beforehand.
    const std::size_t n = s.size();
    const char* from = s.data();
    if (n >= 8 && n <= 16) {
        std::memcpy(p, from, 8);
        std::memcpy(p + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(p, from, 4);
        std::memcpy(p + n - 4, from + n - 4, 4);
    } else if (n > 16) {
        std::memcpy(p, from, n);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            p[i] = from[i];
    }
    return p + n;
}

class CsvSink final : public RowSink {
public:
    explicit CsvSink(std::FILE* out) : out_(out) {}

    void header(std::span<const OutputColumn> columns) override
    {
        numeric_.clear();
        for (const OutputColumn& c : columns)
            numeric_.push_back(c.numeric);
        std::vector<std::string_view> names;
        for (const OutputColumn& c : columns)
            names.push_back(c.name);
        // With values false the name of a numeric column is still checked for quotes and the mark.
        write(names, false);
    }

    void row(std::span<const std::string_view> cells) override { write(cells, true); }

    bool finish() override { return out_.finish(); }

private:
    void write(std::span<const std::string_view> cells, bool values)
    {
        std::string& b = out_.text();
        // Room for the worst case (every character a doubled quote, the
        // quotes and the mark), then the row written through a pointer.
        std::size_t most = 2;
        for (const std::string_view cell : cells)
            most += 2 * cell.size() + 4;
        // The 4 per cell covers a comma, two quotes and the mark, the 2 outside the loop the line
        // break, so p cannot pass the end: the cell =a"b takes 8 bytes of its 12. b must not be
        // resized before the row is done, or p could point into freed storage; the resize after
        // the loop cuts off the unused rest.
        const std::size_t start = b.size();
        b.resize(start + most);
        char* p = b.data() + start;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i)
                *p++ = ',';
            std::string_view cell = cells[i];
            // Number texts never need quotes or a mark.
            if (values && numeric_[i]) {
                p = copyText(p, cell);
                continue;
            }
            // A text cell -5 becomes '-5, while the same text in a numeric column was copied above
            // and stays a number. When quotes are needed too, the mark goes inside them: =a,b is
            // written as "'=a,b".
            const bool mark = looksLikeFormula(cell);
            // Quoted for a comma, a quote, a line break or a blank at an end (before the mark a
            // blank is no longer at the start).
            const bool quoted = !cell.empty() && (holdsQuotedCharacter(cell) || isBlank(cell.back()) ||
                                                  (!mark && isBlank(cell.front())));
            if (!quoted) {
                if (mark)
                    *p++ = '\'';
                p = copyText(p, cell);
                continue;
            }
            *p++ = '"';
            if (mark)
                *p++ = '\'';
            for (const char c : cell) {
                if (c == '"')
                    *p++ = '"';
                *p++ = c;
            }
            *p++ = '"';
        }
        *p++ = '\r';
        *p++ = '\n';
        b.resize(std::size_t(p - b.data()));
        out_.maybeFlush();
    }

    Buffered out_;
    std::vector<char> numeric_;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number as JSON writes one.
bool isJsonNumber(std::string_view s)
{
    // Follows the JSON grammar strictly: ".5", "+5", "5." and "007" are refused and the row then
    // quotes them, while "-0.5", "0" and "1e3" pass.
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-')
        ++i;
    if (i >= s.size() || !isDigit(s[i]))
        return false;
    if (s[i] == '0' && i + 1 < s.size() && isDigit(s[i + 1]))
        return false;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (i >= s.size() || !isDigit(s[i]))
            return false;
        while (i < s.size() && isDigit(s[i]))
            ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (i >= s.size() || !isDigit(s[i]))
            return false;
        while (i < s.size() && isDigit(s[i]))
            ++i;
    }
    return i == s.size();
}

void appendJsonString(std::string& b, std::string_view s)
{
    static constexpr char hex[] = "0123456789abcdef";
    b.push_back('"');
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': b.append("\\\""); break;
        case '\\': b.append("\\\\"); break;
        case '\n': b.append("\\n"); break;
        case '\r': b.append("\\r"); break;
        case '\t': b.append("\\t"); break;
        default:
            if (u < 0x20) {
                b.append("\\u00");
                b.push_back(hex[u >> 4]);
                b.push_back(hex[u & 15]);
            } else {
                b.push_back(c);
            }
        }
    }
    b.push_back('"');
}

class JsonSink final : public RowSink {
public:
    explicit JsonSink(std::FILE* out) : out_(out) {}

    void header(std::span<const OutputColumn> columns) override
    {
        keys_.clear();
        numeric_.clear();
        // Nothing is written yet: the names are escaped once here, with the colon attached, and
        // the rows append them as finished keys.
        for (const OutputColumn& c : columns) {
            std::string key;
            appendJsonString(key, c.name);
            keys_.push_back(key + ":");
            numeric_.push_back(c.numeric);
        }
    }

    void row(std::span<const std::string_view> cells) override
    {
        std::string& b = out_.text();
        b.push_back('{');
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i)
                b.push_back(',');
            b.append(keys_[i]);
            // Tested first, so an empty cell is null in text columns too. Text in a numeric column
            // that is no JSON number, such as "NA", ends up as a quoted string and the line stays
            // valid JSON.
            if (cells[i].empty())
                b.append("null");
            else if (numeric_[i] && isJsonNumber(cells[i]))
                b.append(cells[i]);
            else
                appendJsonString(b, cells[i]);
        }
        b.append("}\n");
        out_.maybeFlush();
    }

    bool finish() override { return out_.finish(); }

private:
    Buffered out_;
    std::vector<std::string> keys_;
    std::vector<char> numeric_;
};

// The code point at s[i] and its length in bytes; a byte that starts no
// valid sequence is taken alone.
char32_t decode(std::string_view s, std::size_t i, std::size_t& length)
{
    const auto c = static_cast<unsigned char>(s[i]);
    length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A sequence that would run past the end counts as a single byte, so a caller that steps by
    // length never passes the end of s.
    if (length == 1 || i + length > s.size()) {
        length = 1;
        return c;
    }
    char32_t code = c & (0x7F >> length);
    for (std::size_t j = 1; j < length; ++j)
        code = (code << 6) | (static_cast<unsigned char>(s[i + j]) & 0x3F);
    return code;
}

struct Range {
    char32_t first, last;
};
// Combining marks and zero-width characters (the common blocks).
constexpr Range zeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5},
    {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4},
    {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0x302A, 0x302D},
    {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF}};
// East Asian wide and fullwidth characters.
constexpr Range wide[] = {
    {0x1100, 0x115F}, {0x231A, 0x231B}, {0x2329, 0x232A}, {0x2E80, 0x303E}, {0x3041, 0x33FF},
    {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xA960, 0xA97F}, {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF}, {0xFE10, 0xFE19}, {0xFE30, 0xFE6F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6},
    {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}};

bool within(char32_t c, std::span<const Range> ranges)
{
    return std::any_of(ranges.begin(), ranges.end(), [c](const Range& r) { return c >= r.first && c <= r.last; });
}

std::size_t widthOf(char32_t c)
{
    // The ranges of both tables start at 300 hex or above, so Latin text skips the two searches.
    if (c < 0x300)
        return 1;
    // Must come before the wide test: the marks 302A to 302D and 3099 to 309A also lie within wide
    // ranges and would count as two columns.
    if (within(c, zeroWidth))
        return 0;
    return within(c, wide) ? 2 : 1;
}

// Printable ASCII only (each byte one column, nothing to replace), and at
// most longestListText long.
bool plainAscii(std::string_view s)
{
    // Longer text is refused even when plain, which sends it down the slower path in row, where
    // list texts are cut.
    if (s.size() > longestListText)
        return false;
    bool plain = true;
    for (const char c : s)
        plain &= static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
    return plain;
}

// Column widths depend on all rows, so row just cleans, measures and stores, and finish lays out
// the table. Cells go into pending_ as tab-separated lines, pending_ goes in blocks to spool_, and
// finish reads the lines back and pads them to widths_, which by then holds the widest cell of
// each column, its name included.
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
            widths_[i] = displayWidth(columns[i].name);
    }

    void row(std::span<const std::string_view> cells) override
    {
        // One line per row, cells separated by tabs (cells hold none); the
        // lines go to the spool in blocks.
        std::string& line = pending_;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i)
                line.push_back('\t');
            const std::size_t start = line.size();
            const std::string_view cell = cells[i];
            line.append(cell);
            std::size_t width = cell.size();
            // In a plain cell one byte is one column and nothing needs replacing. In the others
            // control characters become blanks first, tabs and line breaks among them, which keeps
            // the separators of the spooled lines unambiguous.
            if (!plainAscii(cell)) {
                for (std::size_t j = start; j < line.size(); ++j)
                    if (static_cast<unsigned char>(line[j]) < 0x20 || line[j] == 0x7F)
                        line[j] = ' ';
                escapeBidi(line, start);
                width = displayWidth(std::string_view(line).substr(start));
                if (columns_[i].listText && width > longestListText)
                    width = cut(start);
            }
            widths_[i] = std::max(widths_[i], width);
        }
        line.push_back('\n');
        if (pending_.size() >= flushSize)
            spool();
    }

    bool finish() override
    {
        // The widths are final now, so the names can be written; the rows still pending then join
        // the others.
        std::vector<std::string_view> cells;
        for (const OutputColumn& c : columns_)
            cells.push_back(c.name);
        writeLine(cells);
        spool();
        if (spool_) {
            // The flush and the return to the start are also what allows the stream to change from
            // writing to reading.
            if (spoolFailed_ || std::fflush(spool_) != 0 || std::fseek(spool_, 0, SEEK_SET) != 0)
                return false;
            // Blocks back, the whole lines of each written out, the rest kept for the next.
            std::string block;
            std::vector<char> chunk(flushSize);
            std::size_t n;
            while ((n = std::fread(chunk.data(), 1, chunk.size(), spool_)) > 0) {
                block.append(chunk.data(), n);
                std::string_view rest = block;
                for (auto end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
                    writeSpooled(rest.substr(0, end + 1), cells);
                    rest.remove_prefix(end + 1);
                }
                // Keeps a line that the end of the chunk cut in two: if the chunk ends in "cd"
                // without a line break, "cd" waits to be joined with the next chunk. The cells of
                // a line are views into block, so they must be written before this.
                block.erase(0, block.size() - rest.size());
            }
            if (std::ferror(spool_))
                return false;
        } else {
            std::string_view rest = memory_;
            while (!rest.empty()) {
                // row ends its lines with a line break, so one is found as long as rest is not
                // empty.
                const auto end = rest.find('\n') + 1;
                writeSpooled(rest.substr(0, end), cells);
                rest.remove_prefix(end);
            }
        }
        return out_.finish();
    }

private:
    // The pending lines to the temporary file (or, without one, to memory).
    void spool()
    {
        if (!spool_)
            memory_.append(pending_);  // no temporary file could be made
        else if (!pending_.empty() && std::fwrite(pending_.data(), 1, pending_.size(), spool_) != pending_.size())
            spoolFailed_ = true;
        // Emptied whether or not the write succeeded; a short write is remembered in spoolFailed_
        // and makes finish return false.
        pending_.clear();
    }

    // Cuts the cell that starts at pending_[start] to longestListText columns,
    // the last of them "…"; returns its width.
    std::size_t cut(std::size_t start)
    {
        // One column is kept free for the "…". A wide character that would need it is dropped
        // whole, so the result can be one column short of the limit. Zero-width marks after the
        // last character that fits stay with it, as they add nothing. The cell must be the last in
        // pending_, since the resize drops what follows.
        std::size_t i = start, width = 0, length = 0;
        while (i < pending_.size()) {
            const std::size_t w = widthOf(decode(pending_, i, length));
            if (width + w > longestListText - 1)
                break;
            width += w;
            i += length;
        }
        pending_.resize(i);
        pending_.append("…");
        return width + 1;
    }

    void writeSpooled(std::string_view line, std::vector<std::string_view>& cells)
    {
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        cells.clear();
        std::size_t start = 0;
        // Empty cells are kept, so n tabs give n + 1 cells and the positions still match the
        // columns.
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
        const std::size_t n = std::min(cells.size(), widths_.size());
        std::size_t most = 1;  // the line break
        // Room for a full column of padding, the bytes of the cell and the two blanks between
        // columns. Bytes and columns are counted apart because they differ outside ASCII: "1¼" has
        // three bytes but two columns.
        for (std::size_t i = 0; i < n; ++i)
            most += widths_[i] + cells[i].size() + 2;
        b.resize(start + most);
        char* p = b.data() + start;
        for (std::size_t i = 0; i < n; ++i) {
            if (i) {
                *p++ = ' ';
                *p++ = ' ';
            }
            const std::string_view cell = cells[i];
            const std::size_t width = plainAscii(cell) ? cell.size() : displayWidth(cell);
            // The min keeps the unsigned subtraction from wrapping if a cell is wider than its
            // column. Numbers are padded in front and texts behind: 208 in a numeric column of 6
            // gets three blanks before it.
            const std::size_t pad = widths_[i] - std::min(widths_[i], width);
            if (columns_[i].numeric) {
                std::memset(p, ' ', pad);
                p += pad;
            }
            p = copyText(p, cell);
            if (!columns_[i].numeric) {
                std::memset(p, ' ', pad);
                p += pad;
            }
        }
        // No blanks at the end of a line.
        while (p > b.data() + start && p[-1] == ' ')
            --p;
        *p++ = '\n';
        b.resize(std::size_t(p - b.data()));
        out_.maybeFlush();
    }

    Buffered out_;
    std::FILE* spool_;
    bool spoolFailed_ = false;
    std::string memory_;
    std::string pending_;
    std::vector<OutputColumn> columns_;
    std::vector<std::size_t> widths_;
};

}  // namespace

void escapeBidi(std::string& text, std::size_t from)
{
    // U+202A-U+202E are E2 80 AA-AE, U+2066-U+2069 E2 81 A6-A9.
    const auto isBidi = [&](std::size_t i) {
        // All three bytes must lie inside the text, so a sequence cut off at the end is left as it
        // is.
        if (i + 2 >= text.size() || text[i] != '\xE2')
            return false;
        const auto second = static_cast<unsigned char>(text[i + 1]), third = static_cast<unsigned char>(text[i + 2]);
        return (second == 0x80 && third >= 0xAA && third <= 0xAE) || (second == 0x81 && third >= 0xA6 && third <= 0xA9);
    };
    // Looks for a first control before copying anything, so text without one returns unchanged.
    // Bytes before from are not searched but are kept.
    std::size_t i = text.find('\xE2', from);
    while (i != std::string::npos && !isBidi(i))
        i = text.find('\xE2', i + 1);
    if (i == std::string::npos)
        return;
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out(text, 0, i);
    while (i < text.size()) {
        if (!isBidi(i)) {
            out.push_back(text[i++]);
            continue;
        }
        // Joins the fixed top bits of E2 with six bits from each following byte: E2 80 AE gives
        // 2000 | 0 | 2E = 202E.
        const unsigned code = 0x2000 | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                              (static_cast<unsigned char>(text[i + 2]) & 0x3F);
        out += "\\u{";
        for (int shift = 12; shift >= 0; shift -= 4)
            out.push_back(hex[(code >> shift) & 15]);
        out.push_back('}');
        i += 3;
    }
    text = std::move(out);
}

std::size_t displayWidth(std::string_view text)
{
    std::size_t width = 0, length = 0;
    for (std::size_t i = 0; i < text.size(); i += length) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            length = 1;
            ++width;
            continue;
        }
        // decode also sets length, by which the loop then steps on.
        width += widthOf(decode(text, i, length));
    }
    return width;
}

// The stream stays with the caller: the sinks do not close it, so it must remain open until finish
// has returned.
std::unique_ptr<RowSink> makeCsvSink(std::FILE* out) { return std::make_unique<CsvSink>(out); }

std::unique_ptr<RowSink> makeJsonSink(std::FILE* out) { return std::make_unique<JsonSink>(out); }

std::unique_ptr<RowSink> makeTableSink(std::FILE* out) { return std::make_unique<TableSink>(out); }

}  // namespace elcal
