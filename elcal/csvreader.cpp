#include "elcal/csvreader.h"

#include <csv.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace elcal {
namespace {

constexpr unsigned char parserOptions = CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL;

// libcsv grows its field buffer through this; refusing a size above the
// limit turns an endless field (an unclosed quote) into CSV_ENOMEM.
void* limitedRealloc(void* p, std::size_t size)
{
    if (size > CsvReader::longestField + 1024)
        return nullptr;
    return std::realloc(p, size);
}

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

}  // namespace

struct CsvReader::Impl {
    RowHandler onRow;
    ProblemHandler onProblem;
    csv_parser parser{};
    std::string text;                  // the kept fields of the row, one after the other
    std::vector<std::size_t> ends;     // where each ends in text
    std::vector<std::string_view> fields;
    std::vector<long> lines;
    std::size_t keep = std::numeric_limits<std::size_t>::max();
    std::size_t kept = 0, count = 0, significant = 0, surplusField = 0;
    long firstLine = 0, surplusLine = 0;
    long line = 1;              // line at the parser's position
    bool afterCr = false;       // the last event was a row ended by CR
    bool stopped = false;
    bool skipping = false;      // rest of a line after a quoting error

    void init()
    {
        csv_init(&parser, parserOptions);
        csv_set_realloc_func(&parser, limitedRealloc);
    }

    void clearRow()
    {
        text.clear();
        ends.clear();
        lines.clear();
        kept = count = significant = surplusField = 0;
        surplusLine = 0;
        afterCr = false;
    }

    void field(const char* data, std::size_t size)
    {
        if (count == 0)
            firstLine = line;
        if (kept < keep) {
            if (data)
                text.append(data, size);
            ends.push_back(text.size());
            lines.push_back(line);
            ++kept;
        } else if (size > 0 && surplusLine == 0) {
            surplusLine = line;
            surplusField = count;
        }
        ++count;
        if (size > 0)
            significant = count;
        afterCr = false;
        line += lineBreaks(data, size);
    }

    void rowEnd(int terminator)
    {
        if (count > 0) {
            fields.clear();
            std::size_t start = 0;
            for (std::size_t end : ends) {
                fields.emplace_back(text.data() + start, end - start);
                start = end;
            }
            if (!stopped && !onRow(CsvRow{fields, lines, count, significant, firstLine, surplusLine, surplusField}))
                stopped = true;
            clearRow();
        }
        if (terminator == '\r') {
            ++line;
            afterCr = true;
        } else if (terminator == '\n') {
            if (!afterCr)
                ++line;
            afterCr = false;
        }
    }

    static void fieldCallback(void* data, std::size_t size, void* self)
    {
        static_cast<Impl*>(self)->field(static_cast<const char*>(data), size);
    }
    static void rowCallback(int terminator, void* self) { static_cast<Impl*>(self)->rowEnd(terminator); }

    // A quoting error or a field beyond the limit: report it, drop the row
    // and start afresh after the next line break.
    void problem(const char* what)
    {
        // `line` is still the line the field being read began on.
        onProblem(CsvProblem{line, count, what});
        line += lineBreaks(reinterpret_cast<const char*>(parser.entry_buf), parser.entry_pos);
        csv_free(&parser);
        init();
        clearRow();
        skipping = true;
    }

    // Parses one chunk, skipping past problems.
    void parse(const char* data, std::size_t size)
    {
        while (size > 0 && !stopped) {
            if (skipping) {
                const void* lf = std::memchr(data, '\n', size);
                if (!lf)
                    return;
                const std::size_t skipped = static_cast<const char*>(lf) - data + 1;
                line += lineBreaks(data, skipped);
                data += skipped;
                size -= skipped;
                skipping = false;
                continue;
            }
            const std::size_t done = csv_parse(&parser, data, size, fieldCallback, rowCallback, this);
            if (done == size)
                return;
            const int error = csv_error(&parser);
            problem(error == CSV_EPARSE ? "bad quoting (a quote inside an unquoted field, or text after a closing quote)"
                                        : "field longer than 1 MiB");
            // The character at `done` is on the skipped line.
            data += done;
            size -= done;
        }
    }
};

CsvReader::CsvReader(RowHandler onRow, ProblemHandler onProblem) : impl_(std::make_unique<Impl>())
{
    impl_->onRow = std::move(onRow);
    impl_->onProblem = std::move(onProblem);
    impl_->init();
}

CsvReader::~CsvReader() { csv_free(&impl_->parser); }

void CsvReader::keepFields(std::size_t n) { impl_->keep = n; }

bool CsvReader::read(std::FILE* in)
{
    Impl& d = *impl_;
    std::vector<char> buffer(1 << 16);
    bool first = true;
    while (!d.stopped) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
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
        d.parse(data, size);
    }
    if (!d.stopped && !d.skipping &&
        csv_fini(&d.parser, Impl::fieldCallback, Impl::rowCallback, &d) != 0)
        d.onProblem(CsvProblem{d.line, d.count, "quoted field not closed"});
    return true;
}

}  // namespace elcal
