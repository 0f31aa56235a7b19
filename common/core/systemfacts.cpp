/*
 * Collects memory and processor facts from the text of two /proc files and lays them out as two
 * columns for display. Reading is kept apart from parsing, so the parsers work on any string. A
 * file that cannot be opened yields empty text, which the parsers turn into 0 bytes and no
 * coprocessor instead of an error.
 */
#include "common/core/systemfacts.h"

#include <fstream>
#include <sstream>

namespace sysfacts {
namespace {

std::string readFile(const char* path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::uint64_t availableBytes(std::string_view meminfo)
{
    // "MemAvailable:   12345678 kB"; older kernels lack it: use MemFree.
    for (std::string_view key : {"MemAvailable:", "MemFree:"}) {
        const auto at = meminfo.find(key);
        if (at == std::string_view::npos)
            continue;
        // Forty characters are enough for the padding and the number; extraction skips the blanks
        // and stops before "kB". If no number follows, the next key is tried.
        std::istringstream line{std::string(meminfo.substr(at + key.size(), 40))};
        std::uint64_t kilobytes = 0;
        if (line >> kilobytes)
            return kilobytes * 1024;
    }
    return 0;
}

bool hasFpu(std::string_view cpuinfo)
{
    // x86 lists "fpu" among the flags; other processors report fp/vfp features.
    std::istringstream lines{std::string(cpuinfo)};
    std::string line;
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        // Cuts the padding before the colon, so "flags\t\t: fpu" gives the key "flags".
        const std::string key = line.substr(0, line.find_first_of(" \t"));
        if (key != "flags" && key != "Features")
            continue;
        std::istringstream words(line.substr(colon + 1));
        std::string word;
        while (words >> word)
            if (word == "fpu" || word == "fp" || word == "vfp")
                return true;
    }
    return false;
}

Facts readFacts()
{
    Facts facts;
    facts.freeBytes = availableBytes(readFile("/proc/meminfo"));
    facts.coprocessor = hasFpu(readFile("/proc/cpuinfo"));
    return facts;
}

AboutText aboutText(const Facts& facts)
{
    const std::string lineBreak = "\r\n";
    AboutText text;
    text.info = std::string(facts.enhancedMode ? "386 Enhanced Mode" : "Standard Mode") + lineBreak +
                "Free Memory:" + lineBreak + "Math Co-processor:";
    // The leading line break leaves the first row empty, so the values line up with their labels
    // below the mode line.
    text.values = lineBreak + std::to_string(facts.freeBytes / 1024) + " KB" + lineBreak +
                  (facts.coprocessor ? "Present" : "None");
    return text;
}

}  // namespace sysfacts
