// The keystroke notation: parsing never fails badly, and any literal text
// escaped for the notation parses back to exactly that text.
#include "common/core/keystrokes.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    (void)keys::parseKeys(input);

    const auto parsed = keys::parseKeys(keys::escapeLiteral(input));
    const auto* ops = std::get_if<std::vector<keys::KeyOp>>(&parsed);
    if (!ops)
        std::abort();
    std::string typed;
    for (const keys::KeyOp& op : *ops) {
        if (op.kind != keys::KeyOp::Kind::Text)
            std::abort();
        typed += op.text;
    }
    if (typed != input)
        std::abort();
    return 0;
}
