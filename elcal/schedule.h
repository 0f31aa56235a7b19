// A schedule is a list of feeders or rooms: CSV in, one result row per good
// input row out. The driver (runSchedule) reads the header and the rows,
// hands each row to the schedule's computeRow and sends the chosen result
// columns to a RowSink; problems go to the error stream as
// FILE:LINE: COLUMN: text. Input columns the schedule does not know are
// carried to the output right after name.
#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "elcal/fields.h"
#include "elcal/output.h"

namespace elcal {

// Exit statuses of a run.
inline constexpr int allRowsGood = 0, someRowsBad = 1, usageError = 2;

// The fields of one row by input column (the schedule's own numbering); a
// column the list does not have, or an empty field, reads as empty.
class RowFields {
public:
    std::string_view operator[](int column) const { return values_[std::size_t(column)]; }
    // True when the field holds more than blanks.
    bool has(int column) const { return !trim(values_[std::size_t(column)]).empty(); }

    std::vector<std::string_view> values_;
};

// Another spelling of a known column's name, as designers write it:
// normalised as normaliseColumnName leaves it ("wiresize", "maxvd"). With a
// unit the spelling names the unit too ("lux" is level in lux).
struct ColumnAlias {
    std::string_view alias;
    int column = 0;
    std::string_view unit = {};
};

// A unit a column's header may give (normalised as normaliseColumnName
// leaves it: "m", "w/m2", "%"). With setsColumn, the rows that leave that
// column empty take `value` there, and a row that gives another value is a
// bad row ("length (m)": unit m). A column that lists no units takes any
// text in parentheses as a note ("material (cu/al)").
struct HeaderUnit {
    int column = 0;
    std::string_view unit;
    int setsColumn = -1;
    std::string_view value = {};
};

// A header's column name as it is matched: case, blanks, "_" and "-"
// dropped; a trailing unit in parentheses or brackets, a trailing "%" or
// "pct" taken off into `unit` (lowercase, blanks dropped).
std::string normaliseColumnName(std::string_view name, std::string& unit);

// What is wrong with one field of a row.
struct FieldProblem {
    int column = 0;  // input column
    std::string what;
};

class Schedule {
public:
    virtual ~Schedule() = default;
    // Known input column names, lowercase; "name" first.
    virtual std::span<const std::string_view> inputColumns() const = 0;
    // The result columns, "name" first (the driver writes the input's name
    // there as it is) and "status" among them.
    virtual std::span<const OutputColumn> outputColumns() const = 0;
    // The result columns the text table shows by default.
    virtual std::span<const std::string_view> tableColumns() const = 0;
    // Given which known columns the header has, what is missing (a usage
    // error), if anything.
    virtual std::optional<std::string> missingColumns(std::span<const char> present) const = 0;
    // Other spellings of the input columns' names, and the units their
    // headers may give.
    virtual std::span<const ColumnAlias> columnAliases() const { return {}; }
    virtual std::span<const HeaderUnit> headerUnits() const { return {}; }
    // Which output cells will be written (by their place); a schedule may
    // leave the others unfilled.
    virtual void wantCells(std::span<const char> /*wanted*/) {}
    // Fills one cell per output column but name, or adds at least one problem.
    virtual void computeRow(const RowFields& row, std::vector<FieldProblem>& problems,
                            std::vector<std::string>& cells) = 0;
    // The number of the row just computed that the table's summary ranks
    // (the largest drop: drop_pct, as its cell shows it); nothing when the
    // row has none.
    virtual std::optional<double> summaryValue() const { return std::nullopt; }
};

// A data row as the driver read it, good or bad, for a front end that keeps
// every row (ScheduleOptions::onRow). Valid during the call only.
struct RowSeen {
    long line = 0;                          // its first line
    const RowFields* fields = nullptr;      // by input column; null when it has more fields than the header
    std::span<const std::string_view> carried;        // by carried column
    const std::vector<std::string>* cells = nullptr;  // the results of a good row; null for a bad one
};

struct ScheduleOptions {
    OutputFormat format = OutputFormat::Table;
    bool strict = false;  // a status other than ok, or a column not used, makes the exit status 1
    bool bom = false;     // a UTF-8 byte order mark before CSV output
    // The result columns in their order; the default is every column (the
    // table's own selection for the table).
    std::optional<std::vector<std::string>> columns;
    // Told once the header is read: its line, what each of its fields is
    // (an input column, or -1 - i for carried column i) and the carried
    // columns' names; then each data row after its problems are reported.
    std::function<void(long line, std::span<const int> fields, std::span<const std::string> carried,
                       char separator)>
        onHeader;
    std::function<void(const RowSeen&)> onRow;
};

// Reads the list from `in` (named `fileName` in messages), writes the
// results to `out` and problems to `err`; returns the exit status.
int runSchedule(Schedule& schedule, std::FILE* in, std::string_view fileName, const ScheduleOptions& options,
                std::FILE* out, std::FILE* err);
// The same with every column, as CSV or the table.
int runSchedule(Schedule& schedule, std::FILE* in, std::string_view fileName, bool csv, std::FILE* out,
                std::FILE* err);

// The input column `name` resembles (one edit away, or two when it has six
// or more characters; a swap of neighbours is one edit), if any.
std::optional<std::string_view> resembledColumn(std::string_view name, std::span<const std::string_view> known);

}  // namespace elcal

namespace elcal {

// Reads the fields of one row, adding a problem for each bad one. Where an
// empty field takes its column's default, messages about it quote that
// default.
class FieldReader {
public:
    FieldReader(const RowFields& row, std::vector<FieldProblem>& problems) : row_(row), problems_(problems) {}

    // The field's number; an empty field gives `fallback`, or is a problem
    // when there is none (a required column).
    std::optional<double> number(int column, std::optional<double> fallback = std::nullopt)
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
        const NumberReading reading = readNumber(text, value);
        if (reading == NumberReading::Number)
            return value;
        notNumber(column, reading);
        return std::nullopt;
    }
    // The index of the field among `options` (letters in any case); an empty
    // field gives `fallback`.
    std::optional<int> choice(int column, std::span<const std::string_view> options, int fallback);
    // The index of the field's number among `options` ("0.80" is 0.8).
    std::optional<int> numberChoice(int column, std::span<const double> options, std::string_view optionsText,
                                    int fallback);
    // Notes that the empty field of `column` stands for `text`, or for `number`.
    void usedDefault(int column, std::string_view text);
    void usedDefault(int column, double number) { take(column, number, {}); }
    void fail(int column, std::string what);

    // The field as messages name it: "\"TEXT\"", or "the default TEXT".
    std::string quoted(int column) const;
    // The problem "\"TEXT\" must be WHAT" for the field.
    std::string mustBe(int column, std::string_view what) const;

    bool good() const { return failed_ == 0; }

private:
    const RowFields& row_;
    std::vector<FieldProblem>& problems_;
    int failed_ = 0;
    // The defaults taken so far, kept as numbers or option texts until a
    // message quotes one (plain members: a reader of every row starts them
    // unset).
    struct Taken {
        int column;
        double number;
        const char* text;
        std::size_t textSize;
    };
    std::array<Taken, 24> taken_;
    std::size_t takenCount_ = 0;
    void take(int column, double number, std::string_view text)
    {
        if (takenCount_ < taken_.size())
            taken_[takenCount_++] = {column, number, text.data(), text.size()};
    }
    void notNumber(int column, NumberReading reading);
};

}  // namespace elcal
