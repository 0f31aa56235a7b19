// Facts about the running system for the About box, from Linux: the mode
// line (always protected mode with paging here), the memory the kernel
// reports as available, and whether the processor has a floating-point unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sysfacts {

struct Facts {
    bool enhancedMode = true;
    std::uint64_t freeBytes = 0;
    bool coprocessor = false;
};

// Reads /proc/meminfo and /proc/cpuinfo.
Facts readFacts();
// Parsers of those files' text, for tests.
std::uint64_t availableBytes(std::string_view meminfo);
bool hasFpu(std::string_view cpuinfo);

// The two columns of the About box; lines separated by "\r\n".
struct AboutText {
    std::string info;
    std::string values;
};
AboutText aboutText(const Facts& facts);

}  // namespace sysfacts
