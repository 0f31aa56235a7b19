#include "elcal/csvreader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace elcal {
namespace {

// Line breaks inside a field: LF, CRLF and a lone CR each count once.
long lineBreaks(const char* s, std::size_t n)
{
    long count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (s[i] == '\n' || (s[i] == '\r' && (i + 1 == n || s[i + 1] != '\n')))
            ++count;
    }
    return count;
}

// Characters that end a run of plain text in an unquoted field, for a
// separator.
std::array<bool, 256> unquotedEndsFor(char separator)
{
    std::array<bool, 256> ends{};
    for (const unsigned char c : {static_cast<unsigned char>(separator), (unsigned char)'\n', (unsigned char)'\r',
                                  (unsigned char)'"'})
        ends[c] = true;
    return ends;
}

// The texts of a row, one after the other: a byte buffer that copies short
// runs as one block of `slack` bytes (the reader's chunks have as many
// bytes to spare after their end).
class RowText {
public:
    static constexpr std::size_t slack = 16;

    std::size_t size() const { return used_; }
    const char* data() const { return bytes_.data(); }
    char back() const { return bytes_[used_ - 1]; }
    void pop() { --used_; }
    void truncate(std::size_t n) { used_ = n; }
    void clear() { used_ = 0; }
    void push(char c)
    {
        reserve(1);
        bytes_[used_++] = c;
    }
    // Appends n bytes from s, which may be read up to `slack` bytes beyond.
    void append(const char* s, std::size_t n)
    {
        reserve(n);
        if (n <= slack)
            std::memcpy(bytes_.data() + used_, s, slack);
        else
            std::memcpy(bytes_.data() + used_, s, n);
        used_ += n;
    }

private:
    void reserve(std::size_t n)
    {
        if (used_ + n + slack > bytes_.size())
            bytes_.resize(std::max(bytes_.size() * 2, used_ + n + slack));
    }
    std::vector<char> bytes_ = std::vector<char>(4096);
    std::size_t used_ = 0;
};

}  // namespace

// A state machine over the bytes, fed chunk by chunk (RFC 4180, strict: a
// quote inside an unquoted field, or text after a closing quote, is an
// error). Runs of plain text are copied at once.
struct CsvReader::Impl {
    enum class State {
        RowNotBegun,    // at the start of a line
        FieldNotBegun,  // after a comma (blanks are skipped)
        Unquoted,       // inside an unquoted field
        Quoted,         // inside a quoted field
        QuoteInQuoted,  // after a quote inside a quoted field: a closing quote or the first of two
    };

    RowHandler onRow;
    ProblemHandler onProblem;
    SeparatorChooser chooseSeparator;
    char separator = ',';
    std::array<bool, 256> unquotedEnds = unquotedEndsFor(',');
    bool endsUnquoted(char c) const { return unquotedEnds[static_cast<unsigned char>(c)]; }
    // Blanks around fields: a tab is one unless it separates the fields.
    bool isBlank(char c) const { return c == ' ' || (c == '\t' && separator != '\t'); }
    void setSeparator(char c)
    {
        separator = c;
        unquotedEnds = unquotedEndsFor(c);
    }
    State state = State::RowNotBegun;
    RowText text;                   // the kept fields of the row, one after the other, and the field being read
    std::size_t fieldStart = 0;     // where the field being read starts in text
    std::size_t blanksAfterQuote = 0;
    std::vector<std::size_t> ends;  // where each kept field ends in text
    std::vector<std::string_view> fields;
    std::vector<long> lines;
    std::size_t keep = std::numeric_limits<std::size_t>::max();
    std::size_t kept = 0, count = 0, significant = 0, surplusField = 0;
    long firstLine = 0, surplusLine = 0;
    long line = 1;             // line at the reader's position (of the field being read)
    bool pendingLf = false;    // a row ended by CR: an LF right after it belongs to it
    bool stopped = false;
    bool skipping = false;     // rest of a line after a quoting error

    void clearRow()
    {
        text.clear();
        ends.clear();
        lines.clear();
        kept = count = significant = surplusField = 0;
        surplusLine = 0;
    }

    void beginField() { fieldStart = text.size(); }

    void endField(bool quoted)
    {
        if (!quoted)
            while (text.size() > fieldStart && isBlank(text.back()))
                text.pop();
        const std::size_t size = text.size() - fieldStart;
        if (count == 0)
            firstLine = line;
        const long breaks = quoted ? lineBreaks(text.data() + fieldStart, size) : 0;
        if (kept < keep) {
            ends.push_back(text.size());
            lines.push_back(line);
            ++kept;
        } else {
            if (size > 0 && surplusLine == 0) {
                surplusLine = line;
                surplusField = count;
            }
            text.truncate(fieldStart);
        }
        ++count;
        if (size > 0)
            significant = count;
        line += breaks;
    }

    void endRow(char terminator)
    {
        if (count > 0) {
            fields.clear();
            std::size_t start = 0;
            for (std::size_t end : ends) {
                fields.emplace_back(text.data() + start, end - start);
                start = end;
            }
            const CsvRow row{fields,     lines,     std::string_view(text.data(), start), count, significant,
                             firstLine, surplusLine, surplusField};
            if (!stopped && !onRow(row))
                stopped = true;
            clearRow();
        }
        ++line;
        pendingLf = terminator == '\r';
        state = State::RowNotBegun;
    }

    // A quoting error or a field beyond the limit: report it, drop the row
    // and start afresh after the next line break.
    void problem(const char* what)
    {
        // `line` is still the line the field being read began on.
        onProblem(CsvProblem{line, count, what});
        if (state == State::Quoted || state == State::QuoteInQuoted || state == State::Unquoted)
            line += lineBreaks(text.data() + fieldStart, text.size() - fieldStart);
        clearRow();
        state = State::RowNotBegun;
        pendingLf = false;
        skipping = true;
    }

    bool tooLong() const { return text.size() - fieldStart > CsvReader::longestField; }

    // Bit k set where s[k] (k < 16) ends a run of plain text; in `unusual`,
    // where it is no printable ASCII (a control byte, DEL, or from 0x80).
    std::uint32_t endsIn16(const char* s, std::uint32_t& unusual) const
    {
#if defined(__SSE2__)
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i ends = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(separator)), _mm_cmpeq_epi8(v, _mm_set1_epi8('"'))),
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
        // Signed: the bytes from 0x80 are below 0x20 too.
        unusual = std::uint32_t(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)))));
        return std::uint32_t(_mm_movemask_epi8(ends));
#else
        std::uint32_t ends = 0;
        unusual = 0;
        for (int k = 0; k < 16; ++k) {
            const auto c = static_cast<unsigned char>(s[k]);
            ends |= std::uint32_t(endsUnquoted(s[k])) << k;
            unusual |= std::uint32_t(c < 0x20 || c >= 0x7F) << k;
        }
        return ends;
#endif
    }

    // A whole line at s without quotes or a lone CR (most lines): its fields
    // are handed over where they lie, without a copy. Returns the bytes used
    // up to and with the line break, or 0 to leave the line to the state
    // machine (which then reads it from its start). The line's ends are
    // found 16 bytes at a time: s has RowText::slack bytes readable beyond n.
    std::size_t plainLine(const char* s, std::size_t n)
    {
        const auto below = [](std::size_t k) { return k >= 16 ? 0xFFFFu : (1u << k) - 1; };
        std::size_t kept = 0, count = 0, significant = 0, surplusField = 0;
        long surplusLine = 0;
        std::size_t start = 0, block = 0;  // of the field being read; of the 16 bytes looked at
        std::uint32_t unusual = 0, blockUnusual = 0;  // in the blocks before; in this one
        std::uint32_t ends = endsIn16(s, blockUnusual) & below(n);
        for (;;) {
            while (ends == 0) {
                unusual |= blockUnusual;
                block += 16;
                if (block >= n)
                    return 0;  // the line goes on in the next chunk
                ends = endsIn16(s + block, blockUnusual) & below(n - block);
            }
            const std::size_t j = block + std::size_t(std::countr_zero(ends));
            ends &= ends - 1;
            const char c = s[j];
            if (j - start > CsvReader::longestField || c == '"' || (c == '\r' && (j + 1 == n || s[j + 1] != '\n')))
                return 0;
            // The field from start to j, without its blanks.
            const char* from = s + start;
            const char* to = s + j;
            while (from < to && isBlank(*from))
                ++from;
            while (to > from && isBlank(to[-1]))
                --to;
            const std::size_t size = std::size_t(to - from);
            if (kept < keep) {
                if (kept == fields.size())
                    fields.resize(std::max<std::size_t>(16, 2 * kept));
                fields[kept++] = std::string_view(from, size);
            } else if (size > 0 && surplusLine == 0) {
                surplusLine = line;
                surplusField = count;
            }
            ++count;
            if (size > 0)
                significant = count;
            start = j + 1;
            if (c == separator)
                continue;
            if (count > 1 || significant > 0) {  // a line of blanks is no row
                const std::size_t spanned =
                    kept == 0 ? 0 : std::size_t(fields[kept - 1].data() + fields[kept - 1].size() - fields[0].data());
                const CsvRow row{std::span(fields.data(), kept),
                                 {},
                                 std::string_view(kept == 0 ? s : fields[0].data(), spanned),
                                 count,
                                 significant,
                                 line,
                                 surplusLine,
                                 surplusField,
                                 (unusual | (blockUnusual & below(j - block))) == 0};
                if (!onRow(row))
                    stopped = true;
            }
            ++line;
            return j + (c == '\r' ? 2 : 1);
        }
    }

    // Parses one chunk.
    void parse(const char* data, std::size_t size)
    {
        std::size_t i = 0;
        while (i < size && !stopped) {
            if (skipping) {
                const void* lf = std::memchr(data + i, '\n', size - i);
                const std::size_t end = lf ? std::size_t(static_cast<const char*>(lf) - data) + 1 : size;
                line += lineBreaks(data + i, end - i);
                i = end;
                skipping = !lf;
                continue;
            }
            const char c = data[i];
            if (pendingLf) {
                pendingLf = false;
                if (c == '\n') {
                    ++i;
                    continue;
                }
            }
            if (state == State::RowNotBegun) {
                if (const std::size_t used = plainLine(data + i, size - i)) {
                    i += used;
                    continue;
                }
            }
            switch (state) {
            case State::RowNotBegun:
            case State::FieldNotBegun:
                if (isBlank(c)) {
                    // All at once: a line left to the state machine is split
                    // plainly again only after its leading blanks.
                    while (i < size && isBlank(data[i]))
                        ++i;
                    continue;
                }
                if (c == '\r' || c == '\n') {
                    if (state == State::FieldNotBegun) {
                        beginField();
                        endField(false);
                    }
                    endRow(c);
                    ++i;
                    continue;
                }
                beginField();
                if (c == separator) {
                    endField(false);
                    state = State::FieldNotBegun;
                    ++i;
                    continue;
                }
                if (c == '"') {
                    state = State::Quoted;
                    ++i;
                    continue;
                }
                state = State::Unquoted;
                continue;
            case State::Unquoted: {
                std::size_t j = i;
                while (j < size && !endsUnquoted(data[j]))
                    ++j;
                text.append(data + i, j - i);
                i = j;
                if (tooLong()) {
                    problem("field longer than 1 MiB");
                    continue;
                }
                if (i == size)
                    continue;
                const char end = data[i];
                if (end == '"') {
                    problem("bad quoting (a quote inside an unquoted field, or text after a closing quote)");
                    continue;
                }
                endField(false);
                ++i;
                if (end != separator) {
                    endRow(end);
                } else if (i < size && !endsUnquoted(data[i]) && !isBlank(data[i])) {
                    beginField();  // the next field is plain text too: no detour
                } else {
                    state = State::FieldNotBegun;
                }
                continue;
            }
            case State::Quoted: {
                const void* quote = std::memchr(data + i, '"', size - i);
                const std::size_t j = quote ? std::size_t(static_cast<const char*>(quote) - data) : size;
                text.append(data + i, j - i);
                i = j;
                if (tooLong()) {
                    problem("field longer than 1 MiB");
                    continue;
                }
                if (quote) {
                    state = State::QuoteInQuoted;
                    blanksAfterQuote = 0;
                    ++i;
                }
                continue;
            }
            case State::QuoteInQuoted:
                if (c == '"' && blanksAfterQuote == 0) {
                    text.push('"');
                    state = State::Quoted;
                    ++i;
                } else if (c == separator) {
                    endField(true);
                    state = State::FieldNotBegun;
                    ++i;
                } else if (c == '\r' || c == '\n') {
                    endField(true);
                    endRow(c);
                    ++i;
                } else if (isBlank(c)) {
                    ++blanksAfterQuote;
                    ++i;
                } else {
                    problem("bad quoting (a quote inside an unquoted field, or text after a closing quote)");
                }
                continue;
            }
        }
    }

    // The end of the list: the last row needs no line break.
    void finish()
    {
        if (stopped || skipping)
            return;
        switch (state) {
        case State::RowNotBegun: break;
        case State::Quoted: onProblem(CsvProblem{line, count, "quoted field not closed"}); break;
        case State::FieldNotBegun:
            beginField();
            endField(false);
            endRow('\n');
            break;
        case State::Unquoted:
            endField(false);
            endRow('\n');
            break;
        case State::QuoteInQuoted:
            endField(true);
            endRow('\n');
            break;
        }
    }
};

CsvReader::CsvReader(RowHandler onRow, ProblemHandler onProblem) : impl_(std::make_unique<Impl>())
{
    impl_->onRow = std::move(onRow);
    impl_->onProblem = std::move(onProblem);
}

CsvReader::~CsvReader() = default;

void CsvReader::keepFields(std::size_t n) { impl_->keep = n; }

void CsvReader::setSeparator(char separator) { impl_->setSeparator(separator); }

void CsvReader::chooseSeparator(SeparatorChooser choose) { impl_->chooseSeparator = std::move(choose); }

char CsvReader::separator() const { return impl_->separator; }

namespace {

// The end of a line (its line break included; a line break inside quotes
// does not count) in a text that grows between looks: each look goes on
// where the last one stopped.
class LineEnd {
public:
    explicit LineEnd(std::size_t start = 0) : scanned_(start) {}
    // Nothing while the text holds no whole line.
    std::optional<std::size_t> in(std::string_view text)
    {
        for (; scanned_ < text.size(); ++scanned_) {
            const char c = text[scanned_];
            if (c == '"')
                quoted_ = !quoted_;
            else if (!quoted_ && c == '\n')
                return scanned_ + 1;
            else if (!quoted_ && c == '\r') {
                // An LF may follow: until it is known, the line has not ended.
                if (scanned_ + 1 == text.size())
                    return std::nullopt;
                return scanned_ + (text[scanned_ + 1] == '\n' ? 2 : 1);
            }
        }
        return std::nullopt;
    }

private:
    std::size_t scanned_;
    bool quoted_ = false;
};

// A first line "sep=X" (as spreadsheets write it), without its line break.
bool isSeparatorLine(std::string_view line)
{
    return line.size() == 5 && (line.substr(0, 4) == "sep=" || line.substr(0, 4) == "SEP=") && line[4] != '"';
}

std::string_view withoutLineBreak(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

}  // namespace

// The first lines are held until the header line is whole: a "sep=X" line
// sets the separator (and is no row), otherwise the chooser picks it from
// the header line.
std::size_t CsvReader::settleSeparator(std::string_view head, bool whole)
{
    Impl& d = *impl_;
    std::size_t skipped = 0;
    std::string_view rest = head;
    const auto first = LineEnd().in(rest);
    const std::string_view firstLine = withoutLineBreak(first ? rest.substr(0, *first) : rest);
    if (isSeparatorLine(firstLine) && (first || whole)) {
        d.setSeparator(firstLine[4]);
        skipped = first ? *first : rest.size();
        d.line += 1;
        return skipped;
    }
    if (d.chooseSeparator)
        d.setSeparator(d.chooseSeparator(firstLine));
    return skipped;
}

bool CsvReader::read(std::FILE* in)
{
    Impl& d = *impl_;
    std::vector<char> buffer((1 << 16) + RowText::slack);
    bool first = true;
    // The bytes held until the separator is known, with `slack` bytes to spare.
    std::string head;
    bool settled = false;
    // The ends of the first line of head and, after a sep= line, of the next.
    LineEnd firstEnd;
    std::optional<LineEnd> nextEnd;
    const auto parseHead = [&](bool whole) {
        const std::size_t skipped = settleSeparator(head, whole);
        settled = true;
        const std::size_t size = head.size() - skipped;
        head.append(RowText::slack, '\0');
        d.parse(head.data() + skipped, size);
        std::string().swap(head);
    };
    while (!d.stopped) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size() - RowText::slack, in);
        if (n == 0) {
            if (std::ferror(in))
                return false;
            break;
        }
        const char* data = buffer.data();
        std::size_t size = n;
        // A byte order mark (as spreadsheets write) is not part of the header.
        if (first && size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
            data += 3;
            size -= 3;
        }
        first = false;
        if (settled) {
            d.parse(data, size);
            continue;
        }
        head.append(data, size);
        // Whole once the header line (after a sep= line) has ended, or too long to wait for.
        const auto end = firstEnd.in(head);
        const std::string_view firstLine = end ? withoutLineBreak(std::string_view(head).substr(0, *end)) : "";
        const bool sepLine = isSeparatorLine(firstLine);
        if (sepLine && !nextEnd)
            nextEnd.emplace(*end);
        if ((end && (!sepLine || nextEnd->in(head))) || head.size() > longestHeldHead)
            parseHead(false);
    }
    if (!settled)
        parseHead(true);
    d.finish();
    return true;
}

}  // namespace elcal
