// The list reader and both schedules: any bytes give no crash; every bad row
// is reported with its line, whatever the separator, and a good row comes
// out as it does in a list of its own.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "elcal/feeders.h"
#include "elcal/rooms.h"
#include "elcal/schedule.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Run {
    int status = 0;
    std::string out, err;
};

Run run(elcal::Schedule& schedule, std::string_view list, elcal::OutputFormat format)
{
    // fmemopen takes no empty buffer: an empty list is one byte already read.
    static char empty = 0;
    std::FILE* in = list.empty() ? fmemopen(&empty, 1, "r")
                                 : fmemopen(const_cast<char*>(list.data()), list.size(), "r");
    char *outText = nullptr, *errText = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    check(in && out && err);
    if (list.empty())
        std::fgetc(in);
    elcal::ScheduleOptions options;
    options.format = format;
    Run r;
    r.status = elcal::runSchedule(schedule, in, "list", options, out, err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    r.out.assign(outText, outSize);
    r.err.assign(errText, errSize);
    std::free(outText);
    std::free(errText);
    return r;
}

std::vector<std::string> lines(const std::string& text, std::string_view end)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        const auto at = text.find(end, from);
        out.push_back(text.substr(from, at - from));
        if (at == std::string::npos)
            break;
        from = at + end.size();
    }
    return out;
}

// Rows of the second part, and the good ones among them computed alone too.
constexpr std::size_t mostRows = 12, mostAlone = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    elcal::FeederSchedule feeders;
    elcal::RoomSchedule rooms;

    // Any bytes as a whole list, in every format (the table, which spools
    // to a file, for one of the schedules).
    for (elcal::Schedule* schedule : {static_cast<elcal::Schedule*>(&feeders), static_cast<elcal::Schedule*>(&rooms)})
        for (const auto format : {elcal::OutputFormat::Table, elcal::OutputFormat::Csv, elcal::OutputFormat::Json}) {
            if (format == elcal::OutputFormat::Table && (schedule == &rooms) != (size > 0 && (data[0] & 2)))
                continue;
            const Run r = run(*schedule, bytes, format);
            check(r.status >= 0 && r.status <= 2);
            // All good: at most the columns carried and not used are named.
            check(r.status != 0 || r.err.empty() || r.err.back() == '\n');
            if (r.status == 0)
                for (const std::string& line : lines(r.err, "\n"))
                    check(line.find(" is not used and is carried to the output") != std::string::npos);
            check(r.status == 0 || !r.err.empty());
        }

    // The bytes as rows of one line each (no quotes, no carriage returns),
    // named by their place, under a header of every column; the fields
    // separated by a comma, a semicolon or a tab, chosen from the header or
    // named by a first line "sep=X".
    const bool room = size > 0 && (data[0] & 1);
    elcal::Schedule& schedule = room ? static_cast<elcal::Schedule&>(rooms) : feeders;
    const int form = size > 0 ? (data[0] >> 2) % 5 : 0;
    const char separator = ",;\t;|"[form];
    const bool sepLine = form >= 3;
    std::string header = sepLine ? std::string("sep=") + separator + "\n" : "";
    std::string names;
    for (const std::string_view column : schedule.inputColumns())
        names += (names.empty() ? "" : std::string(1, separator)) + std::string(column);
    header += names + "\n";
    std::vector<std::string> rows;
    for (std::string line : lines(std::string(bytes.substr(size > 0 ? 1 : 0)), "\n")) {
        std::erase(line, '"');
        std::erase(line, '\r');
        rows.push_back("r" + std::to_string(rows.size()) + separator + line + "\n");
        if (rows.size() == mostRows)
            break;
    }
    std::string list = header;
    for (const std::string& row : rows)
        list += row;
    const Run whole = run(schedule, list, elcal::OutputFormat::Csv);
    check(whole.status == 0 || whole.status == 1);
    std::set<long> reported;
    for (const std::string& problem : lines(whole.err, "\n")) {
        check(problem.rfind("list:", 0) == 0);
        reported.insert(std::strtol(problem.c_str() + 5, nullptr, 10));
    }
    const std::vector<std::string> records = lines(whole.out, "\r\n");
    check(!records.empty());
    std::size_t next = 1;  // records come in the order of the rows
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const long line = long(i) + (sepLine ? 3 : 2);
        const std::string name = "r" + std::to_string(i) + ",";
        const bool written = next < records.size() && records[next].rfind(name, 0) == 0;
        check(written != reported.count(line));  // written, or reported: never both, never neither
        if (!written)
            continue;
        if (next <= mostAlone) {
            const Run alone = run(schedule, header + rows[i], elcal::OutputFormat::Csv);
            const std::vector<std::string> own = lines(alone.out, "\r\n");
            check(alone.status == 0 && own.size() == 2 && own[1] == records[next]);
        }
        ++next;
    }
    check(next == records.size());
    return 0;
}
