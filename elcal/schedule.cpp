/*
 * Runs a schedule over a CSV list: the first non-empty row is matched to the schedule's input
 * columns, and later rows are checked, handed to the schedule's computeRow and written to a CSV,
 * JSON or table sink. Driver holds the state of one run, and its readHeader must succeed before a
 * row is computed, because it sizes the buffers and creates the sink. Header faults end the run
 * with usageError, while a bad row is reported and left out. The free functions above Driver
 * compare names and make list text fit for messages. The FieldReader methods at the end read
 * choices, fill in defaults and word the problems of a field.
 */
#include "elcal/schedule.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "elcal/csvreader.h"
#include "elcal/fields.h"

namespace elcal {
namespace {

// Only A to Z change, whatever the locale, so the bytes of a UTF-8 character beyond ASCII pass
// through untouched. Names that differ in the case of such a character therefore stay different.
std::string lowered(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// The bytes a text holds, as a set.
struct ByteSet {
    // One bit for each of the 256 byte values: the top two bits of the byte pick the word, the low
    // six the bit in it. "a" is 97, so it sets bit 33 of bits[1]. The casts to unsigned char
    // matter, since a negative char would index before the array.
    std::uint64_t bits[4] = {};
    explicit ByteSet(std::string_view text)
    {
        for (const char c : text)
            bits[static_cast<unsigned char>(c) >> 6] |= std::uint64_t(1) << (static_cast<unsigned char>(c) & 63);
    }
    bool has(char c) const
    {
        return (bits[static_cast<unsigned char>(c) >> 6] >> (static_cast<unsigned char>(c) & 63)) & 1;
    }
};

// Edits between a (whose bytes are inA) and b: insertions, deletions,
// substitutions and swaps of neighbours (optimal string alignment); more
// than `most` where that is plain from the lengths or the bytes alone.
std::size_t editDistance(std::string_view a, const ByteSet& inA, std::string_view b, std::size_t most)
{
    // The length test comes first because each insertion or deletion changes the length by one, so
    // the difference is the least number of edits. The limit of 64 protects the fixed rows of 65
    // entries below, which also need a place for the empty prefix.
    const std::size_t n = a.size(), m = b.size();
    if ((n > m ? n - m : m - n) > most || n > 64 || m > 64)
        return most + 1;
    // Every byte of b that a lacks takes an edit of its own.
    std::size_t missing = 0;
    for (const char c : b)
        if (!inA.has(c) && ++missing > most)
            return most + 1;
    // Three rows of the table are enough: current is row i, previous row i - 1 and before row i -
    // 2, which only the swap looks at. Row 0 is j insertions for the first j bytes of b, so an
    // empty a gives m.
    std::array<std::size_t, 65> before{}, previous{}, current{};
    for (std::size_t j = 0; j <= m; ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // A swap counts as one edit instead of two substitutions. For "lenght" against
            // "length" the first four letters cost 0, and at i = j = 6 the crossed letters match,
            // so the result is before[4] + 1 = 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        // The older row has to be saved first; the other way round, before would receive row i and
        // the swap would read the wrong row.
        before = previous;
        previous = current;
    }
    return previous[m];
}

// Lowercase ASCII, without blanks, tabs, "_" and "-".
std::string compacted(std::string_view text)
{
    // "Loss_Factor" and "loss-factor" both become "lossfactor", so a header's way of joining words
    // makes no difference to the lookup.
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '_' || c == '-')
            continue;
        out.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
    }
    return out;
}

// Bytes a field may not hold: controls other than the tab (and, in quotes,
// line breaks); NUL is named apart.
enum : unsigned char { highByte = 1, controlByte = 2, nulByte = 4 };
constexpr auto byteKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (int c = 0x80; c < 0x100; ++c)
        kinds[std::size_t(c)] = highByte;
    for (int c = 0; c < 0x20; ++c)
        if (c != '\t' && c != '\n' && c != '\r')
            kinds[std::size_t(c)] = controlByte;
    kinds[0x7F] = controlByte;
    // NUL carries both bits, so a test for controlByte catches it too and nulByte only selects the
    // message.
    kinds[0] = controlByte | nulByte;
    return kinds;
}();

unsigned char kindsIn(std::string_view text)
{
    // Eight bytes at a time without a branch, for the plain text most rows
    // are: a byte below 0x20, from 0x80, or 0x7F sets a high bit and asks
    // for the closer look (a borrow sets more only next to such a byte).
    constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    // The words are only gathered with OR here and judged once after the loop. Tabs and line
    // breaks also raise the flag, being below 0x20, but the table then gives them no kind, so they
    // cost a second look and nothing more.
    std::uint64_t unusual = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        unusual |= (w - 0x20 * ones) | w | ((w ^ (0x7F * ones)) - ones);
    }
    unsigned char kinds = 0;
    for (; i < text.size(); ++i)
        kinds |= byteKinds[static_cast<unsigned char>(text[i])];
    if (!(unusual & highs))
        return kinds;
    // The loop over the tail has moved i to the end, so this goes over the whole text. Looking at
    // the tail again does no harm, as the kinds are only joined with OR.
    for (const char c : text.substr(0, i))
        kinds |= byteKinds[static_cast<unsigned char>(c)];
    return kinds;
}

// The first control byte of a text, as a code point.
std::string firstControl(std::string_view text)
{
    // Two hex digits are enough, as the marked bytes are below 0x20 or 0x7F: 0x1B gives hex[1] and
    // hex[11], "U+001B". A text without such a byte gives an empty string.
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char c : text)
        if (byteKinds[static_cast<unsigned char>(c)] & controlByte) {
            const auto u = static_cast<unsigned char>(c);
            return std::string("U+00") + hex[u >> 4] + hex[u & 15];
        }
    return {};
}

std::string separatorName(char separator)
{
    switch (separator) {
    case ',': return "comma";
    case ';': return "semicolon";
    case '\t': return "tab";
    default: return "\"" + std::string(1, separator) + "\"";
    }
}

// A text of the list as one line of a message or the summary: control
// characters as blanks, bidirectional controls escaped, cut as the table
// cuts it.
std::string oneLine(std::string_view text)
{
    std::string out;
    for (const char c : text)
        out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c);
    // Escaping comes before measuring because the escapes can change the width, and the cut has to
    // hold for the text as it is printed.
    escapeBidi(out);
    if (displayWidth(out) > longestListText) {
        std::string cut;
        for (std::size_t i = 0; i < out.size();) {
            std::size_t length = 1;
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are taken along with
            // its first byte and the cut never splits a character. The limit less one leaves room
            // for the ellipsis.
            while (i + length < out.size() && (static_cast<unsigned char>(out[i + length]) & 0xC0) == 0x80)
                ++length;
            if (displayWidth(cut) + displayWidth(std::string_view(out).substr(i, length)) > longestListText - 1)
                break;
            cut.append(out, i, length);
            i += length;
        }
        out = cut + "…";
    }
    return out;
}

// The state of one run over one list. Control comes from the CSV reader through onRow and
// onProblem, and sink_ tells the two phases apart: null while the header is awaited, set once it
// has been accepted. The file name and the options are not copied, so they must outlive the
// object.
class Driver {
public:
    Driver(Schedule& schedule, std::string_view fileName, const ScheduleOptions& options, std::FILE* out,
           std::FILE* err)
        : schedule_(schedule), fileName_(fileName), options_(options), out_(out), err_(err)
    {
        // The places of the status and the drop are looked up once, so each row reads them by
        // index. A schedule without "drop_pct" leaves dropCell_ empty, and the summary then has no
        // largest drop.
        const auto outputs = schedule_.outputColumns();
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            if (outputs[i].name == "status")
                statusCell_ = i;
            if (outputs[i].name == "drop_pct")
                dropCell_ = i;
        }
    }

    // Returns the exit status: usageError for an unreadable list, a bad header or option, or a
    // failed write, otherwise what the rows have left in status_. The order of the tests matters:
    // a header already refused has printed its message and must not also be called "no header
    // row".
    int run(std::FILE* in)
    {
        CsvReader reader([this, &reader](const CsvRow& row) { return onRow(row, reader); },
                         [this](const CsvProblem& p) { onProblem(p); });
        reader.chooseSeparator([this](std::string_view line) { return chooseSeparator(line); });
        if (!reader.read(in)) {
            std::fprintf(err_, "elcal: %.*s: %s\n", int(fileName_.size()), fileName_.data(), std::strerror(errno));
            return usageError;
        }
        if (status_ == usageError)
            return usageError;
        if (!sink_) {
            usage(1, "no header row");
            return usageError;
        }
        // The sink is finished before the summary is written, so the summary stays the last line
        // of the table. If finishing fails, no summary is attempted.
        if (!sink_->finish() || (options_.format == OutputFormat::Table && !writeSummary())) {
            std::fprintf(err_, "elcal: cannot write the results: %s\n", std::strerror(errno));
            return usageError;
        }
        return status_;
    }

private:
    // For faults that end the run. It only sets the status; the callers return false, or onRow
    // sees the status at the next row and stops the reader.
    void usage(long line, const std::string& what)
    {
        std::fprintf(err_, "elcal: %.*s:%ld: %s\n", int(fileName_.size()), fileName_.data(), line, what.c_str());
        status_ = usageError;
    }

    void report(long line, std::string_view column, std::string_view what)
    {
        std::fprintf(err_, "%.*s:%ld: %.*s: %.*s\n", int(fileName_.size()), fileName_.data(), line,
                     int(column.size()), column.data(), int(what.size()), what.data());
        // The status only moves up from allRowsGood, so a bad row cannot hide an earlier
        // usageError.
        if (status_ == allRowsGood)
            status_ = someRowsBad;
    }

    // Name of the field at `position` of a row: its column, or "field N"
    // beyond the header.
    std::string fieldName(std::size_t position) const
    {
        // Zero and above is an input column, below zero a carried one: -1 is extraNames_[0], -2 is
        // extraNames_[1].
        if (position < header_.size()) {
            const int column = header_[position];
            return column >= 0 ? std::string(schedule_.inputColumns()[std::size_t(column)])
                               : extraNames_[std::size_t(-column - 1)];
        }
        return "field " + std::to_string(position + 1);
    }

    void onProblem(const CsvProblem& p)
    {
        // Without a sink the header has not been accepted, so a malformed field there ends the
        // run. Later the same fault costs only its row, which is counted as bad here because it
        // does not go through computeRow.
        if (!sink_) {
            usage(p.line, "header row, field " + std::to_string(p.field + 1) + ": " + p.what);
            return;
        }
        ++badRows_;
        report(p.line, fieldName(p.field), p.what);
    }

    bool onRow(const CsvRow& row, CsvReader& reader)
    {
        if (status_ == usageError)  // a bad header row: nothing more is read
            return false;
        // Rows of empty fields only (blank lines, ",,,") carry nothing.
        if (row.significant == 0)
            return true;
        if (!sink_)
            return readHeader(row, reader);
        computeRow(row);
        return true;
    }

    std::string knownList() const
    {
        std::string list;
        for (std::string_view k : schedule_.inputColumns())
            list += (list.empty() ? "" : ", ") + std::string(k);
        return list;
    }

    // The known names and the other spellings of every input column.
    void learnNames()
    {
        // The names are learnt at the first lookup and kept. emplace leaves an existing key alone,
        // so where an alias is spelt like a known name, the known name wins. The keys are views of
        // the schedule's own names, which must stay in place for the whole run.
        if (!spellings_.empty())
            return;
        const auto known = schedule_.inputColumns();
        for (std::size_t i = 0; i < known.size(); ++i)
            spellings_.emplace(known[i], Spelling{int(i), {}});
        for (const ColumnAlias& a : schedule_.columnAliases())
            spellings_.emplace(a.alias, Spelling{a.column, a.unit});
    }

    // The input column a header name stands for (-1: none), and the unit
    // its header gives.
    int matchColumn(std::string_view name, std::string& unit)
    {
        learnNames();
        unit.clear();
        const auto known = schedule_.inputColumns();
        // The names as the schedule writes them are tried before any normalising. A known name
        // with an underscore could not be found by the lookup below, since normalising removes
        // underscores from the header's name but not from the key.
        for (std::size_t i = 0; i < known.size(); ++i)
            if (equalsIgnoreCase(known[i], name))
                return int(i);
        const std::string normal = normaliseColumnName(name, unit);
        const auto found = spellings_.find(normal);
        if (found == spellings_.end())
            return -1;
        if (!found->second.unit.empty()) {
            // An alias can imply a unit while the header writes another one in brackets. The two
            // are then joined into a text such as "(m against ft)", which matches no listed unit
            // written without blanks, so readHeaderUnits refuses the column where it has a list of
            // units.
            if (!unit.empty() && unit != found->second.unit)
                unit = "(" + unit + " against " + std::string(found->second.unit) + ")";
            else
                unit = found->second.unit;
        }
        return found->second.column;
    }

    // The separator that makes the most known columns of the header line:
    // comma, semicolon or tab, in that order where they tie.
    char chooseSeparator(std::string_view line)
    {
        char best = ',';
        std::size_t bestCount = 0;
        std::string unit;
        // The line is split once for each candidate and the distinct known columns are counted.
        // With "length;width" the comma finds a single unknown name and counts 0, while the
        // semicolon counts 2 if both are known. Only a higher count replaces the best, so a line
        // with no known column stays with the comma.
        for (const char separator : {',', ';', '\t'}) {
            std::vector<char> seen(schedule_.inputColumns().size(), 0);
            std::size_t count = 0;
            bool quoted = false;
            std::size_t start = 0;
            for (std::size_t i = 0; i <= line.size(); ++i) {
                // A doubled quote inside a quoted name flips the flag twice and leaves it as it
                // was, so separators within quotes do not split the name. The step at i ==
                // line.size() closes the last name even if a quote is still open.
                if (i < line.size() && line[i] == '"')
                    quoted = !quoted;
                if (i < line.size() && (quoted || line[i] != separator))
                    continue;
                std::string_view name = trim(line.substr(start, i - start));
                if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
                    name = name.substr(1, name.size() - 2);
                const int column = matchColumn(name, unit);
                if (column >= 0 && !seen[std::size_t(column)]) {
                    seen[std::size_t(column)] = 1;
                    ++count;
                }
                start = i + 1;
            }
            if (count > bestCount) {
                best = separator;
                bestCount = count;
            }
        }
        return best;
    }

    // Checks the names, then the units, the missing columns and the chosen output columns, and
    // only then creates the sink. Each failure prints one message and returns false before
    // anything is written to the output.
    bool readHeader(const CsvRow& row, CsvReader& reader)
    {
        const auto known = schedule_.inputColumns();
        const auto outputs = schedule_.outputColumns();
        std::vector<char> present(known.size(), 0);
        std::vector<std::string> units(known.size());
        std::vector<std::string_view> spelt(known.size());  // each known column's name as the header writes it
        std::vector<std::size_t> carried;                    // header positions of the carried columns
        std::unordered_set<std::string> carriedNames;        // lowercase
        // Trailing empty names (a spreadsheet's empty columns) are no columns.
        std::size_t count = row.fields.size();
        while (count > 0 && trim(row.fields[count - 1]).empty())
            --count;
        std::string unit;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view name = trim(row.fields[i]);
            // Tested before the name is matched or quoted, so a binary file or one in another
            // encoding gets a message about its bytes and not about an unknown column.
            if (const unsigned char kinds = kindsIn(name); kinds & controlByte) {
                usage(row.lineOf(i), "header field " + std::to_string(i + 1) + " holds " +
                                        (kinds & nulByte ? std::string("NUL bytes")
                                                         : "the control character " + firstControl(name)) +
                                        " (a list is text: CSV in UTF-8)");
                return false;
            }
            const int column = matchColumn(name, unit);
            if (column >= 0) {
                const auto c = std::size_t(column);
                if (present[c]) {
                    usage(row.lineOf(i), equalsIgnoreCase(spelt[c], name)
                                            ? "column " + std::string(known[c]) + " given twice"
                                            : "columns " + inQuotes(spelt[c]) + " and " + inQuotes(name) +
                                                  " are both " + std::string(known[c]));
                    return false;
                }
                present[c] = 1;
                units[c] = unit;
                spelt[c] = name;
                header_.push_back(column);
                continue;
            }
            if (name.empty()) {
                usage(row.lineOf(i), "empty column name (columns: " + knownList() + ")");
                return false;
            }
            if (!isValidUtf8(name)) {
                usage(row.lineOf(i), "column name " + inQuotes(name) + " is not valid UTF-8");
                return false;
            }
            // A near miss of a known name is refused, not carried: a mistyped "lenght" would
            // otherwise pass through as a column of its own while the values meant for the length
            // went unused.
            if (const auto like = resembledColumn(name, known)) {
                usage(row.lineOf(i), "unknown column " + inQuotes(name) + " (did you mean " + std::string(*like) +
                                        "?) (columns: " + knownList() + ")");
                return false;
            }
            // A carried column goes to the output beside the results, so sharing a result's name
            // would put two columns of that name there and make a choice by name ambiguous.
            if (std::any_of(outputs.begin(), outputs.end(),
                            [&](const OutputColumn& c) { return equalsIgnoreCase(c.name, name); })) {
                usage(row.lineOf(i), "column " + inQuotes(name) + " has the name of a result (rename it)");
                return false;
            }
            if (!carriedNames.insert(lowered(name)).second) {
                usage(row.lineOf(i), "column " + inQuotes(name) + " given twice");
                return false;
            }
            extraNames_.emplace_back(name);
            // The name has already been added, so the size is its index plus one: the first
            // carried column is stored as -1 and the second as -2, which leaves 0 and above for
            // input columns.
            header_.push_back(-int(extraNames_.size()));
            carried.push_back(i);
        }
        if (!readHeaderUnits(row, units, spelt))
            return false;
        if (const auto missing = schedule_.missingColumns(present)) {
            // The header is put together again with the separator in use, so that a wrongly
            // guessed separator shows in the message.
            std::string line;
            for (std::size_t i = 0; i < row.fields.size(); ++i)
                line += (i ? std::string(1, reader.separator()) : "") + std::string(row.fields[i]);
            usage(row.line, *missing + "; the header, read with " + separatorName(reader.separator()) +
                                " separators, is " + inQuotes(line));
            return false;
        }
        reader.keepFields(header_.size());
        // The buffers get their sizes here once; rows only overwrite the entries, so every index
        // worked out from the header stays valid.
        fields_.values_.assign(known.size(), std::string_view());
        extras_.assign(extraNames_.size(), std::string_view());
        cells_.assign(outputs.size(), std::string());

        // Every result column: name, the carried ones, then the schedule's.
        all_.push_back(outputs[0]);
        all_.back().listText = true;
        for (const std::string& name : extraNames_)
            all_.push_back({name, false, true});
        all_.insert(all_.end(), outputs.begin() + 1, outputs.end());
        // The columns are chosen before the notes on carried columns are printed, so a bad
        // --columns gives its own message alone.
        if (!chooseColumns())
            return false;
        for (const std::size_t i : carried)
            notUsed(row.lineOf(i), trim(row.fields[i]));
        std::vector<OutputColumn> chosen;
        for (const std::size_t i : chosen_)
            chosen.push_back(all_[i]);
        chosenCells_.assign(chosen_.size(), std::string_view());
        // The cells written, with status and the drop for the summary.
        std::vector<char> wanted(outputs.size(), 0);
        // Carried columns are skipped, as the schedule does not compute them. Status is wanted
        // even when it is not shown, because written() reads it for the strict option and for the
        // summary's counts.
        for (const std::size_t i : chosen_)
            if (i == 0 || i > extraNames_.size())
                wanted[i == 0 ? 0 : i - extraNames_.size()] = 1;
        wanted[statusCell_] = 1;
        if (dropCell_)
            wanted[*dropCell_] = 1;
        schedule_.wantCells(wanted);
        // The byte order mark has to be the first thing in the output, so it goes out before the
        // sink is created and writes its header.
        if (options_.bom && options_.format == OutputFormat::Csv)
            std::fputs("\xEF\xBB\xBF", out_);
        sink_ = options_.format == OutputFormat::Csv    ? makeCsvSink(out_)
                : options_.format == OutputFormat::Json ? makeJsonSink(out_)
                                                        : makeTableSink(out_);
        sink_->header(chosen);
        if (options_.onHeader)
            options_.onHeader(row.line, header_, extraNames_, reader.separator());
        return true;
    }

    // The units the header gives: each one of its column's, and those that
    // set another column (the rows' unit) agreeing with each other.
    bool readHeaderUnits(const CsvRow& row, const std::vector<std::string>& units,
                         const std::vector<std::string_view>& spelt)
    {
        const auto known = schedule_.inputColumns();
        const auto listed = schedule_.headerUnits();
        for (std::size_t c = 0; c < known.size(); ++c) {
            if (units[c].empty())
                continue;
            // Collects the units this column may have, for the message, and looks for the one
            // given. The comparison is exact, because normaliseColumnName has already lowered the
            // unit and removed its blanks.
            std::string list;
            const HeaderUnit* match = nullptr;
            for (const HeaderUnit& u : listed) {
                if (u.column != int(c))
                    continue;
                list += (list.empty() ? "" : ", ") + std::string(u.unit);
                if (u.unit == units[c])
                    match = &u;
            }
            if (list.empty())
                continue;  // a note, such as the values a column takes
            const auto at = std::find(header_.begin(), header_.end(), int(c)) - header_.begin();
            const long line = row.lineOf(std::size_t(at));
            if (!match) {
                usage(line, "column " + inQuotes(spelt[c]) + " gives a unit that is not one of " +
                                std::string(known[c]) + "'s (" + list + ")");
                return false;
            }
            if (match->setsColumn < 0)
                continue;
            // The first header that sets a column decides its value and later ones must agree. If
            // "length (m)" and "width (ft)" both set the unit column, the second is refused, and
            // both names appear in the message.
            const auto other = std::find_if(headerValues_.begin(), headerValues_.end(),
                                            [&](const HeaderValue& v) { return v.column == match->setsColumn; });
            if (other == headerValues_.end()) {
                headerValues_.push_back({match->setsColumn, match->value, std::string(spelt[c])});
            } else if (!equalsIgnoreCase(other->value, match->value)) {
                usage(line, "columns " + inQuotes(other->from) + " and " + inQuotes(spelt[c]) +
                                " give different units (" + std::string(other->value) + " and " +
                                std::string(match->value) + ")");
                return false;
            }
        }
        return true;
    }

    // A carried column, named once, with the known column it may stand for.
    void notUsed(long line, std::string_view name)
    {
        std::string unit;
        const std::string normal = normaliseColumnName(name, unit);
        // Names at least six columns wide may differ by two edits, shorter ones by one, since two
        // edits would turn a short name into almost any other.
        const std::size_t allowed = displayWidth(normal) >= 6 ? 2 : 1;
        std::optional<int> best;
        std::size_t bestDistance = allowed + 1;
        const ByteSet bytes(normal);
        for (const auto& [spelling, column] : spellings_) {
            const std::size_t d = editDistance(normal, bytes, spelling, allowed);
            // The map has no fixed order, so of equally close spellings the lowest column is taken
            // and the hint is the same from run to run. The test of best keeps out a distance of
            // allowed + 1, which is where bestDistance starts.
            if (d < bestDistance || (d == bestDistance && best && column.column < *best)) {
                best = column.column;
                bestDistance = d;
            }
        }
        std::string like;
        if (best)
            like = " (did you mean " + std::string(schedule_.inputColumns()[std::size_t(*best)]) + "?)";
        std::fprintf(err_, "%.*s:%ld: column %s is not used and is carried to the output%s\n", int(fileName_.size()),
                     fileName_.data(), line, inQuotes(name).c_str(), like.c_str());
        if (options_.strict && status_ == allRowsGood)
            status_ = someRowsBad;
    }

    bool chooseColumns()
    {
        // The names come from --columns, from the schedule's own choice for the table, or are all
        // the columns, and all three go through the same lookup. chosen_ keeps the order in which
        // they are named, which is the order of the output.
        std::vector<std::string> names;
        if (options_.columns)
            names = *options_.columns;
        else if (options_.format == OutputFormat::Table)
            for (const std::string_view n : schedule_.tableColumns())
                names.emplace_back(n);
        else
            for (const OutputColumn& c : all_)
                names.emplace_back(c.name);
        // Lowercase names to places; the first of a name wins.
        std::unordered_map<std::string, std::size_t> places;
        for (std::size_t i = 0; i < all_.size(); ++i)
            places.emplace(lowered(all_[i].name), i);
        std::vector<char> taken(all_.size(), 0);
        for (const std::string& name : names) {
            const auto place = places.find(lowered(trim(name)));
            if (place == places.end()) {
                std::string list;
                for (const OutputColumn& c : all_)
                    list += (list.empty() ? "" : ", ") + std::string(c.name);
                std::fprintf(err_, "elcal: --columns: unknown column %s (columns: %s)\n", inQuotes(name).c_str(),
                             list.c_str());
                status_ = usageError;
                return false;
            }
            // Duplicates are recognised by the place found, not by the text, so "status,Status"
            // counts as the same column twice.
            const std::size_t index = place->second;
            if (taken[index]) {
                std::fprintf(err_, "elcal: --columns: column %s given twice\n", std::string(all_[index].name).c_str());
                status_ = usageError;
                return false;
            }
            taken[index] = 1;
            chosen_.push_back(index);
        }
        return true;
    }

    void computeRow(const CsvRow& row)
    {
        // Such a row is refused whole, since its values cannot be assigned to columns with any
        // certainty. The callback gets null for the fields because none have been read for this
        // row.
        if (row.significant > header_.size()) {
            ++badRows_;
            report(row.surplusLine, fieldName(row.surplusField),
                   std::to_string(row.significant) + " fields, the header has " + std::to_string(header_.size()));
            if (options_.onRow)
                options_.onRow({row.line, nullptr, {}, nullptr});
            return;
        }
        // Cleared first because a row may be shorter than the header: the columns it lacks must be
        // empty, not hold views left from the previous row.
        std::fill(fields_.values_.begin(), fields_.values_.end(), std::string_view());
        std::fill(extras_.begin(), extras_.end(), std::string_view());
        bool good = true;
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            // Indexing header_ by field position needs a row to hold no more fields than the
            // header, which is why readHeader passes that number to keepFields.
            const int column = header_[i];
            (column >= 0 ? fields_.values_[std::size_t(column)] : extras_[std::size_t(-column - 1)]) = row.fields[i];
        }
        // The kinds of the row's bytes together: plain text needs no closer look.
        if (const unsigned char kinds = row.printable ? 0 : kindsIn(row.text); kinds != 0)
            for (std::size_t i = 0; i < row.fields.size(); ++i) {
                // The kinds of the whole row decide which tests its fields need. A field gets one
                // report at most: if it is not valid UTF-8, it is not searched for control
                // characters as well.
                const std::string_view field = row.fields[i];
                if ((kinds & highByte) && !isValidUtf8(field)) {
                    report(row.lineOf(i), fieldName(i), "not valid UTF-8");
                    good = false;
                } else if (const unsigned char own = (kinds & controlByte) ? kindsIn(field) : 0; own & controlByte) {
                    report(row.lineOf(i), fieldName(i),
                           own & nulByte ? "holds a NUL byte"
                                         : "holds the control character " + firstControl(field) +
                                               " (only tabs, and line breaks in quotes, may be in a field)");
                    good = false;
                }
            }
        // Where the header gives a column's value (the unit of "length (m)"), a row agrees or leaves it empty.
        for (const HeaderValue& v : headerValues_) {
            // A reference, so an empty field takes on the header's value and the schedule reads it
            // as if the row had given it. A differing value can only come from a column that is in
            // the header, so the search for its position succeeds.
            std::string_view& field = fields_.values_[std::size_t(v.column)];
            if (trim(field).empty()) {
                field = v.value;
            } else if (!equalsIgnoreCase(trim(field), v.value)) {
                const auto at = std::find(header_.begin(), header_.end(), v.column) - header_.begin();
                report(row.lineOf(std::size_t(at)), schedule_.inputColumns()[std::size_t(v.column)],
                       inQuotes(trim(field)) + " differs from the header's " + std::string(v.value) + " (" +
                           inQuotes(v.from) + ")");
                good = false;
            }
        }
        // A row with unreadable bytes or a contradicted unit never reaches the schedule, so its
        // problems are reported without any of the schedule's.
        if (!good) {
            ++badRows_;
            seen(row, false);
            return;
        }
        // The schedule only adds to the list, and an empty list afterwards is what makes a row
        // good. Left uncleared, one bad row would make the rows after it bad too.
        problems_.clear();
        schedule_.computeRow(fields_, problems_, cells_);
        if (problems_.empty()) {
            written(row);
            seen(row, true);
            return;
        }
        ++badRows_;
        // Where each column's field is (a field the row lacks: its first line, last).
        lines_.assign(fields_.values_.size(), row.line);
        positions_.assign(fields_.values_.size(), row.count);
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            if (header_[i] < 0)
                continue;
            lines_[std::size_t(header_[i])] = row.lineOf(i);
            positions_[std::size_t(header_[i])] = i;
        }
        // In the order of the fields in the row.
        std::stable_sort(problems_.begin(), problems_.end(), [&](const FieldProblem& a, const FieldProblem& b) {
            return positions_[std::size_t(a.column)] < positions_[std::size_t(b.column)];
        });
        for (const FieldProblem& p : problems_)
            report(lines_[std::size_t(p.column)], schedule_.inputColumns()[std::size_t(p.column)], p.what);
        seen(row, false);
    }

    // The callback gets pointers to the run's own buffers, which the next row overwrites, so it
    // has to use or copy them before it returns. Null cells mark a bad row.
    void seen(const CsvRow& row, bool good)
    {
        if (options_.onRow)
            options_.onRow({row.line, &fields_, extras_, good ? &cells_ : nullptr});
    }

    // A good row: its chosen cells to the sink, its status counted.
    void written(const CsvRow& row)
    {
        const std::size_t extras = extras_.size();
        for (std::size_t i = 0; i < chosen_.size(); ++i) {
            const std::size_t c = chosen_[i];
            // The first result column repeats the first input field as the list has it, without
            // asking the schedule. With two carried columns, c = 1 and 2 are extras_[0] and
            // extras_[1], and c = 3 is cells_[1].
            chosenCells_[i] = c == 0 ? fields_.values_[0]
                              : c <= extras ? extras_[c - 1]
                                            : std::string_view(cells_[c - extras]);
        }
        sink_->row(chosenCells_);
        ++rows_;
        const std::string& status = cells_[statusCell_];
        if (status != "ok" && options_.strict && status_ == allRowsGood)
            status_ = someRowsBad;
        if (options_.format != OutputFormat::Table)
            return;
        // A plain list searched from the front: it keeps the statuses in the order they first
        // appear, which is the order the summary names them in.
        const auto counted = std::find_if(statuses_.begin(), statuses_.end(),
                                          [&](const auto& s) { return s.first == status; });
        if (counted == statuses_.end())
            statuses_.emplace_back(status, 1);
        else
            ++counted->second;
        if (dropCell_) {
            const auto drop = schedule_.summaryValue();
            // Only a larger drop replaces the one kept, so the first of equal rows is named. Its
            // text and name are copied, because the cells and fields change with the next row.
            if (drop && (!largestDrop_ || *drop > *largestDrop_)) {
                largestDrop_ = drop;
                largestDropText_ = cells_[*dropCell_];
                const std::string_view name = fields_.values_[0];
                largestDropName_ = name.empty() ? "line " + std::to_string(row.line) : oneLine(name);
            }
        }
    }

    // The table's last line: rows, how many have each status, the largest drop.
    bool writeSummary()
    {
        // rows_ counts the good rows only, and bad ones are named at the end. A line may read "3
        // rows: 2 ok, 1 low; 1 bad row left out", which comes from a list of four rows.
        std::string line = std::to_string(rows_) + (rows_ == 1 ? " row" : " rows");
        long ok = 0;
        for (const auto& [status, count] : statuses_)
            if (status == "ok")
                ok = count;
        if (rows_ > 0) {
            line += ": " + std::to_string(ok) + " ok";
            for (const auto& [status, count] : statuses_)
                if (status != "ok")
                    line += ", " + std::to_string(count) + " " + status;
        }
        if (largestDrop_)
            line += "; largest drop " + largestDropText_ + " % (" + largestDropName_ + ")";
        if (badRows_ > 0)
            line += "; " + std::to_string(badRows_) + (badRows_ == 1 ? " bad row" : " bad rows") + " left out";
        line += "\n";
        // The flush is part of the test: a full disk may show only when the buffered output is
        // really written.
        return std::fwrite(line.data(), 1, line.size(), out_) == line.size() && std::fflush(out_) == 0;
    }

    // What a header spelling leads to: the input column, and the unit an alias implies, empty
    // where it implies none.
    struct Spelling {
        int column;
        std::string_view unit;
    };
    // A value the header gives a column (the unit of "length (m)").
    struct HeaderValue {
        int column;
        std::string_view value;
        std::string from;  // the header's name that gives it
    };

    Schedule& schedule_;
    std::unordered_map<std::string_view, Spelling> spellings_;
    std::vector<HeaderValue> headerValues_;
    std::string_view fileName_;
    const ScheduleOptions& options_;
    std::FILE* out_;
    std::FILE* err_;
    int status_ = allRowsGood;
    // Written by readHeader and fixed from then on; each later step from a field's position to its
    // column goes through it.
    std::vector<int> header_;  // input column of each header position; -1 - i for carried column i
    std::vector<std::string> extraNames_;
    std::vector<OutputColumn> all_;  // every result column
    std::vector<std::size_t> chosen_;  // into all_
    std::unique_ptr<RowSink> sink_;
    RowFields fields_;
    std::vector<std::string_view> extras_, chosenCells_;
    std::vector<long> lines_;
    std::vector<std::size_t> positions_;
    std::vector<FieldProblem> problems_;
    std::vector<std::string> cells_;
    std::size_t statusCell_ = 0;
    std::optional<std::size_t> dropCell_;
    long rows_ = 0, badRows_ = 0;
    std::vector<std::pair<std::string, long>> statuses_;
    std::optional<double> largestDrop_;
    std::string largestDropText_, largestDropName_;
};

}  // namespace

// Only the given name is lowered, so the known names are expected in lower case; a capital there
// would count as an edit. Of equally close names the first in the list wins, and nullopt means
// that none is within the limit.
std::optional<std::string_view> resembledColumn(std::string_view name, std::span<const std::string_view> known)
{
    const std::string lower = lowered(name);
    const std::size_t allowed = displayWidth(name) >= 6 ? 2 : 1;
    std::optional<std::string_view> best;
    std::size_t bestDistance = allowed + 1;
    const ByteSet bytes(lower);
    for (const std::string_view k : known) {
        const std::size_t d = editDistance(lower, bytes, k, allowed);
        if (d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best;
}

// Splits a header name into a compacted name and a unit: "Length (m)" gives "length" and "m",
// "Drop %" and "drop_pct" both give "drop" and "%". A name without any of these endings leaves the
// unit empty.
std::string normaliseColumnName(std::string_view name, std::string& unit)
{
    unit.clear();
    name = trim(name);
    if (!name.empty() && (name.back() == ')' || name.back() == ']')) {
        const auto open = name.rfind(name.back() == ')' ? '(' : '[');
        // A bracket at the very start is kept as the name, since "(m)" would leave nothing before
        // it. For "Length (m)", size 10 with the bracket at 7, the unit is the 10 - 7 - 2 = 1 byte
        // after it; it must be read before the name is shortened.
        if (open != std::string_view::npos && open > 0) {
            unit = compacted(name.substr(open + 1, name.size() - open - 2));
            name = trim(name.substr(0, open));
        }
    } else if (!name.empty() && name.back() == '%') {
        unit = "%";
        name = trim(name.substr(0, name.size() - 1));
    }
    std::string normal = compacted(name);
    // The ending counts as a unit only if something stands before it, so a column called just
    // "pct" keeps its name. A unit already found in brackets wins, and the ending then stays part
    // of the name.
    if (unit.empty() && normal.size() > 3 && normal.ends_with("pct")) {
        unit = "%";
        normal.resize(normal.size() - 3);
    }
    return normal;
}

// Each call has its own Driver, so nothing the driver keeps carries over from one list to the
// next. The schedule is the caller's and keeps its own state.
int runSchedule(Schedule& schedule, std::FILE* in, std::string_view fileName, const ScheduleOptions& options,
                std::FILE* out, std::FILE* err)
{
    Driver driver(schedule, fileName, options, out, err);
    return driver.run(in);
}

int runSchedule(Schedule& schedule, std::FILE* in, std::string_view fileName, bool csv, std::FILE* out,
                std::FILE* err)
{
    // The short form only picks between CSV and the table; every other option keeps its default.
    ScheduleOptions options;
    options.format = csv ? OutputFormat::Csv : OutputFormat::Table;
    return runSchedule(schedule, in, fileName, options, out, err);
}

void FieldReader::notNumber(int column, NumberReading reading)
{
    // The field is quoted as it stands in the list, blanks included, so the reader of the message
    // can find it there.
    const std::string_view text = row_[column];
    fail(column, inQuotes(text) + (reading == NumberReading::OutOfRange ? " is out of range (too large or too small)"
                                                                        : " is not a number"));
}

std::optional<int> FieldReader::choice(int column, std::span<const std::string_view> options, int fallback)
{
    const std::string_view text = trim(row_[column]);
    if (text.empty()) {
        // An empty field takes the fallback, which must be a valid index into the options. The
        // default is recorded so that a later message on this column can name it.
        take(column, 0, options[std::size_t(fallback)]);
        return fallback;
    }
    for (std::size_t i = 0; i < options.size(); ++i)
        if (text == options[i])  // as the options are written, the usual case
            return int(i);
    for (std::size_t i = 0; i < options.size(); ++i)
        if (equalsIgnoreCase(text, options[i]))
            return int(i);
    std::string list;
    // Builds the list for the message with "or" before the last option: three options read "a, b
    // or c", two read "a or b".
    for (std::size_t i = 0; i < options.size(); ++i)
        list += (i == 0 ? "" : i + 1 == options.size() ? " or " : ", ") + std::string(options[i]);
    fail(column, mustBe(column, list));
    return std::nullopt;
}

std::optional<int> FieldReader::numberChoice(int column, std::span<const double> options,
                                             std::string_view optionsText, int fallback)
{
    if (trim(row_[column]).empty()) {
        take(column, options[std::size_t(fallback)], {});
        return fallback;
    }
    const std::optional<double> value = parseNumber(row_[column]);
    // The values are compared as numbers and exactly, without a tolerance, so how a number is
    // written does not matter but a value only close to an option is refused. Text that is no
    // number gets the same message as a number not on the list.
    if (value)
        for (std::size_t i = 0; i < options.size(); ++i)
            if (*value == options[i])
                return int(i);
    fail(column, mustBe(column, optionsText));
    return std::nullopt;
}

void FieldReader::usedDefault(int column, std::string_view text) { take(column, 0, text); }

// The problem and the count go up together, so a failure must be added through here and not to the
// list directly.
void FieldReader::fail(int column, std::string what)
{
    problems_.push_back({column, std::move(what)});
    ++failed_;
}

std::string FieldReader::quoted(int column) const
{
    const std::string_view text = trim(row_[column]);
    if (text.empty())
        for (std::size_t i = takenCount_; i-- > 0;)
            if (taken_[i].column == column)
                return "the default " + (taken_[i].textSize == 0 ? plainNumber(taken_[i].number)
                                                                 : std::string(taken_[i].text, taken_[i].textSize));
    return inQuotes(text);
}

std::string FieldReader::mustBe(int column, std::string_view what) const
{
    return quoted(column) + " must be " + std::string(what);
}

}  // namespace elcal
