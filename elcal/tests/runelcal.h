// Runs the elcal command line in the test process: the list as standard
// input or as a file, the output and the error stream as texts; and reads
// them back into fields and records.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "elcal/app.h"

// ELCAL_ASAN: built with AddressSanitizer, whose memory and timing some tests allow for.
#if defined(__SANITIZE_ADDRESS__)
#define ELCAL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ELCAL_ASAN 1
#endif
#endif

struct ElcalRun {
    int status = -1;
    std::string out, err;
};

inline std::string readAll(std::FILE* f)
{
    std::string text;
    std::rewind(f);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    return text;
}

// args without the program name; `input` is standard input.
inline ElcalRun runElcal(std::vector<std::string> args, std::string_view input = {})
{
    args.insert(args.begin(), "elcal");
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (!input.empty())
        std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    ElcalRun run;
    run.status = elcal::runElcal(int(argv.size()), argv.data(), in, out, err);
    run.out = readAll(out);
    run.err = readAll(err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return run;
}

// The parts of `text` between the separators (one part more than there are
// separators: "" gives one empty part).
inline std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const auto end = text.find(separator, from);
        parts.push_back(text.substr(from, end - from));
        if (end == std::string::npos)
            return parts;
        from = end + 1;
    }
}

// The records of CSV output, without the header row, each as its fields
// (quotes taken off).
inline std::vector<std::vector<std::string>> csvRecords(const std::string& out)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false, header = true;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (quoted) {
            if (c == '"' && i + 1 < out.size() && out[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < out.size() && out[i + 1] == '\n') {
            ++i;
            record.push_back(field);
            field.clear();
            if (!header)
                records.push_back(record);
            header = false;
            record.clear();
        } else {
            field += c;
        }
    }
    return records;
}
