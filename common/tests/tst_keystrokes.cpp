/*
 * Checks the keystroke parser and the escaping function against each other and against fixed
 * tables. The tables pin down which strings are accepted, with their exact operations, and which
 * are refused, with error position and message. Two randomised tests then cover what tables
 * cannot: that escaped text parses back to the same bytes, and that arbitrary bytes give either a
 * well-formed operation list or a usable error. The generators have fixed seeds, so a failure
 * repeats with the same inputs.
 */
#include "common/core/keystrokes.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

using keys::KeyOp;
using Kind = keys::KeyOp::Kind;

namespace {

KeyOp text(const char* t) { return {Kind::Text, t}; }
const KeyOp enter{Kind::Enter, {}};
const KeyOp bs{Kind::Backspace, {}};
const KeyOp ctrlEnd{Kind::CtrlEnd, {}};
const KeyOp tab{Kind::Tab, {}};

// The text a parsed string inserts, or nullopt when it is refused or does
// anything besides inserting text.
std::optional<std::string> insertedText(std::string_view keysText)
{
    const auto parsed = keys::parseKeys(keysText);
    const auto* ops = std::get_if<std::vector<KeyOp>>(&parsed);
    if (!ops)
        return std::nullopt;
    std::string inserted;
    for (const KeyOp& op : *ops) {
        // One key operation disqualifies the whole string; otherwise a missing escape that turned
        // text into a key press could go unnoticed.
        if (op.kind != Kind::Text)
            return std::nullopt;
        inserted += op.text;
    }
    return inserted;
}

}  // namespace

TEST(ParseKeys, AcceptedStrings)
{
    struct Case {
        const char* keys;
        std::vector<KeyOp> ops;
    };
    const Case cases[] = {
        {"", {}},
        {"Feeder - 01", {text("Feeder - 01")}},
        {"^{END}Feeder - 01{ENTER}", {ctrlEnd, text("Feeder - 01"), enter}},
        {"{Enter}{enter}{ENTER}", {enter, enter, enter}},
        {"^{end}^{End}", {ctrlEnd, ctrlEnd}},
        {"{BS}{bs}{BKSP}{Backspace}", {bs, bs, bs, bs}},
        {"L = 10 Ft{TAB}W{tab}", {text("L = 10 Ft"), tab, text("W"), tab}},
        {"{BS} {ENTER}", {bs, text(" "), enter}},
        // Braced single characters join the surrounding text.
        {"a{+}b{^}{%}{~}{(}{)}{[}{]}{{}{}}c", {text("a+b^%~()[]{}c")}},
        {"[x]", {text("[x]")}},
        {"Rated 90°C {é}{€}{😀}", {text("Rated 90°C é€😀")}},
        {"{a}{ }", {text("a ")}},
    };
    for (const Case& c : cases) {
        const auto parsed = keys::parseKeys(c.keys);
        // Must be an ASSERT: std::get below would throw on the wrong alternative. The streamed
        // std::get of the error is evaluated only when the assertion fails, when the error is
        // really there.
        ASSERT_TRUE(std::holds_alternative<std::vector<KeyOp>>(parsed))
            << c.keys << ": " << std::get<keys::ParseError>(parsed).message;
        EXPECT_EQ(std::get<std::vector<KeyOp>>(parsed), c.ops) << c.keys;
    }
}

TEST(ParseKeys, RefusedStrings)
{
    struct Case {
        const char* keys;
        std::size_t position;
        const char* messagePart;
    };
    // Positions are byte offsets of the notation at fault. In "ok{ENTER}^{F1}" the unknown code is
    // reported at its brace, 10, not at the '^' at 9, while the known code in "^{ENTER}" is
    // reported at the '^'. In "{}}}" the first three bytes type a '}', so the stray one is at 3.
    const Case cases[] = {
        {"abc{ENTER", 3, "Unclosed '{'"},
        {"{", 0, "Unclosed '{'"},
        {"x{}", 1, "Empty braces"},
        {"{F13}", 0, "Unknown key code \"{F13}\""},
        {"{BS 3}", 0, "Unknown key code"},
        {"{ab}", 0, "Unknown key code \"{ab}\""},
        {"{END}", 0, "only supported as ^{END}"},
        {"a+b", 1, "'+' (Shift)"},
        {"50%", 2, "'%' (Alt)"},
        {"~", 0, "'~'"},
        {"f(x", 1, "'('"},
        {"x)", 1, "')'"},
        {"^a", 0, "'^' (Ctrl)"},
        {"^", 0, "'^' (Ctrl)"},
        {"^{ENTER}", 0, "Ctrl combination"},
        {"^{x}", 0, "Ctrl combination"},
        {"a}", 1, "Unmatched '}'"},
        {"{}}}", 3, "Unmatched '}'"},
        {"{\xC3}", 0, "Unknown key code"},  // a truncated sequence is not one character
        {"ok{ENTER}^{F1}", 10, "Unknown key code"},
    };
    for (const Case& c : cases) {
        const auto parsed = keys::parseKeys(c.keys);
        ASSERT_TRUE(std::holds_alternative<keys::ParseError>(parsed)) << c.keys;
        const auto& failure = std::get<keys::ParseError>(parsed);
        EXPECT_EQ(failure.position, c.position) << c.keys;
        // Only a part of the wording is compared, but the position must also appear in the message
        // text and agree with the field.
        EXPECT_NE(failure.message.find(c.messagePart), std::string::npos) << c.keys << ": " << failure.message;
        EXPECT_NE(failure.message.find("at position " + std::to_string(c.position)), std::string::npos)
            << failure.message;
    }
}

TEST(EscapeLiteral, BracesEveryNotationCharacter)
{
    // Square brackets are braced too, although parseKeys also accepts them bare.
    EXPECT_EQ(keys::escapeLiteral("Job (A+B) 50% ~ ^[1]{2}"), "Job {(}A{+}B{)} 50{%} {~} {^}{[}1{]}{{}2{}}");
    EXPECT_EQ(keys::escapeLiteral("{ENTER}"), "{{}ENTER{}}");
    EXPECT_EQ(keys::escapeLiteral("Zoë 90°C"), "Zoë 90°C");
    EXPECT_EQ(keys::escapeLiteral(""), "");
}

TEST(EscapeLiteral, RoundTripInsertsExactlyTheText)
{
    // The explicit length 8 keeps the embedded zero byte; without it the string would end after
    // "nul". The last entry holds invalid and truncated UTF-8, which must survive unchanged.
    const std::string fixed[] = {"", "{", "}", "{}", "}{", "{}}", "^{END}", "{BS}", "+^%~(){}[]",
                                 "a\nb\tc", std::string("nul\0byte", 8), "\xFF\xC3 broken utf-8 \xE2\x82"};
    // A refused string gives nullopt, which never equals s, not even the empty text.
    for (const std::string& s : fixed)
        EXPECT_EQ(insertedText(keys::escapeLiteral(s)), s) << s;

    // Random texts, heavy in notation characters, plus arbitrary bytes.
    std::mt19937 random(20240501);
    // Both braces are listed twice and so are drawn twice as often as the other characters.
    const std::string alphabet = "+^%~(){}[]{}ENTERBS ab\n";
    for (int round = 0; round < 3000; ++round) {
        std::string s(random() % 24, '\0');
        // About two thirds of the characters come from the alphabet, the rest are any byte value,
        // zero included.
        for (char& c : s)
            c = random() % 3 ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
        ASSERT_EQ(insertedText(keys::escapeLiteral(s)), s);
    }
}

TEST(ParseKeys, ArbitraryInputIsParsedOrRefusedSafely)
{
    std::mt19937 random(7);
    // The letters suffice to spell {BS}, {TAB} and ^{END}, so valid codes can turn up by chance.
    // The last three bytes are a complete two-byte character and the lead byte of a four-byte one,
    // which often ends up truncated.
    const std::string alphabet = "{}^+%~()[]ENTEBSTAD \xC3\xA9\xF0";
    for (int round = 0; round < 20000; ++round) {
        std::string s(random() % 16, '\0');
        for (char& c : s)
            c = random() % 4 ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
        const auto parsed = keys::parseKeys(s);
        if (const auto* failure = std::get_if<keys::ParseError>(&parsed)) {
            // Strictly less, so the error points at an existing byte; this also means that the
            // empty string has to be accepted.
            EXPECT_LT(failure->position, s.size());
            EXPECT_FALSE(failure->message.empty());
            continue;
        }
        // Accepted: text is never empty and never split into adjacent pieces.
        const auto& ops = std::get<std::vector<KeyOp>>(parsed);
        for (std::size_t i = 0; i < ops.size(); ++i) {
            if (ops[i].kind != Kind::Text)
                continue;
            EXPECT_FALSE(ops[i].text.empty());
            if (i > 0) {
                // Two Text operations in a row would mean that the parser failed to merge adjacent
                // text.
                EXPECT_NE(ops[i - 1].kind, Kind::Text);
            }
        }
    }
}
