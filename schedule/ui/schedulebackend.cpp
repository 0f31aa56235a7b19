/*
 * Reads a list of feeders or rooms into rows, recomputes rows that are edited and writes the list
 * back. readText runs elcal over the bytes, collects header, cells and messages, and matches them
 * with the text's own lines, so that a row elcal rejects keeps its raw text. compute refreshes one
 * row after an edit; standing, explanation and the plots work from the row it leaves. Columns are
 * plain ints shared by these steps: indices into inputs_ and results_, and negative codes for
 * carried and saved-result columns, which writeText decodes again.
 */
#include "schedule/ui/schedulebackend.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "elcal/feeders.h"
#include "elcal/fields.h"
#include "elcal/rooms.h"
#include "elcal/schedule.h"
#include "lumora/core/photometry.h"
#include "ohmfall/core/limits.h"
#include "schedule/core/feeder.h"
#include "schedule/core/room.h"

namespace sched {

// One schedule reads the lists, another computes the edited rows (each keeps
// its own photometric files).
struct Backend::Schedules {
    explicit Schedules(Kind kind)
    {
        if (kind == Kind::Feeders) {
            reading = std::make_unique<elcal::FeederSchedule>();
            computing = std::make_unique<elcal::FeederSchedule>();
        } else {
            reading = std::make_unique<elcal::RoomSchedule>();
            computing = std::make_unique<elcal::RoomSchedule>();
        }
    }
    std::unique_ptr<elcal::Schedule> reading, computing;
    // Scratch of compute, refilled at each call, so two computations on one Backend must not
    // overlap.
    std::vector<elcal::FieldProblem> problems;
    std::vector<std::string> cells;

    // The Check bits of the row `s` just computed.
    static unsigned checksOf(const elcal::Schedule& s)
    {
        unsigned checks = 0;
        if (const auto* feeders = dynamic_cast<const elcal::FeederSchedule*>(&s)) {
            if (const auto& r = feeders->lastResult()) {
                // The bits of failed are copied by mask, not translated, so the two sets of values
                // must agree; this stops the build if one side is renumbered.
                static_assert(unsigned(ohmfall::ampacityCheck) == AmpacityFails &&
                              unsigned(ohmfall::dropCheck) == DropFails &&
                              unsigned(ohmfall::parallelCheck) == ParallelFails);
                checks = r->failed & (AmpacityFails | DropFails | ParallelFails);
                if (!r->wire)
                    checks |= NoWire;
                else if (r->verdict != ohmfall::Verdict::Green)
                    checks |= NearAmpacity;
            }
        } else if (const auto* rooms = dynamic_cast<const elcal::RoomSchedule*>(&s)) {
            const unsigned status = rooms->lastStatus().value_or(0);
            if (status & schedule::roomRcrOutside)
                checks |= RcrOutside;
            if (status & schedule::roomOverPower)
                checks |= OverPower;
        }
        return checks;
    }
};

namespace {

// The editors of the columns whose texts elcal reads from a list of its own;
// every other column is edited as text (a number where it is one).
struct Editing {
    // A view of a string literal; a name built at run time would have to outlive the static list.
    std::string_view name;
    InputType type;
    std::vector<std::string> options;
};

const std::vector<Editing>& feederEditing()
{
    static const std::vector<Editing> editing = [] {
        std::vector<std::string> runs{"auto"};
        for (int i = 1; i <= ohmfall::mostParallelRuns; ++i)
            runs.push_back(std::to_string(i));
        return std::vector<Editing>{
            {"system", InputType::Choice, {"3", "1"}},
            {"voltage", InputType::Number, {}},
            {"current", InputType::Number, {}},
            {"power", InputType::Number, {}},
            {"pf", InputType::Choice, {"1", "0.9", "0.8"}},
            {"material", InputType::Choice, {"cu", "al"}},
            {"conduit", InputType::Choice, {"magnetic", "nonmagnetic"}},
            {"rating", InputType::Choice, {"90", "75"}},
            {"terminals", InputType::Choice, {"75", "90", "60"}},
            {"load", InputType::Choice, {"general", "continuous", "motor"}},
            {"code", InputType::Choice, {"nec", "cec"}},
            {"edition", InputType::Choice, {"2023", "1996"}},
            {"insulation", InputType::Choice, {"xlpe", "thin"}},
            {"runs", InputType::Runs, runs},
            {"length", InputType::Number, {}},
            {"unit", InputType::Choice, {"ft", "m"}},
            {"wire", InputType::Wire, {}},
            {"maxdrop", InputType::Number, {}},
            {"ambient", InputType::Number, {}},
            {"conductors", InputType::Number, {}},
        };
    }();
    return editing;
}

// A column left out here, such as photometry, has no entry and so stays Text in the constructor.
const std::vector<Editing>& roomEditing()
{
    static const std::vector<Editing> editing = [] {
        std::vector<Editing> list;
        for (const char* n : {"length", "width", "height", "lumens", "lamps", "cu", "lld", "ldd", "level", "watts",
                              "sc", "maxwatts", "ceiling", "walls", "floor"})
            list.push_back({n, InputType::Number, {}});
        list.push_back({"unit", InputType::Choice, {"ft", "m"}});
        list.push_back({"levelunit", InputType::Choice, {"fc", "lux"}});
        return list;
    }();
    return editing;
}

// Half-open byte offsets into the text: in "ab", LF, "cd" the lines are 0 to 2 and 3 to 5.
struct Line {
    std::size_t begin = 0, end = 0;  // without the line break
};

// The lines of a text, broken as the reader breaks them (LF, CRLF, a lone CR).
std::vector<Line> splitLines(std::string_view text)
{
    // The index of a line plus 1 must equal elcal's line number, since readText looks its rows up
    // that way; counting CRLF as two breaks would shift every later row.
    std::vector<Line> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back({begin, i});
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            begin = i + 1;
        }
    }
    // Text after the last break makes a line, but a final break opens no empty one: "a" and one LF
    // give one line, "a" and two LFs give two.
    if (begin < text.size())
        lines.push_back({begin, text.size()});
    return lines;
}

// The last line (0-based) of the record that starts at line `first`: a line
// break inside quotes does not end it.
std::size_t recordEnd(std::string_view text, const std::vector<Line>& lines, std::size_t first)
{
    bool quoted = false;
    for (std::size_t l = first; l < lines.size(); ++l) {
        for (std::size_t i = lines[l].begin; i < lines[l].end; ++i)
            if (text[i] == '"')
                quoted = !quoted;
        if (!quoted)
            return l;
    }
    // A quote left open swallows the rest of the text. The caller makes sure that first lies
    // within lines, so the list is not empty and the subtraction cannot wrap.
    return lines.size() - 1;
}

// A line that holds no field: blanks and separators only.
bool blankLine(std::string_view line)
{
    return line.find_first_not_of(" \t,;") == std::string_view::npos;
}

std::string quotedField(std::string_view text, char separator)
{
    // The array has no terminating zero, so its length, 4, is passed below. A blank at either end
    // also calls for quotes. Inner quotes are doubled: a"b becomes "a""b".
    const char special[] = {separator, '"', '\r', '\n'};
    const bool quote = !text.empty() && (text.find_first_of(std::string_view(special, 4)) != std::string_view::npos ||
                                         text.front() == ' ' || text.front() == '\t' || text.back() == ' ' ||
                                         text.back() == '\t');
    if (!quote)
        return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// An unknown column, or a row with too few results, gives an empty text, so callers need no bounds
// check.
std::string cell(const Row& row, const Backend& backend, std::string_view name)
{
    const int i = backend.resultIndex(name);
    return i >= 0 && std::size_t(i) < row.results.size() ? row.results[std::size_t(i)] : std::string();
}

}  // namespace

Backend::Backend(Kind kind) : kind_(kind), schedules_(std::make_unique<Schedules>(kind))
{
    const auto& editing = kind == Kind::Feeders ? feederEditing() : roomEditing();
    // The order of elcal's columns becomes the order of inputs_, and a row's inputs are indexed
    // the same way. A name without an editor entry stays Text.
    for (const std::string_view name : schedules_->reading->inputColumns()) {
        InputColumn column{std::string(name), InputType::Text, {}};
        const auto it = std::find_if(editing.begin(), editing.end(), [&](const Editing& e) { return e.name == name; });
        if (it != editing.end()) {
            column.type = it->type;
            column.options = it->options;
        }
        inputs_.push_back(std::move(column));
    }
    for (const elcal::OutputColumn& c : schedules_->reading->outputColumns())
        results_.push_back({std::string(c.name), c.numeric});
}

// Defined here, where Schedules is complete, because the owning pointer has to delete it.
Backend::~Backend() = default;

int Backend::inputIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < inputs_.size(); ++i)
        if (inputs_[i].name == name)
            return int(i);
    return -1;
}

// Index 0 is the row's name, which compute and readText copy from the first input.
int Backend::resultIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < results_.size(); ++i)
        if (results_[i].name == name)
            return int(i);
    return -1;
}

std::vector<std::string> Backend::tableColumns() const
{
    std::vector<std::string> names;
    for (const std::string_view n : schedules_->reading->tableColumns())
        names.emplace_back(n);
    return names;
}

// The empty row is computed too, so it has its problems or its results and checks like a row that
// was read; carried is the number of carried columns in the document.
Row Backend::blankRow(std::size_t carried)
{
    Row row;
    row.inputs.assign(inputs_.size(), std::string());
    row.carried.assign(carried, std::string());
    compute(row);
    return row;
}

void Backend::compute(Row& row)
{
    // An edited row gives up its original text, so writeText builds its line from the cells from
    // now on.
    row.raw.reset();
    row.inputs.resize(inputs_.size());
    elcal::RowFields fields;
    fields.values_.assign(row.inputs.begin(), row.inputs.end());
    auto& problems = schedules_->problems;
    auto& cells = schedules_->cells;
    problems.clear();
    cells.assign(results_.size(), std::string());
    schedules_->computing->computeRow(fields, problems, cells);
    row.problems.clear();
    // The stable sort puts the messages in column order and keeps several about one column as
    // elcal gave them. All results but the name are then blanked, so no old figures stand beside a
    // problem.
    if (!problems.empty()) {
        std::stable_sort(problems.begin(), problems.end(),
                         [](const elcal::FieldProblem& a, const elcal::FieldProblem& b) { return a.column < b.column; });
        for (const elcal::FieldProblem& p : problems)
            row.problems.push_back(inputs_[std::size_t(p.column)].name + ": " + p.what);
        row.results.assign(results_.size(), std::string());
        row.results[0] = row.inputs[0];
        return;
    }
    // The buffer is moved out after the name is filled in; the next call assigns it anew. checksOf
    // must run before the computing schedule handles another row, as it reads that schedule's last
    // result.
    cells[0] = row.inputs[0];
    row.results = std::move(cells);
    row.checks = Schedules::checksOf(*schedules_->computing);
}

Standing Backend::standing(const Row& row) const
{
    // Worst first: a row with both DropFails and NearAmpacity is Failing, not Near.
    if (row.bad())
        return Standing::Bad;
    if (row.checks & (AmpacityFails | DropFails | ParallelFails | NoWire | RcrOutside | OverPower))
        return Standing::Failing;
    // The window's verdict: a load above 80 % of the in-conduit ampacity.
    return row.checks & NearAmpacity ? Standing::Near : Standing::Ok;
}

std::string Backend::explanation(const Row& row) const
{
    if (row.bad()) {
        std::string text = "bad row:";
        for (const std::string& p : row.problems)
            text += "\n" + p;
        return text;
    }
    std::string text;
    const auto add = [&](Check check, std::string_view name, const std::string& rule) {
        if (row.checks & check)
            text += (text.empty() ? "" : "\n") + std::string(name) + ": " + rule;
    };
    if (kind_ == Kind::Feeders) {
        if (row.checks & NoWire)
            return "none: no wire size and number of runs passes the checks";
        add(AmpacityFails, "ampacity",
            "the conductor's ampacity, " + cell(row, *this, "ampacity_sizing") +
                " A, is below what the code's rules ask for the sizing current, " +
                cell(row, *this, "sizing_current") + " A");
        add(DropFails, "drop", "the drop, " + cell(row, *this, "drop_pct") + " %, is above maxdrop");
        add(ParallelFails, "parallel", "parallel runs must be 1/0 AWG or larger");
        // Near is mentioned only when nothing failed: a row near its ampacity whose drop is too
        // high gets the drop line alone.
        if (text.empty())
            return standing(row) == Standing::Near
                       ? "ok, near: the load is " + cell(row, *this, "load_pct") + " % of the in-conduit ampacity"
                       : "ok: every check passes";
    } else {
        add(OverPower, "power",
            "the watts per unit of area, " + cell(row, *this, "watts_per_area") + ", are above maxwatts");
        add(RcrOutside, "rcr",
            "the room cavity ratio, " + cell(row, *this, "rcr") + ", is outside the method's range, 0 to 10");
        if (text.empty())
            return "ok";
    }
    return text;
}

std::vector<std::string> Backend::wireSizes(const Row& row) const
{
    std::vector<std::string> sizes{"auto"};
    if (kind_ != Kind::Feeders)
        return sizes;
    // Only "al", trimmed and in either case, selects the other list of sizes; a blank or unknown
    // material, or no such column, falls back to copper.
    const int material = inputIndex("material");
    const bool copper = material < 0 || !elcal::equalsIgnoreCase(elcal::trim(row.inputs[std::size_t(material)]), "al");
    for (int k = 0; k < schedule::wireSizeCount(copper); ++k)
        sizes.emplace_back(schedule::wireSizeName(copper, k));
    return sizes;
}

void Backend::setListFile(const std::string& path)
{
    // Both schedules get the path, so that a room is read and later recomputed against the same
    // list file. photometryPlot uses the copy kept here; a feeder schedule fails the cast and is
    // left alone.
    listFile_ = path;
    for (elcal::Schedule* s : {schedules_->reading.get(), schedules_->computing.get()})
        if (auto* rooms = dynamic_cast<elcal::RoomSchedule*>(s))
            rooms->setListFile(path);
}

bool Backend::read(const std::string& path, Document& doc, std::string& error)
{
    // Binary mode keeps the carriage returns, which readText needs to find the lines and the
    // list's own line ending.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // Set before readText, because elcal computes the rooms during that run; a file that cannot be
    // opened leaves the old path in place.
    setListFile(path);
    return readText(bytes, path, doc, error);
}

// doc is emptied first, so false leaves an empty Document, while true may still mean bad rows
// inside it. Empty text goes through tmpfile because fmemopen may refuse a size of zero.
bool Backend::readText(std::string_view bytes, std::string_view fileName, Document& doc, std::string& error)
{
    doc = Document();
    // elcal's own run, its results thrown away, its messages kept.
    std::FILE* in = bytes.empty() ? std::tmpfile() : fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    // open_memstream brings messages and messagesSize up to date only at a flush or close, so they
    // are read after err is closed; the buffer must then be freed here.
    char* messages = nullptr;
    std::size_t messagesSize = 0;
    std::FILE* err = open_memstream(&messages, &messagesSize);
    std::FILE* out = std::fopen("/dev/null", "wb");
    if (!in || !err || !out) {
        error = std::strerror(errno);
        for (std::FILE* f : {in, err, out})
            if (f)
                std::fclose(f);
        std::free(messages);
        return false;
    }
    long headerLine = 0;
    std::vector<int> positions;
    std::vector<std::string> carriedNames;
    elcal::ScheduleOptions options;
    options.format = elcal::OutputFormat::Csv;
    char separator = ',';
    // Has to run before the first row, since onRow sizes its carried cells by carriedNames. fields
    // has one entry per header field: an input index, or -1 - k for carried column k.
    options.onHeader = [&](long line, std::span<const int> fields, std::span<const std::string> carried,
                           char sep) {
        headerLine = line;
        separator = sep;
        positions.assign(fields.begin(), fields.end());
        carriedNames.assign(carried.begin(), carried.end());
    };
    struct Seen {
        Row row;
        bool fields = false;
    };
    std::vector<Seen> seen;
    // Where elcal gives no cells, the results stay empty, which later turns the row into a raw
    // one. The checks have to be taken here, while the reading schedule still holds this row's
    // result; the next row replaces it.
    options.onRow = [&](const elcal::RowSeen& s) {
        Seen entry;
        entry.row.line = s.line;
        entry.fields = s.fields != nullptr;
        entry.row.inputs.assign(inputs_.size(), std::string());
        entry.row.carried.assign(carriedNames.size(), std::string());
        if (s.fields)
            for (std::size_t i = 0; i < inputs_.size(); ++i)
                entry.row.inputs[i] = std::string((*s.fields)[int(i)]);
        for (std::size_t i = 0; i < s.carried.size(); ++i)
            entry.row.carried[i] = std::string(s.carried[i]);
        if (s.cells) {
            entry.row.results = *s.cells;
            entry.row.results[0] = entry.row.inputs[0];
            entry.row.checks = Schedules::checksOf(*schedules_->reading);
        }
        seen.push_back(std::move(entry));
    };
    const int status = elcal::runSchedule(*schedules_->reading, in, fileName, options, out, err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    const std::string messageText(messages, messagesSize);
    std::free(messages);
    // Only usageError makes the whole read fail; rows that elcal rejects are dealt with below. The
    // 7 is the length of the prefix cut off.
    if (status == elcal::usageError) {
        error = messageText.rfind("elcal: ", 0) == 0 ? messageText.substr(7) : messageText;
        while (!error.empty() && error.back() == '\n')
            error.pop_back();
        return false;
    }

    std::string_view text = bytes;
    const std::vector<Line> lines = splitLines(text);
    // headerLine counts from 1 and stays 0 if no header was reported; the Document then keeps its
    // defaults. The preamble is all the text before the header, line breaks included, so it can be
    // written back unchanged.
    if (headerLine >= 1 && std::size_t(headerLine) <= lines.size()) {
        const Line& h = lines[std::size_t(headerLine - 1)];
        doc.headerText = std::string(text.substr(h.begin, h.end - h.begin));
        doc.preamble = std::string(text.substr(0, h.begin));
        doc.separator = separator;
        if (headerLine == 1 && doc.headerText.rfind("\xEF\xBB\xBF", 0) == 0)
            doc.headerText.erase(0, 3);
        if (h.end < text.size() && text[h.end] == '\r' && h.end + 1 < text.size() && text[h.end + 1] == '\n')
            doc.lineEnd = "\r\n";
        else if (h.end < text.size() && text[h.end] == '\r')
            doc.lineEnd = "\r";
    }
    // Saved results come back as carried result_NAME columns: they are
    // computed again, not carried.
    std::vector<int> carriedResult(carriedNames.size(), -1);
    // A prefixed name that matches no known result keeps -1 and is carried like the other columns.
    for (std::size_t i = 0; i < carriedNames.size(); ++i)
        if (carriedNames[i].rfind(resultPrefix, 0) == 0)
            carriedResult[i] = resultIndex(std::string_view(carriedNames[i]).substr(resultPrefix.size()));
    // The places close the gaps that saved results leave: for the columns note, result_drop_pct
    // and area they are 0, -1 and 1.
    std::vector<int> carriedPlace(carriedNames.size(), -1);
    for (std::size_t i = 0; i < carriedNames.size(); ++i) {
        if (carriedResult[i] >= 0) {
            doc.withResults = true;
            continue;
        }
        carriedPlace[i] = int(doc.carriedNames.size());
        doc.carriedNames.push_back(carriedNames[i]);
    }
    for (int& p : positions)
        if (p < 0) {
            // Moves the header codes to the new places: with those three columns, -3 is carried
            // column 2, now at place 1, so it becomes -2, while the old -2 becomes savedResult
            // minus the index of drop_pct. The two kinds stay apart because saved codes lie at
            // savedResult and below.
            const std::size_t c = std::size_t(-1 - p);
            p = carriedResult[c] >= 0 ? savedResult - carriedResult[c] : -1 - carriedPlace[c];
        }
    doc.headerColumns = positions;
    for (Seen& s : seen) {
        std::vector<std::string> carried(doc.carriedNames.size());
        for (std::size_t i = 0; i < s.row.carried.size(); ++i)
            if (carriedPlace[i] >= 0)
                carried[std::size_t(carriedPlace[i])] = std::move(s.row.carried[i]);
        s.row.carried = std::move(carried);
    }

    // Which lines the rows take; lines no row took (a quoting error) are
    // bad rows of their own.
    std::vector<char> taken(lines.size(), 0);
    // The header and everything before it count as taken, or the preamble would come back as bad
    // rows.
    for (long l = 0; l < headerLine && std::size_t(l) < lines.size(); ++l)
        taken[std::size_t(l)] = 1;
    std::vector<Row> rows;
    // Keeps the breaks inside the span but not the last one, which writeText adds.
    const auto rawOf = [&](std::size_t first, std::size_t last) {
        return std::string(text.substr(lines[first].begin, lines[last].end - lines[first].begin));
    };
    std::map<long, std::size_t> byLine;  // first line -> row
    for (Seen& s : seen) {
        const std::size_t first = std::size_t(s.row.line - 1);
        if (first >= lines.size())
            continue;
        const std::size_t last = recordEnd(text, lines, first);
        for (std::size_t l = first; l <= last; ++l)
            taken[l] = 1;
        // A row needs both its fields and its results to count as read. Otherwise its exact text
        // is kept in raw, for writeText to put back as it stood.
        if (!s.row.results.empty() && s.fields) {
            rows.push_back(std::move(s.row));
        } else {
            s.row.raw = rawOf(first, last);
            s.row.results.assign(results_.size(), std::string());
            s.row.results[0] = s.row.inputs[0];
            rows.push_back(std::move(s.row));
        }
    }
    for (std::size_t l = 0; l < lines.size();) {
        const std::string_view lineText = text.substr(lines[l].begin, lines[l].end - lines[l].begin);
        if (taken[l] || blankLine(lineText)) {
            ++l;
            continue;
        }
        std::size_t last = l;
        while (last + 1 < lines.size() && !taken[last + 1] &&
               !blankLine(text.substr(lines[last + 1].begin, lines[last + 1].end - lines[last + 1].begin)))
            ++last;
        Row row;
        row.line = long(l + 1);
        row.inputs.assign(inputs_.size(), std::string());
        row.carried.assign(doc.carriedNames.size(), std::string());
        row.results.assign(results_.size(), std::string());
        row.raw = rawOf(l, last);
        rows.push_back(std::move(row));
        l = last + 1;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.line < b.line; });
    // byLine holds positions in rows, so it can be filled only after the sort.
    for (std::size_t i = 0; i < rows.size(); ++i)
        byLine[rows[i].line] = i;

    // Each message to the row whose lines hold it.
    const std::string prefix = std::string(fileName) + ":";
    std::istringstream messageLines(messageText);
    for (std::string m; std::getline(messageLines, m);) {
        if (m.rfind(prefix, 0) != 0)
            continue;
        const long line = std::strtol(m.c_str() + prefix.size(), nullptr, 10);
        // The header's notices (a column carried and not used), but for the
        // results saved with the list, which are computed again.
        if (line <= headerLine) {
            if (m.find(": column \"" + std::string(resultPrefix)) == std::string::npos)
                doc.notices.push_back(m);
            continue;
        }
        auto it = byLine.upper_bound(line);
        if (it == byLine.begin())
            continue;
        --it;
        // Only bad rows are reported on their lines; a good row stays good.
        if (rows[it->second].raw)
            rows[it->second].problems.push_back(m);
    }
    // A raw row elcal said nothing about (never so today) is still bad.
    for (Row& row : rows)
        if (row.raw && row.problems.empty())
            row.problems.push_back(prefix + std::to_string(row.line) + ": not read");
    doc.rows = std::move(rows);
    return true;
}

std::string Backend::writeText(const Document& doc) const
{
    // The columns as codes, in header order. The text of an existing header is reused as it was
    // read, and new names are only appended to it.
    std::vector<int> columns = doc.headerColumns;
    std::string header = doc.headerText;
    if (columns.empty()) {
        // A new list: name, the carried columns, the other inputs.
        columns.push_back(0);
        for (std::size_t i = 0; i < doc.carriedNames.size(); ++i)
            columns.push_back(-1 - int(i));
        for (std::size_t i = 1; i < inputs_.size(); ++i)
            columns.push_back(int(i));
    }
    // Columns the header lacks: inputs a row gives, carried ones, results.
    std::vector<int> added;
    const auto has = [&](int c) { return std::find(columns.begin(), columns.end(), c) != columns.end(); };
    for (std::size_t i = 0; i < inputs_.size(); ++i)
        if (!has(int(i)) && std::any_of(doc.rows.begin(), doc.rows.end(), [&](const Row& r) {
                // Raw rows go out verbatim, so their cells cannot call for a new column.
                return !r.raw && i < r.inputs.size() && !r.inputs[i].empty();
            }))
            added.push_back(int(i));
    for (std::size_t i = 0; i < doc.carriedNames.size(); ++i)
        if (!has(-1 - int(i)))
            added.push_back(-1 - int(i));
    // Starts at 1, because result 0 only repeats the name from input 0.
    if (doc.withResults)
        for (std::size_t i = 1; i < results_.size(); ++i)
            if (!has(savedResult - int(i)))
                added.push_back(savedResult - int(i));
    // Three ranges share one int: 0 and up is an input, savedResult and below a result, and
    // between them lie the carried columns, -1 being the first. The test for savedResult must come
    // before the carried case, as both are negative.
    const auto nameOf = [&](int c) {
        if (c >= 0)
            return inputs_[std::size_t(c)].name;
        if (c <= savedResult)
            return std::string(resultPrefix) + results_[std::size_t(savedResult - c)].name;
        return doc.carriedNames[std::size_t(-1 - c)];
    };
    const bool fresh = doc.headerColumns.empty();
    for (const int c : fresh ? columns : added) {
        if (!header.empty() || !fresh || c != columns.front())
            header += header.empty() && fresh ? "" : std::string(1, doc.separator);
        header += quotedField(nameOf(c), doc.separator);
    }
    columns.insert(columns.end(), added.begin(), added.end());

    std::string out = doc.preamble + header + doc.lineEnd;
    for (const Row& row : doc.rows) {
        if (row.raw) {
            out += *row.raw + doc.lineEnd;
            continue;
        }
        std::string line;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // The same three ranges as in nameOf. A row with fewer cells than there are columns
            // still gets its separators, so the later columns stay aligned.
            const int c = columns[i];
            if (i > 0)
                line += doc.separator;
            if (c >= 0)
                line += quotedField(std::size_t(c) < row.inputs.size() ? row.inputs[std::size_t(c)] : "", doc.separator);
            else if (c <= savedResult)
                line += doc.withResults && !row.results.empty()
                            ? quotedField(row.results[std::size_t(savedResult - c)], doc.separator)
                            : "";
            else if (std::size_t(-1 - c) < row.carried.size())
                line += quotedField(row.carried[std::size_t(-1 - c)], doc.separator);
        }
        out += line + doc.lineEnd;
    }
    return out;
}

bool Backend::write(const std::string& path, const Document& doc, std::string& error) const
{
    const std::string text = writeText(doc);
    // The text goes to a file beside the target, and rename then puts it in place in one step.
    // Until that succeeds the old list is untouched, and a failure removes the temporary file.
    const std::string temporary = path + ".saving";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    // The flush brings out errors, such as a full disk, that buffered writes can hide, so it comes
    // before the rename. The message is taken from errno before fclose can change it.
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fflush(f) != 0) {
        error = path + ": " + std::strerror(errno);
        if (f)
            std::fclose(f);
        std::remove(temporary.c_str());
        return false;
    }
    std::fclose(f);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<DropPlot> Backend::dropPlot(const Row& row)
{
    if (kind_ != Kind::Feeders || row.bad())
        return std::nullopt;
    elcal::RowFields fields;
    fields.values_.assign(row.inputs.begin(), row.inputs.end());
    std::vector<elcal::FieldProblem> problems;
    const std::optional<schedule::FeederInputs> feeder = elcal::FeederSchedule::readRow(fields, problems);
    if (!feeder)
        return std::nullopt;
    const schedule::FeederResult result = schedule::computeFeeder(*feeder);
    const std::optional<schedule::DropCurve> curve = schedule::dropCurveOf(*feeder, result);
    if (!curve)
        return std::nullopt;
    DropPlot plot;
    plot.length = feeder->feeder.length;
    plot.maxDrop = feeder->maxDropPercent;
    plot.maxLength = result.maxLength;
    plot.unit = feeder->feeder.metres ? "m" : "ft";
    plot.wire = schedule::wireSizeName(feeder->feeder.copper, *result.wire);
    // Twice the length puts the row's own length in the middle: 150 gives a span of 300. A length
    // of 0 falls back to twice maxLength, or to 200 without one; the negated test also catches
    // NaN.
    double span = 2 * plot.length;
    if (!(span > 0))
        span = 2 * result.maxLength.value_or(100);
    span = std::min(span, ohmfall::lengthLimit - 0.1);
    // 200 steps give 201 points, both ends included: over a span of 300, one every 1.5. showDrop
    // takes the last one as its right edge.
    constexpr int steps = 200;
    for (int i = 0; i <= steps; ++i) {
        const double length = span * i / steps;
        plot.points.emplace_back(length, double(curve->at(length).percent));
    }
    return plot;
}

namespace {

// The candelas of the plane at horizontal angle h, from the planes stored
// and the symmetry their range implies.
std::vector<std::pair<double, double>> planeAt(const photometry::Luminaire& lum, double h)
{
    std::vector<std::pair<double, double>> plane;
    if (lum.horizontal.empty() || lum.candela.empty())
        return plane;
    const double last = lum.horizontal.back();
    h = std::fmod(h + 360, 360);
    // Folds the angle into the range stored. A single plane serves every angle; in a quadrant 270
    // becomes 90 and 180 becomes 0; a half about C0-C180 turns 270 into 90; a half about C90-C270
    // turns 0 into 180. In the remaining case h stays as it is.
    if (last == 0)
        h = 0;
    else if (last <= 90)  // a quadrant
        h = h > 180 ? 360 - h : h, h = h > 90 ? 180 - h : h;
    else if (last <= 180 && lum.horizontal.front() >= 0 && lum.horizontal.front() < 90)  // half, about C0-C180
        h = h > 180 ? 360 - h : h;
    else if (lum.horizontal.front() >= 90 && last <= 270)  // half, about C90-C270
        h = h < 90 ? 180 - h : h > 270 ? 540 - h : h;
    // Takes the nearest stored plane without interpolating, the first one on a tie: among 0, 22.5
    // and 67.5, an angle of 90 gives 67.5.
    std::size_t best = 0;
    for (std::size_t i = 0; i < lum.horizontal.size(); ++i)
        if (std::fabs(lum.horizontal[i] - h) < std::fabs(lum.horizontal[best] - h))
            best = i;
    for (std::size_t v = 0; v < lum.vertical.size() && v < lum.candela[best].size(); ++v)
        plane.emplace_back(lum.vertical[v], lum.candela[best][v]);
    return plane;
}

}  // namespace

// nullopt with error untouched means there is nothing to draw; with error set, the file could not
// be read. showRow relies on the difference.
std::optional<PhotometryPlot> Backend::photometryPlot(const Row& row, std::string& error) const
{
    const int column = inputIndex("photometry");
    if (kind_ != Kind::Rooms || column < 0 || elcal::trim(row.inputs[std::size_t(column)]).empty())
        return std::nullopt;
    std::string path(elcal::trim(row.inputs[std::size_t(column)]));
    // A relative path starts from the list's directory: lamp.ies in the list /a/rooms.csv gives
    // /a/lamp.ies. If the list's path has no slash, the path stays as written.
    if (path.front() != '/') {
        const std::size_t slash = listFile_.find_last_of('/');
        if (slash != std::string::npos)
            path = listFile_.substr(0, slash + 1) + path;
    }
    PhotometryPlot plot;
    try {
        const photometry::Luminaire lum = photometry::readPhotometryFile(path);
        plot.title = lum.luminaireName.empty() ? path.substr(path.find_last_of('/') + 1) : lum.luminaireName;
        plot.c0 = planeAt(lum, 0);
        plot.c180 = planeAt(lum, 180);
        plot.c90 = planeAt(lum, 90);
        plot.c270 = planeAt(lum, 270);
        // The room's reflectances, read as elcal reads them.
        const auto percent = [&](std::string_view name, double fallback) {
            // A missing column, or a cell that parseNumber gives no value for, takes the fallback:
            // 80, 50 and 20 for ceiling, walls and floor.
            const int i = inputIndex(name);
            const auto value = i >= 0 ? elcal::parseNumber(row.inputs[std::size_t(i)]) : std::nullopt;
            return value.value_or(fallback);
        };
        plot.ceiling = percent("ceiling", 80);
        plot.walls = percent("walls", 50);
        plot.floor = percent("floor", 20);
        // The zonal lumens depend on the luminaire alone, so one computation serves each RCR of
        // the table. The reflectances are percentages in the plot and fractions in the call: 80
        // becomes 0.8.
        const photometry::ZonalLumens zonal = photometry::zonalLumens(lum);
        for (int rcr = 0; rcr <= photometry::kTableMaxRcr; ++rcr)
            plot.cuTable.emplace_back(
                rcr, photometry::coefficientOfUtilization(zonal, rcr,
                                                          {plot.ceiling / 100, plot.walls / 100, plot.floor / 100}));
        // -1 means that the row has no usable room cavity ratio; showPhotometry then marks no row.
        plot.rcr = elcal::parseNumber(cell(row, *this, "rcr")).value_or(-1);
    } catch (const photometry::ReadError& e) {
        // Only ReadError becomes a message; other exceptions pass on to the caller.
        error = e.what();
        return std::nullopt;
    }
    return plot;
}

std::string Backend::codesUsed(const Document& doc) const
{
    if (kind_ != Kind::Feeders)
        return "zonal cavity (lumen) method";
    // The ampacity tables the good rows were sized by (the result "table").
    std::set<std::string> used;
    // The set drops repeats and sorts the names, so the text does not depend on the order of the
    // rows.
    const int table = resultIndex("table");
    for (const Row& row : doc.rows)
        if (!row.bad() && table >= 0)
            used.insert(row.results[std::size_t(table)]);
    std::string text;
    for (const std::string& u : used)
        text += (text.empty() ? "" : ", ") + u;
    return text.empty() ? "NEC 2023" : text;
}

std::optional<Kind> readEitherList(const std::string& path, Backend& feeders, const std::function<Backend&()>& rooms,
                                   Document& doc, std::string& error)
{
    // rooms is a function, so the room backend is asked for only after the feeders have failed.
    // readText empties doc at its start, so nothing of the feeder attempt mixes with the rooms.
    std::string feederError, roomError;
    if (feeders.read(path, doc, feederError))
        return Kind::Feeders;
    if (rooms().read(path, doc, roomError))
        return Kind::Rooms;
    // A header with a room's required columns fails as rooms only on a field.
    const bool roomLike = roomError.find("is missing (required)") == std::string::npos;
    // A room error other than a missing required column means that the header did fit a room list,
    // so that error is the one to show. A file that cannot be opened ends here too, with
    // roomError.
    error = roomLike ? roomError : feederError;
    return std::nullopt;
}

}  // namespace sched
