/*
 * Turns a key string into a list of key operations, and escapes plain text so that it survives
 * that parsing. The parser walks the string once from left to right: brace groups go to a helper
 * that returns either the decoded group or an error, and other characters are gathered into runs
 * of text. Neighbouring pieces of text are merged into one operation. The first error ends the
 * parse and is returned in place of the operations gathered so far.
 */
#include "common/core/keystrokes.h"

namespace keys {
namespace {

// Must contain every character the parser refuses or treats as syntax when bare. Square brackets
// are escaped too, although the parser takes them bare as text; both forms give the same result.
constexpr std::string_view meaningful = "+^%~{}()[]";

bool isMeaningful(char c) { return meaningful.find(c) != std::string_view::npos; }

// True when bytes is exactly one well-formed UTF-8 sequence.
bool isOneCodePoint(std::string_view bytes)
{
    if (bytes.empty())
        return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // Only the second byte ever has a range narrower than 80 to BF. For example E0 80 80 fails
    // because its second byte is below A0.
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    if (lead < 0x80)
        length = 1;
    else if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0;  // no overlong forms
        if (lead == 0xED)
            secondHigh = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90;
        if (lead == 0xF4)
            secondHigh = 0x8F;  // nothing above U+10FFFF
    } else
        return false;
    // Comparing sizes first keeps the loop below inside the view, and refuses trailing bytes as
    // well as truncated sequences.
    if (bytes.size() != length)
        return false;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char low = i == 1 ? secondLow : 0x80;
        const unsigned char high = i == 1 ? secondHigh : 0xBF;
        if (byte(i) < low || byte(i) > high)
            return false;
    }
    return true;
}

// Folds only ASCII letters of text, so upperWord must already be in capitals.
bool equalsIgnoringCase(std::string_view text, std::string_view upperWord)
{
    if (text.size() != upperWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != upperWord[i])
            return false;
    }
    return true;
}

// The position is a zero-based byte offset, not a character count: in "é+" the plus sign is at 2.
ParseError error(std::size_t position, std::string what)
{
    return {position, what + " at position " + std::to_string(position)};
}

// One "{...}" group starting at keys[start] == '{'.
struct Braced {
    enum class Kind { Literal, Enter, Backspace, Tab, End } kind;
    // A view into the parsed string, valid only as long as that string is; appendText copies it.
    std::string_view literal;
    std::size_t end;  // index after the closing brace
};

std::variant<Braced, ParseError> parseBraced(std::string_view keys, std::size_t start)
{
    // Needs its own case because the search below would stop at the first closing brace and report
    // empty braces. The opening brace needs none: "{{}" yields "{" as its content.
    if (keys.substr(start, 3) == "{}}")
        return Braced{Braced::Kind::Literal, keys.substr(start + 1, 1), start + 3};
    const std::size_t close = keys.find('}', start + 1);
    if (close == std::string_view::npos)
        return error(start, "Unclosed '{'");
    const std::string_view content = keys.substr(start + 1, close - start - 1);
    const std::size_t end = close + 1;
    if (content.empty())
        return error(start, "Empty braces \"{}\"");
    // Tested before the key names, which all have at least two letters, so the two cannot clash.
    if (isOneCodePoint(content))
        return Braced{Braced::Kind::Literal, content, end};
    if (equalsIgnoringCase(content, "ENTER"))
        return Braced{Braced::Kind::Enter, {}, end};
    if (equalsIgnoringCase(content, "BS") || equalsIgnoringCase(content, "BKSP") ||
        equalsIgnoringCase(content, "BACKSPACE"))
        return Braced{Braced::Kind::Backspace, {}, end};
    if (equalsIgnoringCase(content, "TAB"))
        return Braced{Braced::Kind::Tab, {}, end};
    if (equalsIgnoringCase(content, "END"))
        return Braced{Braced::Kind::End, {}, end};
    return error(start, "Unknown key code \"{" + std::string(content) +
                            "}\" (supported: {ENTER}, {BS}, {TAB}, ^{END} or one character in braces)");
}

void appendText(std::vector<KeyOp>& ops, std::string_view text)
{
    // Extending the last text operation makes "a{+}b" a single text "a+b" rather than three
    // pieces.
    if (!ops.empty() && ops.back().kind == KeyOp::Kind::Text)
        ops.back().text.append(text);
    else
        ops.push_back({KeyOp::Kind::Text, std::string(text)});
}

std::string bareCharacterError(char c)
{
    std::string what;
    switch (c) {
    case '+': what = "'+' (Shift) is not supported"; break;
    case '%': what = "'%' (Alt) is not supported"; break;
    case '~': what = "'~' is not supported"; break;
    case '^': what = "'^' (Ctrl) is only supported as ^{END}"; break;
    case '}': what = "Unmatched '}'"; break;
    // Reached for the parentheses.
    default: what = std::string("'") + c + "' is not supported"; break;
    }
    return what + "; write {" + c + "} to type it";
}

}  // namespace

std::variant<std::vector<KeyOp>, ParseError> parseKeys(std::string_view keys)
{
    std::vector<KeyOp> ops;
    std::size_t i = 0;
    while (i < keys.size()) {
        const char c = keys[i];
        // At the end of the string substr yields an empty view, so a final caret falls through to
        // the bare character error.
        if (c == '{' || (c == '^' && keys.substr(i + 1, 1) == "{")) {
            const std::size_t braceAt = c == '^' ? i + 1 : i;
            auto parsed = parseBraced(keys, braceAt);
            if (auto* failure = std::get_if<ParseError>(&parsed))
                return *failure;
            const Braced& group = std::get<Braced>(parsed);
            if (c == '^') {
                // A bad group after a caret is reported at the caret, while errors inside the
                // braces carry the position of the brace.
                if (group.kind != Braced::Kind::End)
                    return error(i, "Ctrl combination is not supported (only ^{END})");
                ops.push_back({KeyOp::Kind::CtrlEnd, {}});
            } else {
                switch (group.kind) {
                case Braced::Kind::Literal: appendText(ops, group.literal); break;
                case Braced::Kind::Enter: ops.push_back({KeyOp::Kind::Enter, {}}); break;
                case Braced::Kind::Backspace: ops.push_back({KeyOp::Kind::Backspace, {}}); break;
                case Braced::Kind::Tab: ops.push_back({KeyOp::Kind::Tab, {}}); break;
                case Braced::Kind::End: return error(i, "\"{END}\" is only supported as ^{END}");
                }
            }
            // Continues after the closing brace; "^{END}" at 0 resumes at 6.
            i = group.end;
            continue;
        }
        if (c == '+' || c == '^' || c == '%' || c == '~' || c == '(' || c == ')' || c == '}')
            return error(i, bareCharacterError(c));
        // The character at i is known to be ordinary, so each run has at least one byte and the
        // loop advances. The stop characters are ASCII, so a run never splits a UTF-8 sequence.
        std::size_t runEnd = i + 1;
        while (runEnd < keys.size() &&
               std::string_view("{}+^%~()").find(keys[runEnd]) == std::string_view::npos)
            ++runEnd;
        appendText(ops, keys.substr(i, runEnd - i));
        i = runEnd;
    }
    return ops;
}

// Gives "50{%} {(}a{)}" for "50% (a)", which parseKeys turns back into one text operation with the
// original text. Multi-byte characters pass through byte by byte, since none of their bytes match
// an ASCII character.
std::string escapeLiteral(std::string_view userText)
{
    std::string escaped;
    escaped.reserve(userText.size());
    for (const char c : userText) {
        if (isMeaningful(c)) {
            escaped += '{';
            escaped += c;
            escaped += '}';
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace keys
