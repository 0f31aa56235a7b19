// Keystroke strings: the texts the calculators type into the editor.
//
// Notation (a subset of the classic keystroke notation):
// - "{ENTER}" line break, "{BS}" backspace ("{BKSP}", "{BACKSPACE}" too),
//   "{TAB}" tab, "^{END}" caret to the end of the document; codes are
//   case-insensitive;
// - "{x}" types the single character x, including "{{}", "{}}", "{+}";
// - the bare characters + ^ % ~ ( ) { } have a meaning (or are reserved) and
//   are refused unless they form one of the codes above;
// - every other byte is typed as itself, so UTF-8 text passes through.
// Parsing is pure: a string is data, nothing in it is ever executed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace keys {

struct KeyOp {
    enum class Kind { Text, Enter, Backspace, CtrlEnd, Tab };
    Kind kind = Kind::Text;
    std::string text;  // UTF-8 bytes to insert; only for Text, never empty

    friend bool operator==(const KeyOp&, const KeyOp&) = default;
};

struct ParseError {
    std::size_t position = 0;  // byte offset of the offending notation
    std::string message;       // complete sentence, names the position

    friend bool operator==(const ParseError&, const ParseError&) = default;
};

// The operations of a keystroke string in order; adjacent text is merged
// into one Text operation. A malformed string gives the first error.
std::variant<std::vector<KeyOp>, ParseError> parseKeys(std::string_view keys);

// Braces every character that has a meaning in the notation, so that
// parseKeys(escapeLiteral(s)) inserts exactly s.
std::string escapeLiteral(std::string_view userText);

}  // namespace keys
