// The schedule window's one door to elcal and the schedule core: the
// columns of each kind of list, a row's input texts computed into result
// texts (and the core's status flags) or problems, the drop picture from the
// core's typed result, and lists read and written as elcal reads them.
// Nothing else in the window includes elcal or the core, so the window
// follows elcal's columns and rules as they change.
//
// Plain C++ (no Qt): rows are texts, as a list holds them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sched {

enum class Kind { Feeders, Rooms };

// How an input column is edited.
enum class InputType {
    Text,    // any text
    Number,  // a number as the lists write it
    Choice,  // one of `options`
    Wire,    // a wire size of the row's material, or auto
    Runs,    // 1 to the most parallel runs, or auto
};

struct InputColumn {
    std::string name;  // as elcal reads it
    InputType type = InputType::Text;
    std::vector<std::string> options;  // Choice, Runs: the texts elcal reads
};

struct ResultColumn {
    std::string name;
    bool numeric = false;
};

// How a row stands, for its colour.
enum class Standing { Ok, Near, Failing, Bad };

// The checks a good row fails, as the schedule core flags them.
enum Check : unsigned {
    AmpacityFails = 1, DropFails = 2, ParallelFails = 4,  // feeders
    NoWire = 8,                                          // feeders: nothing passes ("none")
    NearAmpacity = 16,                                   // feeders: the load is near or over the in-conduit ampacity
    RcrOutside = 32, OverPower = 64,                     // rooms
};

struct Row {
    std::vector<std::string> inputs;    // by input column
    std::vector<std::string> carried;   // by carried column of the document
    std::vector<std::string> results;   // by result column ("name" first); empty on a bad row
    std::vector<std::string> problems;  // as elcal reports them: FILE:LINE: COLUMN: what ("COLUMN: what" once edited)
    unsigned checks = 0;                // Check bits of a good row
    // While a bad row read from a file is not edited: its text as read
    // (its lines, without the last line break), written back as it is.
    std::optional<std::string> raw;
    long line = 0;  // its first line in the file read (0: made in the window)
    bool bad() const { return !problems.empty(); }
};

struct Document {
    std::vector<std::string> carriedNames;
    std::vector<Row> rows;
    // The file's header line as read and what each of its fields is:
    // an input column, -1 - i for carried column i, or savedResult - i for
    // result column i saved with it. A raw row's fields are in this order,
    // so it is kept; columns the window adds come after.
    std::string headerText;
    std::vector<int> headerColumns;
    std::string lineEnd = "\n";
    char separator = ',';   // as the header was read
    std::string preamble;   // the lines before the header (a "sep=;" line), as read
    bool withResults = false;  // save the results too (result_NAME columns)
    std::vector<std::string> notices;  // about the header, as elcal writes them
};

// A feeder's drop against its length, for the picture.
struct DropPlot {
    std::vector<std::pair<double, double>> points;  // length (the row's unit), drop (percent): 0 to twice the length
    double length = 0;
    double maxDrop = 0;              // percent
    std::optional<double> maxLength;  // where the drop reaches maxDrop; nothing beyond the length limit
    std::string unit, wire;
};

// A room's luminaire, for the picture: two planes of candelas and the CU
// table at the room's reflectances.
struct PhotometryPlot {
    std::string title;
    // (vertical angle, cd), 0 (nadir) to 180, for C0, C180, C90, C270.
    std::vector<std::pair<double, double>> c0, c180, c90, c270;
    std::vector<std::pair<int, double>> cuTable;  // RCR 0 to 10, CU
    double rcr = 0;                              // the room's
    double ceiling = 0, walls = 0, floor = 0;    // percent
};

class Backend {
public:
    explicit Backend(Kind kind);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    Kind kind() const { return kind_; }
    const std::vector<InputColumn>& inputs() const { return inputs_; }
    const std::vector<ResultColumn>& results() const { return results_; }
    // Place of a column by name; -1 when there is none.
    int inputIndex(std::string_view name) const;
    int resultIndex(std::string_view name) const;
    // The result columns elcal's text table shows.
    std::vector<std::string> tableColumns() const;

    // A row of empty inputs, computed.
    Row blankRow(std::size_t carried);
    // Computes the results or the problems of the row from its inputs; the
    // raw text is let go.
    void compute(Row& row);
    Standing standing(const Row& row) const;
    // What the status means: the failed checks and their rules, or the problems.
    std::string explanation(const Row& row) const;
    // The sizes a wire cell of the row offers ("auto" first).
    std::vector<std::string> wireSizes(const Row& row) const;

    // The list's file, to which photometric files are relative.
    void setListFile(const std::string& path);
    // Reads a list as elcal does, keeping bad rows; false with `error` for a
    // list elcal refuses as a whole (elcal's own message).
    bool read(const std::string& path, Document& doc, std::string& error);
    bool readText(std::string_view bytes, std::string_view fileName, Document& doc, std::string& error);
    std::string writeText(const Document& doc) const;
    bool write(const std::string& path, const Document& doc, std::string& error) const;

    std::optional<DropPlot> dropPlot(const Row& row);
    // Nothing, with `error` when the file cannot be read, for a row without one.
    std::optional<PhotometryPlot> photometryPlot(const Row& row, std::string& error) const;

    // The code tables the rows use, as a page names them ("NEC (1996 table)").
    std::string codesUsed(const Document& doc) const;

private:
    struct Schedules;
    Kind kind_;
    std::vector<InputColumn> inputs_;
    std::vector<ResultColumn> results_;
    std::unique_ptr<Schedules> schedules_;
    std::string listFile_;
};

// Reads a list as feeders, else as rooms; nothing when elcal refuses both,
// with elcal's message for the kind whose columns the header is nearer to.
// `rooms` is asked for only when the list is no feeder list.
std::optional<Kind> readEitherList(const std::string& path, Backend& feeders, const std::function<Backend&()>& rooms,
                                   Document& doc, std::string& error);

// The prefix of a saved result's column ("result_wire").
inline constexpr std::string_view resultPrefix = "result_";
inline constexpr int savedResult = -2000000;

}  // namespace sched
