/*
 * Drives a CSV list through a Schedule and supplies the field parsing that schedules use. The CSV
 * reader calls back for each row: the first row with content becomes the header, which fixes where
 * each column sits and creates the sink, and the rows after it are computed and go either to the
 * sink or, as problems, to the error stream. A bad header ends the run, while a bad row is
 * reported and the next one is read. FieldReader notes what is wrong with a row, and the driver
 * sorts and prints those notes once the row is done.
 */
#include "elcal/schedule.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "elcal/csvreader.h"
#include "elcal/fields.h"

namespace elcal {
namespace {

// Serves a single run, since header_, sink_ and status_ carry over from row to row. A null sink_
// means that no header has been accepted yet, and several methods decide by that.
class Driver {
public:
    Driver(Schedule& schedule, std::string_view fileName, bool csv, std::FILE* out, std::FILE* err)
        : schedule_(schedule), fileName_(fileName), csv_(csv), out_(out), err_(err)
    {
    }

    int run(std::FILE* in)
    {
        // The lambda refers to the reader while that is still being constructed, so it must not be
        // called before the constructor is done.
        CsvReader reader([this, &reader](const CsvRow& row) { return onRow(row, reader); },
                         [this](const CsvProblem& p) { onProblem(p); });
        if (!reader.read(in)) {
            std::fprintf(err_, "elcal: %.*s: %s\n", int(fileName_.size()), fileName_.data(), std::strerror(errno));
            return usageError;
        }
        // Comes before the sink test: a rejected header leaves no sink either, and its message is
        // already out.
        if (status_ == usageError)
            return usageError;
        if (!sink_) {
            usage(1, "no header row");
            return usageError;
        }
        // Needed after bad rows too, since the sink still holds text until now. A failed write
        // outweighs someRowsBad.
        if (!sink_->finish()) {
            std::fprintf(err_, "elcal: cannot write the results: %s\n", std::strerror(errno));
            return usageError;
        }
        return status_;
    }

private:
    // For problems that end the run. The names are views without a terminating zero, hence the
    // printed lengths.
    void usage(long line, const std::string& what)
    {
        std::fprintf(err_, "elcal: %.*s:%ld: %s\n", int(fileName_.size()), fileName_.data(), line, what.c_str());
        status_ = usageError;
    }

    void report(long line, std::string_view column, std::string_view what)
    {
        std::fprintf(err_, "%.*s:%ld: %.*s: %.*s\n", int(fileName_.size()), fileName_.data(), line,
                     int(column.size()), column.data(), int(what.size()), what.data());
        // Raises the status only from allRowsGood, so a usage error is never turned into a milder
        // one.
        if (status_ == allRowsGood)
            status_ = someRowsBad;
    }

    // Name of the field at `position` of a row: its column, or "field N"
    // beyond the header.
    std::string fieldName(std::size_t position) const
    {
        if (position < header_.size())
            return std::string(schedule_.inputColumns()[std::size_t(header_[position])]);
        return "field " + std::to_string(position + 1);
    }

    // The same CSV problem ends the run in the header but costs only a report in a later row.
    void onProblem(const CsvProblem& p)
    {
        if (!sink_) {
            usage(p.line, "header row: " + p.what);
            return;
        }
        report(p.line, fieldName(p.field), p.what);
    }

    // Returning false stops the reading. The blank test compares the kept fields with the full
    // count, because a row with dropped surplus fields can't be judged empty from the kept ones.
    bool onRow(const CsvRow& row, CsvReader& reader)
    {
        if (status_ == usageError)  // a bad header row: nothing more is read
            return false;
        // Rows of empty fields only (blank lines, ",,,") carry nothing.
        if (row.fields.size() == row.count &&
            std::all_of(row.fields.begin(), row.fields.end(), [](std::string_view f) { return f.empty(); }))
            return true;
        if (!sink_)
            return readHeader(row, reader);
        computeRow(row);
        return true;
    }

    bool readHeader(const CsvRow& row, CsvReader& reader)
    {
        const auto known = schedule_.inputColumns();
        std::vector<char> present(known.size(), 0);
        for (std::size_t i = 0; i < row.count; ++i) {
            const std::string_view name = trim(row.fields[i]);
            const auto it = std::find_if(known.begin(), known.end(),
                                         [&](std::string_view k) { return equalsIgnoreCase(k, name); });
            if (it == known.end()) {
                std::string list;
                for (std::string_view k : known)
                    list += (list.empty() ? "" : ", ") + std::string(k);
                usage(row.lines[i], (name.empty() ? std::string("empty column name")
                                                  : "unknown column " + inQuotes(name)) +
                                        " (columns: " + list + ")");
                return false;
            }
            const auto column = std::size_t(it - known.begin());
            // Two fields for one column would share a slot in fields_, and the later would
            // silently replace the earlier.
            if (present[column]) {
                usage(row.lines[i], "column " + std::string(known[column]) + " given twice");
                return false;
            }
            present[column] = 1;
            // Maps position to column: for a room list headed "width,length" header_ becomes 2, 1.
            header_.push_back(int(column));
        }
        if (const auto missing = schedule_.missingColumns(present)) {
            usage(row.line, *missing);
            return false;
        }
        // One field more than the header is kept to tell where the surplus starts.
        reader.keepFields(header_.size());
        // Sized by the known columns, not by the header, so a column the list lacks can be looked
        // up and reads as empty.
        fields_.values_.assign(known.size(), std::string_view());
        cells_.assign(schedule_.outputColumns().size(), std::string());
        // Created last, so a rejected header writes nothing to the output and sink_ stays null
        // until everything a row needs is set up.
        sink_ = csv_ ? makeCsvSink(out_) : makeTableSink(out_);
        sink_->header(schedule_.outputColumns());
        return true;
    }

    void computeRow(const CsvRow& row)
    {
        // With 3 header columns and a row of 5, the report names "field 4", the first surplus one.
        // A row that is too short is allowed; its absent fields read as empty.
        if (row.count > header_.size()) {
            report(row.surplusLine, fieldName(header_.size()),
                   std::to_string(row.count) + " fields, the header has " + std::to_string(header_.size()));
            return;
        }
        // A short row fills only some of the slots, and the others would otherwise still show the
        // previous row.
        std::fill(fields_.values_.begin(), fields_.values_.end(), std::string_view());
        bool good = true;
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            fields_.values_[std::size_t(header_[i])] = row.fields[i];
            // Goes on after a bad field, so that each one in the row is reported.
            if (!isValidUtf8Quick(row.fields[i])) {
                report(row.lines[i], fieldName(i), "not valid UTF-8");
                good = false;
            }
        }
        if (!good)
            return;
        problems_.clear();
        schedule_.computeRow(fields_, problems_, cells_);
        // An empty list is the sign of success. Otherwise cells_ may hold texts of an earlier row
        // and must not be written.
        if (problems_.empty()) {
            sink_->row(cells_);
            return;
        }
        // Where each column's field is (a field the row lacks: its first line, last).
        lines_.assign(fields_.values_.size(), row.line);
        // row.count is beyond every real position, so columns without a field sort to the end.
        positions_.assign(fields_.values_.size(), row.count);
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            lines_[std::size_t(header_[i])] = row.lines[i];
            positions_[std::size_t(header_[i])] = i;
        }
        // In the order of the fields in the row.
        std::stable_sort(problems_.begin(), problems_.end(), [&](const FieldProblem& a, const FieldProblem& b) {
            return positions_[std::size_t(a.column)] < positions_[std::size_t(b.column)];
        });
        for (const FieldProblem& p : problems_)
            report(lines_[std::size_t(p.column)], schedule_.inputColumns()[std::size_t(p.column)], p.what);
    }

    Schedule& schedule_;
    std::string_view fileName_;
    bool csv_;
    std::FILE* out_;
    std::FILE* err_;
    int status_ = allRowsGood;
    std::vector<int> header_;  // input column of each header position
    std::unique_ptr<RowSink> sink_;
    RowFields fields_;
    std::vector<long> lines_;
    std::vector<std::size_t> positions_;
    std::vector<FieldProblem> problems_;
    std::vector<std::string> cells_;
};

}  // namespace

// Neither opens nor closes the streams; fileName is kept as a view for the length of the call.
int runSchedule(Schedule& schedule, std::FILE* in, std::string_view fileName, bool csv, std::FILE* out,
                std::FILE* err)
{
    Driver driver(schedule, fileName, csv, out, err);
    return driver.run(in);
}

}  // namespace elcal

namespace elcal {

// An empty result comes with a recorded problem in both cases, so callers can skip further checks
// on it without losing an error.
std::optional<double> FieldReader::number(int column, std::optional<double> fallback)
{
    const std::string_view text = row_[column];
    if (trim(text).empty()) {
        if (!fallback)
            fail(column, "missing (required)");
        return fallback;
    }
    const std::optional<double> value = parseNumber(text);
    if (!value)
        fail(column, inQuotes(text) + " is not a number");
    return value;
}

// The fallback is returned unchecked and should be a valid index.
std::optional<int> FieldReader::choice(int column, std::span<const std::string_view> options, int fallback)
{
    const std::string_view text = trim(row_[column]);
    if (text.empty())
        return fallback;
    for (std::size_t i = 0; i < options.size(); ++i)
        if (equalsIgnoreCase(text, options[i]))
            return int(i);
    std::string list;
    // Joins the options as a phrase: "ft or m" for two, "a, b or c" for three.
    for (std::size_t i = 0; i < options.size(); ++i)
        list += (i == 0 ? "" : i + 1 == options.size() ? " or " : ", ") + std::string(options[i]);
    fail(column, mustBe(column, list));
    return std::nullopt;
}

std::optional<int> FieldReader::numberChoice(int column, std::span<const double> options,
                                             std::string_view optionsText, int fallback)
{
    if (trim(row_[column]).empty())
        return fallback;
    const std::optional<double> value = parseNumber(row_[column]);
    // Compared exactly, so the field must parse to the same double as the option; a value merely
    // close to it is refused.
    if (value)
        for (std::size_t i = 0; i < options.size(); ++i)
            if (*value == options[i])
                return int(i);
    fail(column, mustBe(column, optionsText));
    return std::nullopt;
}

void FieldReader::fail(int column, std::string what)
{
    problems_.push_back({column, std::move(what)});
    // Counted here and not read from the size of problems_, so good speaks for this reader alone.
    ++failed_;
}

// Only builds the text; the problem isn't recorded until it is passed to fail.
std::string FieldReader::mustBe(int column, std::string_view what) const
{
    return inQuotes(trim(row_[column])) + " must be " + std::string(what);
}

}  // namespace elcal
