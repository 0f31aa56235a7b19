#include "elcal/schedule.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "elcal/csvreader.h"
#include "elcal/fields.h"

namespace elcal {
namespace {

std::string lowered(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// Edits between a and b: insertions, deletions, substitutions and swaps of
// neighbours (optimal string alignment).
std::size_t editDistance(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::size_t> before(m + 1), previous(m + 1), current(m + 1);
    for (std::size_t j = 0; j <= m; ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        before.swap(previous);
        previous.swap(current);
    }
    return previous[m];
}

// A text of the list as one line of a message or the summary: control
// characters as blanks, cut as the table cuts it.
std::string oneLine(std::string_view text)
{
    std::string out;
    for (const char c : text)
        out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c);
    if (displayWidth(out) > longestListText) {
        std::string cut;
        for (std::size_t i = 0; i < out.size();) {
            std::size_t length = 1;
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

class Driver {
public:
    Driver(Schedule& schedule, std::string_view fileName, const ScheduleOptions& options, std::FILE* out,
           std::FILE* err)
        : schedule_(schedule), fileName_(fileName), options_(options), out_(out), err_(err)
    {
        const auto outputs = schedule_.outputColumns();
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            if (outputs[i].name == "status")
                statusCell_ = i;
            if (outputs[i].name == "drop_pct")
                dropCell_ = i;
        }
    }

    int run(std::FILE* in)
    {
        CsvReader reader([this, &reader](const CsvRow& row) { return onRow(row, reader); },
                         [this](const CsvProblem& p) { onProblem(p); });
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
        if (!sink_->finish() || (options_.format == OutputFormat::Table && !writeSummary())) {
            std::fprintf(err_, "elcal: cannot write the results: %s\n", std::strerror(errno));
            return usageError;
        }
        return status_;
    }

private:
    void usage(long line, const std::string& what)
    {
        std::fprintf(err_, "elcal: %.*s:%ld: %s\n", int(fileName_.size()), fileName_.data(), line, what.c_str());
        status_ = usageError;
    }

    void report(long line, std::string_view column, std::string_view what)
    {
        std::fprintf(err_, "%.*s:%ld: %.*s: %.*s\n", int(fileName_.size()), fileName_.data(), line,
                     int(column.size()), column.data(), int(what.size()), what.data());
        if (status_ == allRowsGood)
            status_ = someRowsBad;
    }

    // Name of the field at `position` of a row: its column, or "field N"
    // beyond the header.
    std::string fieldName(std::size_t position) const
    {
        if (position < header_.size()) {
            const int column = header_[position];
            return column >= 0 ? std::string(schedule_.inputColumns()[std::size_t(column)])
                               : extraNames_[std::size_t(-column - 1)];
        }
        return "field " + std::to_string(position + 1);
    }

    void onProblem(const CsvProblem& p)
    {
        if (!sink_) {
            usage(p.line, "header row: " + p.what);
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

    bool readHeader(const CsvRow& row, CsvReader& reader)
    {
        const auto known = schedule_.inputColumns();
        const auto outputs = schedule_.outputColumns();
        std::vector<char> present(known.size(), 0);
        // Trailing empty names (a spreadsheet's empty columns) are no columns.
        std::size_t count = row.fields.size();
        while (count > 0 && trim(row.fields[count - 1]).empty())
            --count;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view name = trim(row.fields[i]);
            const auto it = std::find_if(known.begin(), known.end(),
                                         [&](std::string_view k) { return equalsIgnoreCase(k, name); });
            if (it != known.end()) {
                const auto column = std::size_t(it - known.begin());
                if (present[column]) {
                    usage(row.lines[i], "column " + std::string(known[column]) + " given twice");
                    return false;
                }
                present[column] = 1;
                header_.push_back(int(column));
                continue;
            }
            if (name.empty()) {
                usage(row.lines[i], "empty column name (columns: " + knownList() + ")");
                return false;
            }
            if (!isValidUtf8(name)) {
                usage(row.lines[i], "column name " + inQuotes(name) + " is not valid UTF-8");
                return false;
            }
            if (const auto like = resembledColumn(name, known)) {
                usage(row.lines[i], "unknown column " + inQuotes(name) + " (did you mean " + std::string(*like) +
                                        "?) (columns: " + knownList() + ")");
                return false;
            }
            const auto sameName = [&](std::string_view other) { return equalsIgnoreCase(other, name); };
            if (std::any_of(outputs.begin(), outputs.end(), [&](const OutputColumn& c) { return sameName(c.name); })) {
                usage(row.lines[i], "column " + inQuotes(name) + " has the name of a result (rename it)");
                return false;
            }
            if (std::any_of(extraNames_.begin(), extraNames_.end(), sameName)) {
                usage(row.lines[i], "column " + inQuotes(name) + " given twice");
                return false;
            }
            extraNames_.emplace_back(name);
            header_.push_back(-int(extraNames_.size()));
        }
        if (const auto missing = schedule_.missingColumns(present)) {
            usage(row.line, *missing);
            return false;
        }
        reader.keepFields(header_.size());
        fields_.values_.assign(known.size(), std::string_view());
        extras_.assign(extraNames_.size(), std::string_view());
        cells_.assign(outputs.size(), std::string());

        // Every result column: name, the carried ones, then the schedule's.
        all_.push_back(outputs[0]);
        all_.back().listText = true;
        for (const std::string& name : extraNames_)
            all_.push_back({name, false, true});
        all_.insert(all_.end(), outputs.begin() + 1, outputs.end());
        if (!chooseColumns())
            return false;
        std::vector<OutputColumn> chosen;
        for (const std::size_t i : chosen_)
            chosen.push_back(all_[i]);
        chosenCells_.assign(chosen_.size(), std::string_view());
        // The cells written, with status and the drop for the summary.
        std::vector<char> wanted(outputs.size(), 0);
        for (const std::size_t i : chosen_)
            if (i == 0 || i > extraNames_.size())
                wanted[i == 0 ? 0 : i - extraNames_.size()] = 1;
        wanted[statusCell_] = 1;
        if (dropCell_)
            wanted[*dropCell_] = 1;
        schedule_.wantCells(wanted);
        sink_ = options_.format == OutputFormat::Csv    ? makeCsvSink(out_)
                : options_.format == OutputFormat::Json ? makeJsonSink(out_)
                                                        : makeTableSink(out_);
        sink_->header(chosen);
        if (options_.onHeader)
            options_.onHeader(row.line, header_, extraNames_);
        return true;
    }

    bool chooseColumns()
    {
        std::vector<std::string> names;
        if (options_.columns)
            names = *options_.columns;
        else if (options_.format == OutputFormat::Table)
            for (const std::string_view n : schedule_.tableColumns())
                names.emplace_back(n);
        else
            for (const OutputColumn& c : all_)
                names.emplace_back(c.name);
        for (const std::string& name : names) {
            const auto it = std::find_if(all_.begin(), all_.end(),
                                         [&](const OutputColumn& c) { return equalsIgnoreCase(c.name, trim(name)); });
            if (it == all_.end()) {
                std::string list;
                for (const OutputColumn& c : all_)
                    list += (list.empty() ? "" : ", ") + std::string(c.name);
                std::fprintf(err_, "elcal: --columns: unknown column %s (columns: %s)\n", inQuotes(name).c_str(),
                             list.c_str());
                status_ = usageError;
                return false;
            }
            const auto index = std::size_t(it - all_.begin());
            if (std::find(chosen_.begin(), chosen_.end(), index) != chosen_.end()) {
                std::fprintf(err_, "elcal: --columns: column %s given twice\n", std::string(it->name).c_str());
                status_ = usageError;
                return false;
            }
            chosen_.push_back(index);
        }
        return true;
    }

    void computeRow(const CsvRow& row)
    {
        if (row.significant > header_.size()) {
            ++badRows_;
            report(row.surplusLine, fieldName(row.surplusField),
                   std::to_string(row.significant) + " fields, the header has " + std::to_string(header_.size()));
            if (options_.onRow)
                options_.onRow({row.line, nullptr, {}, nullptr});
            return;
        }
        std::fill(fields_.values_.begin(), fields_.values_.end(), std::string_view());
        std::fill(extras_.begin(), extras_.end(), std::string_view());
        bool good = true;
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            const int column = header_[i];
            (column >= 0 ? fields_.values_[std::size_t(column)] : extras_[std::size_t(-column - 1)]) = row.fields[i];
        }
        unsigned char high = 0;  // the bytes of the row or-ed: plain ASCII needs no UTF-8 check
        for (const char c : row.text)
            high |= static_cast<unsigned char>(c);
        if (high & 0x80)
            for (std::size_t i = 0; i < row.fields.size(); ++i)
                if (!isValidUtf8(row.fields[i])) {
                    report(row.lines[i], fieldName(i), "not valid UTF-8");
                    good = false;
                }
        if (!good) {
            ++badRows_;
            seen(row, false);
            return;
        }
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
            lines_[std::size_t(header_[i])] = row.lines[i];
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
        const auto counted = std::find_if(statuses_.begin(), statuses_.end(),
                                          [&](const auto& s) { return s.first == status; });
        if (counted == statuses_.end())
            statuses_.emplace_back(status, 1);
        else
            ++counted->second;
        // A drop written shorter than the largest so far is smaller (the drops have the same decimals).
        if (dropCell_ && cells_[*dropCell_].size() >= largestDropText_.size()) {
            const auto drop = parseNumber(cells_[*dropCell_]);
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
        return std::fwrite(line.data(), 1, line.size(), out_) == line.size() && std::fflush(out_) == 0;
    }

    Schedule& schedule_;
    std::string_view fileName_;
    const ScheduleOptions& options_;
    std::FILE* out_;
    std::FILE* err_;
    int status_ = allRowsGood;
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

std::optional<std::string_view> resembledColumn(std::string_view name, std::span<const std::string_view> known)
{
    const std::string lower = lowered(name);
    const std::size_t allowed = displayWidth(name) >= 6 ? 2 : 1;
    std::optional<std::string_view> best;
    std::size_t bestDistance = allowed + 1;
    for (const std::string_view k : known) {
        const std::size_t d = editDistance(lower, k);
        if (d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best;
}

int runSchedule(Schedule& schedule, std::FILE* in, std::string_view fileName, const ScheduleOptions& options,
                std::FILE* out, std::FILE* err)
{
    Driver driver(schedule, fileName, options, out, err);
    return driver.run(in);
}

int runSchedule(Schedule& schedule, std::FILE* in, std::string_view fileName, bool csv, std::FILE* out,
                std::FILE* err)
{
    ScheduleOptions options;
    options.format = csv ? OutputFormat::Csv : OutputFormat::Table;
    return runSchedule(schedule, in, fileName, options, out, err);
}

std::optional<double> FieldReader::number(int column, std::optional<double> fallback)
{
    const std::string_view text = row_[column];
    if (trim(text).empty()) {
        if (!fallback)
            fail(column, "missing (required)");
        else
            take(column, *fallback, {});
        return fallback;
    }
    double value = 0;
    switch (readNumber(text, value)) {
    case NumberReading::Number: return value;
    case NumberReading::OutOfRange: fail(column, inQuotes(text) + " is out of range (too large or too small)"); break;
    case NumberReading::NotNumber: fail(column, inQuotes(text) + " is not a number"); break;
    }
    return std::nullopt;
}

std::optional<int> FieldReader::choice(int column, std::span<const std::string_view> options, int fallback)
{
    const std::string_view text = trim(row_[column]);
    if (text.empty()) {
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
    if (value)
        for (std::size_t i = 0; i < options.size(); ++i)
            if (*value == options[i])
                return int(i);
    fail(column, mustBe(column, optionsText));
    return std::nullopt;
}

void FieldReader::usedDefault(int column, std::string_view text) { take(column, 0, text); }

void FieldReader::take(int column, double number, std::string_view text)
{
    if (takenCount_ < taken_.size())
        taken_[takenCount_++] = {column, number, text};
}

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
                return "the default " +
                       (taken_[i].text.empty() ? plainNumber(taken_[i].number) : std::string(taken_[i].text));
    return inQuotes(text);
}

std::string FieldReader::mustBe(int column, std::string_view what) const
{
    return quoted(column) + " must be " + std::string(what);
}

}  // namespace elcal
