/*
 * Turns a luminaire's light distribution, given as IES or EULUMDAT text, into zonal lumens and
 * from those into a coefficient of utilization. readPhotometryFile loads the file, readPhotometry
 * picks the format, and readIes or readEulumdat fills a Luminaire with candela indexed by
 * horizontal plane, then vertical angle. Both readers pass the text through checkedText first and
 * report bad input as a ReadError with the file and line. zonalLumens then averages the planes and
 * integrates over ten-degree zones, and its result feeds coefficientOfUtilization,
 * calculationLamps and the light output ratio check. The numeric steps do not check angles again,
 * so they depend on the order and ranges the readers enforce.
 */
#include "lumora/core/photometry.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <sys/stat.h>

#include "common/core/numbertext.h"

namespace photometry {
namespace {

// 8 * 2^20 = 8388608 bytes. fileText compares with >, so a file of exactly this size is still
// read.
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;
constexpr double kDegree = std::numbers::pi / 180;
// Far beyond any luminaire, yet small enough that no sum overflows.
constexpr double kMaxCandela = 1e10;
// Upper bound for the lumens per lamp in IES and for the lamp flux in EULUMDAT.
constexpr double kMaxLumens = 1e9;

std::string errorText(const std::string& file, int line, const std::string& what)
{
    return line > 0 ? file + ":" + std::to_string(line) + ": " + what : file + ": " + what;
}

// The line feed is left out on purpose: lines are split at it, and Tokens counts it to know the
// current line. checkedText also uses this list to decide which control characters a text may
// hold.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Returns a view into the same characters, so the result lives no longer than the text behind it.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The unsigned char casts are required: toupper is undefined for negative values, which bytes
// above 0x7F would give where char is signed.
bool startsWithNoCase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Makes a token fit for an error message: at most 20 characters, then "...", with control
// characters shown as '?'.
std::string quoted(std::string_view token)
{
    constexpr std::size_t kShown = 20;
    std::string out = "\"";
    for (char c : token.substr(0, kShown))
        out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (token.size() > kShown)
        out += "...";
    return out + "\"";
}

// A whole token as a finite number: optional sign, digits with an optional
// point, optional exponent ("1.2E+03").
std::optional<double> parseNumber(std::string_view token)
{
    // from_chars does not accept a leading plus sign, so it is taken off here.
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    // Keeps out words that from_chars would read as numbers, such as "inf" and "nan". "-inf" gets
    // past this test and is stopped by isfinite below.
    if (token.empty() || !(std::isdigit(static_cast<unsigned char>(token.front())) || token.front() == '.' ||
                           token.front() == '-'))
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The end test refuses a token with anything left over, so "12abc" is no number instead of 12.
    // A value too large for a double comes back as an error code and is refused too.
    if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isWhole(double value)
{
    return std::floor(value) == value;
}

// Removes a UTF-8 byte order mark and everything from a DOS end-of-file mark
// on; refuses an empty or binary text.
std::string_view checkedText(std::string_view text, const std::string& file)
{
    // Has to come before the keyword tests of the readers, because the mark would otherwise sit in
    // front of the first line's text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    // Cutting here also keeps whatever follows the mark out of the binary check below.
    if (const std::size_t eof = text.find('\x1A'); eof != std::string_view::npos)
        text = text.substr(0, eof);
    bool blank = true;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so names in UTF-8 or an older 8-bit character set are accepted
        // as they stand.
        if (u < 0x20 && c != '\n' && !isBlank(c))
            throw ReadError(file, 0, "not a text file (binary data)");
        if (c != '\n' && !isBlank(c))
            blank = false;
    }
    if (blank)
        throw ReadError(file, 0, "empty file");
    return text;
}

// A last line without a line feed counts too: "a\nb" has 2 lines and "a\n" has 1. Lines::next
// splits the same way, which makes Lines::left exact.
int countLines(std::string_view text)
{
    int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (!text.empty() && text.back() != '\n')
        ++lines;
    return lines;
}

// Lines of a text with their numbers (1-based); a final CR is dropped.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text), total_(countLines(text)) {}
    bool atEnd() const { return pos_ >= text_.size(); }
    // Lines not yet handed out. readEulumdat compares its counts with this before it allocates or
    // loops over them.
    int left() const { return total_ - line_; }
    // Number of the line last returned by next(), 0 before the first call. Errors raised after
    // reading a value therefore name the line that held it.
    int line() const { return line_; }
    // At least 1, so that an error about a premature end has a line to name.
    int lastLine() const { return std::max(total_, 1); }
    std::string_view rest() const { return text_.substr(pos_); }
    // Call only while atEnd() is false; past the end it would return an empty line and still
    // advance the line number.
    std::string_view next()
    {
        // Without a further line feed find gives npos, and min turns that into the end of the
        // text, so the last line needs no terminator.
        const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
        std::string_view line = text_.substr(pos_, end - pos_);
        // Steps over the line feed but stays within the text, as substr in rest() and next()
        // throws for a position past the end.
        pos_ = std::min(end + 1, text_.size());
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++line_;
        return line;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 0;
    int total_;
};

// Unlike isBlank this takes in the line feed and the comma, since the IES numbers may run over
// line ends.
bool isSeparator(char c)
{
    return c == ',' || c == '\n' || isBlank(c);
}

// The numbers of an IES file after its TILT= line: separated by blanks,
// commas or line ends, broken over lines anywhere.
class Tokens {
public:
    // Counts the tokens up front by their first characters: a non-separator at the start or right
    // after a separator. left() is thus known before reading, and counts from the file can be
    // checked against it.
    Tokens(std::string_view text, int firstLine, const std::string& file, int lastLine)
        : text_(text), line_(firstLine), file_(file), lastLine_(lastLine)
    {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (!isSeparator(text[i]) && (i == 0 || isSeparator(text[i - 1])))
                ++left_;
    }
    std::uint64_t left() const { return left_; }
    // Line of the token last read, not of the reading position. fail() uses the same number, so
    // call it right after reading the value it complains about.
    int line() const { return tokenLine_; }

    // Skips separators, takes one token and converts it. `what` names the expected value and
    // completes the messages "the file ends before ..." and "expected ..., found ...".
    double number(std::string_view what)
    {
        while (pos_ < text_.size() && isSeparator(text_[pos_])) {
            if (text_[pos_] == '\n')
                ++line_;
            ++pos_;
        }
        if (pos_ >= text_.size())
            throw ReadError(file_, lastLine_, "the file ends before " + std::string(what));
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !isSeparator(text_[pos_]))
            ++pos_;
        tokenLine_ = line_;
        --left_;
        const std::string_view token = text_.substr(start, pos_ - start);
        const std::optional<double> value = parseNumber(token);
        if (!value)
            throw ReadError(file_, line_, "expected " + std::string(what) + ", found " + quoted(token));
        return *value;
    }

    [[noreturn]] void fail(const std::string& what) const { throw ReadError(file_, tokenLine_, what); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_;
    int tokenLine_ = 0;
    // Held by reference, as the text is held by view: both must outlive this object.
    const std::string& file_;
    int lastLine_;
    std::uint64_t left_ = 0;
};

// Absolute tolerance for angles in degrees, so that an end angle written with a tiny rounding
// error still counts as 0, 90 or 180.
bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

bool ascending(const std::vector<double>& angles)
{
    // Looks for the first neighbours that do not rise. Equal angles fail as well, which matters
    // because zonalLumens divides by the difference of neighbouring vertical angles.
    return std::adjacent_find(angles.begin(), angles.end(), [](double a, double b) { return !(b > a); }) ==
           angles.end();
}

// Vertical angles run 0-90, 0-180 or 90-180, strictly ascending.
std::optional<std::string> verticalProblem(const std::vector<double>& angles)
{
    if (!ascending(angles))
        return "the vertical angles must ascend";
    // The list must not be empty here; both readers demand at least two vertical angles before
    // they call this.
    const double first = angles.front();
    const double last = angles.back();
    if (!((near(first, 0) || near(first, 90)) && (near(last, 90) || near(last, 180)) && first < last))
        return "the vertical angles must run 0-90, 0-180 or 90-180";
    return std::nullopt;
}

// Horizontal angles: one plane, 0-90, 0-180, 90-270 or 0-360, ascending.
std::optional<std::string> horizontalProblem(const std::vector<double>& angles)
{
    if (!ascending(angles))
        return "the horizontal angles must ascend";
    const double first = angles.front();
    const double last = angles.back();
    // A single plane must be at 0 and stands for all directions. The ranges 0-90, 0-180 and 90-270
    // are the stored part of a symmetric distribution, so their mean is also the mean of the full
    // circle.
    const bool known = angles.size() == 1 ? near(first, 0)
                                          : (near(first, 0) && (near(last, 90) || near(last, 180) || near(last, 360))) ||
                                                (near(first, 90) && near(last, 270));
    if (!known)
        return "the horizontal angles must be 0 or run 0-90, 0-180, 90-270 or 0-360";
    return std::nullopt;
}

// The text after "TILT=" (blanks allowed around "="), if `line` is a TILT line.
std::optional<std::string_view> tiltValue(std::string_view line)
{
    // Expects a line already trimmed in front. "TILT = NONE" gives "NONE", "TILT=" gives an empty
    // value rather than nullopt, and "TILTED" is no match because no '=' follows.
    if (!startsWithNoCase(line, "TILT"))
        return std::nullopt;
    const std::string_view rest = trim(line.substr(4));
    if (rest.empty() || rest.front() != '=')
        return std::nullopt;
    return trim(rest.substr(1));
}

// The tilt data after TILT=INCLUDE, or of a tilt file: the lamp-to-luminaire
// geometry, the number of tilt angles, the angles and their multiplying
// factors. They are checked, not applied: the zonal cavity method takes the
// luminaire as tested, aimed straight down.
void readTilt(Tokens& numbers)
{
    numbers.number("the lamp-to-luminaire geometry");
    const double pairs = numbers.number("the number of tilt angles");
    // Each tilt angle has one factor, so 7 angles need 14 numbers. Testing this against the
    // numbers left bounds the loop below even for an absurd count.
    if (pairs < 0 || !isWhole(pairs) || 2 * pairs > static_cast<double>(numbers.left()))
        numbers.fail("the number of tilt angles must be a whole number that the file holds");
    // Reading the values matters although they are dropped: with TILT=INCLUDE it moves the tokens
    // on to the number of lamps. All angles come first, then all factors.
    for (double i = 0; i < 2 * pairs; ++i)
        numbers.number(i < pairs ? "a tilt angle" : "a tilt multiplying factor");
}

// Every value 0: nothing to compute a CU from.
void refuseDark(const std::vector<std::vector<double>>& candela, const std::string& file, int line,
                std::string_view values)
{
    for (const auto& plane : candela)
        for (double cd : plane)
            if (cd > 0)
                return;
    throw ReadError(file, line, "every " + std::string(values) + " is 0: the luminaire gives no light");
}

// The file's text, refusing what is no file or too large for one.
std::string fileText(const std::string& path, std::string_view what)
{
    struct stat info {};
    // The file is examined before it is opened, so a directory or device gets a clear message and
    // the size is known before memory is reserved.
    if (::stat(path.c_str(), &info) != 0)
        throw ReadError(path, 0, std::string("cannot read: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        throw ReadError(path, 0, "cannot read: not a file");
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes)
        throw ReadError(path, 0, "too large for " + std::string(what) + " (over 8 MB)");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ReadError(path, 0, std::string("cannot read: ") + std::strerror(errno));
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Keeps just the bytes actually read, in case the file became shorter after its size was
    // taken.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// The tilt file a TILT= line names, in `folder`: its last path part (a
// folder of the machine that wrote the file means nothing here), as
// written or, for names from systems that ignore case, in another case.
TiltFile tiltFileIn(const std::string& folder, std::string_view named)
{
    // Both kinds of slash count, so "C:\\DATA\\LAMP.TLT" becomes "LAMP.TLT" on this system too.
    // `folder` is either empty or ends in a slash, as folderOf returns it, so plain joining works.
    const std::size_t slash = named.find_last_of("/\\");
    const std::string name(slash == std::string_view::npos ? named : named.substr(slash + 1));
    std::string path = folder + name;
    if (name.empty() || name == "." || name == "..")
        throw ReadError(path, 0, "cannot read: not a file");
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // An exact name wins; the folder is searched only if that is absent. Failure to list the
        // folder ends the loop quietly, and fileText then reports the name as written.
        std::error_code error;
        for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end;
             !error && entry != end; entry.increment(error)) {
            const std::string candidate = entry->path().filename().string();
            // Equal length plus a matching prefix amounts to equality without regard to case.
            if (candidate.size() == name.size() && startsWithNoCase(candidate, name)) {
                path = folder + candidate;
                break;
            }
        }
    }
    return {path, fileText(path, "a tilt file")};
}

// The first value that is not blank stays; later ones do not replace it.
void keepName(std::string& name, std::string_view value)
{
    if (name.empty())
        name = std::string(trim(value));
}

}  // namespace

// The message is built before `file` is moved from, because a base class is initialized ahead of
// the members.
ReadError::ReadError(std::string file, int line, const std::string& what)
    : std::runtime_error(errorText(file, line, what)), file_(std::move(file)), line_(line)
{
}

// Works in two stages: keyword lines up to the TILT= line, then a plain stream of numbers in fixed
// order. `tiltFile` is called only if TILT= names a file, and may be empty when there is no folder
// to look in.
Luminaire readIes(std::string_view text, const std::string& fileName, const TiltFileReader& tiltFile)
{
    text = checkedText(text, fileName);
    Luminaire lum;
    lum.format = Format::Ies;
    Lines lines(text);
    // Points to the name that a following [MORE] line extends, or null when the keyword before it
    // was unknown or a repeat. Without the reset, continued text would end up in the wrong name.
    std::string* lastKeyword = nullptr;
    std::optional<std::string> tilt;
    while (!lines.atEnd()) {
        const std::string_view line = trim(lines.next());
        if (const auto value = tiltValue(line)) {
            tilt = std::string(*value);
            break;
        }
        if (line.empty() || line.front() != '[') {
            lastKeyword = nullptr;  // version line or free text of the oldest files
            continue;
        }
        const std::size_t close = line.find(']');
        if (close == std::string_view::npos)
            continue;
        std::string key;
        for (char c : line.substr(1, close - 1))
            key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string_view value = line.substr(close + 1);
        if (key == "MORE") {
            if (lastKeyword && !trim(value).empty())
                lastKeyword->append(" ").append(trim(value));
            continue;
        }
        // Keys outside this list are skipped. Keys were upper-cased above, so "[Lumcat]" matches
        // as well.
        std::string* target = key == "MANUFAC"     ? &lum.manufacturer
                              : key == "LUMINAIRE" ? &lum.luminaireName
                              : key == "LUMCAT"    ? &lum.catalogNumber
                              : key == "LAMP"      ? &lum.lampName
                              : key == "TEST"      ? &lum.testReport
                                                   : nullptr;
        if (target && target->empty()) {
            keepName(*target, value);
            lastKeyword = target;
        } else {
            lastKeyword = nullptr;
        }
    }
    if (!tilt)
        throw ReadError(fileName, 0, "no \"TILT=\" line (not an IES file?)");
    if (tilt->empty())
        throw ReadError(fileName, lines.line(), "\"TILT=\" needs NONE, INCLUDE or a file name");

    const int tiltLine = lines.line();
    Tokens numbers(lines.rest(), tiltLine + 1, fileName, lines.lastLine());
    // The length test makes this a match of the whole word, so a file called "INCLUDE.TLT" is
    // still taken as a file name. NONE is tested the same way.
    if (startsWithNoCase(*tilt, "INCLUDE") && tilt->size() == 7) {
        readTilt(numbers);
    } else if (!(startsWithNoCase(*tilt, "NONE") && tilt->size() == 4)) {
        // TILT=<file>: the same numbers in a file of their own.
        const std::string line = "TILT=" + *tilt;
        if (!tiltFile)
            throw ReadError(fileName, tiltLine, line + ": a tilt file is only found beside a photometric file on disk");
        try {
            const TiltFile found = tiltFile(*tilt);
            const std::string_view tiltText = checkedText(found.text, found.path);
            // The tilt file gets a token stream of its own. `numbers` stays where it is, at the
            // number of lamps after the TILT= line.
            Tokens tiltNumbers(tiltText, 1, found.path, countLines(tiltText));
            readTilt(tiltNumbers);
        } catch (const ReadError& e) {
            // Wraps the error so that it points at the TILT= line of the photometric file, while
            // the inner text still names the tilt file and its line.
            throw ReadError(fileName, tiltLine, line + ": " + e.what());
        }
    }

    const double lamps = numbers.number("the number of lamps");
    // The upper limit also keeps the later conversion to int within range.
    if (lamps < 1 || !isWhole(lamps) || lamps > 1e6)
        numbers.fail("the number of lamps must be a whole number of at least 1");
    const double lumens = numbers.number("the lumens per lamp");
    if ((!(lumens > 0) && lumens != -1) || lumens > kMaxLumens)
        numbers.fail("the lumens per lamp must be above 0, or -1 for absolute photometry");
    const double multiplier = numbers.number("the candela multiplier");
    if (!(multiplier > 0))
        numbers.fail("the candela multiplier must be above 0");
    const double vertical = numbers.number("the number of vertical angles");
    // Remembered because the check of the counts comes several values later and should still name
    // the line where the count stands.
    const int verticalLine = numbers.line();
    if (vertical < 2 || !isWhole(vertical))
        numbers.fail("the number of vertical angles must be a whole number of at least 2");
    const double horizontal = numbers.number("the number of horizontal angles");
    const int horizontalLine = numbers.line();
    if (horizontal < 1 || !isWhole(horizontal))
        numbers.fail("the number of horizontal angles must be a whole number of at least 1");
    const double type = numbers.number("the photometric type");
    if (type == 2 || type == 3)
        numbers.fail(std::string("photometric type ") + (type == 2 ? "B (2)" : "A (3)") +
                     " cannot be used; only type C (1) can");
    if (type != 1)
        numbers.fail("unknown photometric type (only type C, 1, can be used)");
    // These six values must be present and numeric to keep the stream in step, but they are not
    // used. The ballast factors in particular do not scale the candela values.
    numbers.number("the units type");
    numbers.number("the luminous width");
    numbers.number("the luminous length");
    numbers.number("the luminous height");
    numbers.number("the ballast factor");
    numbers.number("the ballast-lamp factor (future use)");
    const double watts = numbers.number("the input watts");
    if (watts < 0)
        numbers.fail("the input watts must not be negative");

    // Both counts fit in the numbers left before anything is allocated.
    const std::uint64_t left = numbers.left();
    // Capped first, because converting a double beyond the range of the integer type is undefined.
    // 1e12 is still far more than a file of permitted size can hold.
    const auto nv = static_cast<std::uint64_t>(std::min(vertical, 1e12));
    const auto nh = static_cast<std::uint64_t>(std::min(horizontal, 1e12));
    // Division avoids an overflowing product, and testing nh first keeps left - nh from wrapping.
    // With nv = 19 and nh = 1 the file needs 19 + 1 + 19 = 39 numbers: 39 left gives (39 - 1) / 2
    // = 19, which passes; 38 left gives 18 and is refused. Numbers beyond those needed are
    // ignored.
    if (nv > left || nh > left || nv > (left - nh) / (nh + 1)) {  // nv + nh + nv nh > left
        const int line = nv > left ? verticalLine : horizontalLine;
        throw ReadError(fileName, line,
                        "the file ends before " + std::to_string(nv) + " vertical and " + std::to_string(nh) +
                            " horizontal angles and their candela values (" + std::to_string(left) +
                            " numbers left)");
    }

    // Lumens of -1 mean that the candela values are the luminaire's own output, not tied to rated
    // lamp lumens. The lumens per lamp are then 0, and zonalLumens takes the integrated light
    // instead.
    lum.absolute = lumens == -1;
    lum.lamps = static_cast<int>(lamps);
    lum.lumensPerLamp = lum.absolute ? 0 : lumens;
    lum.inputWatts = watts;
    lum.vertical.resize(nv);
    for (double& angle : lum.vertical)
        angle = numbers.number("a vertical angle");
    if (const auto problem = verticalProblem(lum.vertical))
        numbers.fail(*problem);
    lum.horizontal.resize(nh);
    for (double& angle : lum.horizontal)
        angle = numbers.number("a horizontal angle");
    if (const auto problem = horizontalProblem(lum.horizontal))
        numbers.fail(*problem);
    // One row per horizontal angle, each with a value per vertical angle, in the order of the
    // file.
    lum.candela.assign(nh, std::vector<double>(nv));
    int candelaLine = 0;
    for (auto& plane : lum.candela)
        for (double& cd : plane) {
            cd = numbers.number("a candela value");
            if (candelaLine == 0)
                candelaLine = numbers.line();
            if (cd < 0)
                numbers.fail("candela values must not be negative");
            cd *= multiplier;
            // Tested after scaling, since the multiplier itself has no upper limit. A product that
            // overflows to infinity is caught here as well.
            if (cd > kMaxCandela)
                numbers.fail("candela value out of range");
        }
    refuseDark(lum.candela, fileName, candelaLine, "candela value");
    return lum;
}

// EULUMDAT has one value per line at a fixed place, so the order of the calls below is the file
// layout. Leaving one out, even for an unused value, would shift everything after it.
Luminaire readEulumdat(std::string_view text, const std::string& fileName)
{
    text = checkedText(text, fileName);
    Lines lines(text);
    auto fail = [&](const std::string& what) -> void { throw ReadError(fileName, lines.line(), what); };
    auto textLine = [&](std::string_view what) {
        if (lines.atEnd())
            throw ReadError(fileName, lines.lastLine(), "the file ends before " + std::string(what));
        return trim(lines.next());
    };
    auto number = [&](std::string_view what) {
        const std::string_view line = textLine(what);
        std::optional<double> value = parseNumber(line);
        // Accepts a decimal comma, "0,85" as 0.85, but only if the line has no point. "1,234.5" is
        // refused instead of guessed at, and so is "1,2,3", which turns into "1.2.3".
        if (!value && line.find(',') != std::string_view::npos && line.find('.') == std::string_view::npos) {
            std::string decimalPoint(line);
            std::replace(decimalPoint.begin(), decimalPoint.end(), ',', '.');
            value = parseNumber(decimalPoint);
        }
        if (!value)
            throw ReadError(fileName, lines.line(), "expected " + std::string(what) + ", found " + quoted(line));
        return *value;
    };
    auto count = [&](std::string_view what, double least) {
        const double value = number(what);
        // The limit of 1e9 fits an int, so the conversion below is well defined.
        if (value < least || !isWhole(value) || value > 1e9)
            fail(std::string(what) + " must be a whole number of at least " + std::to_string(static_cast<int>(least)));
        return static_cast<int>(value);
    };

    Luminaire lum;
    lum.format = Format::Eulumdat;
    lum.manufacturer = std::string(textLine("the company identification"));
    number("the type indicator");
    const double symmetry = number("the symmetry indicator");
    if (!isWhole(symmetry) || symmetry < 0 || symmetry > 4)
        fail("unknown symmetry indicator (0 to 4 are known)");
    const int isym = static_cast<int>(symmetry);
    const int mc = count("the number of C-planes", 1);
    // Kept for the checks further down, which need the symmetry and lamp sets first but should
    // name the line of this count.
    const int mcLine = lines.line();
    number("the distance between C-planes");
    const int ng = count("the number of intensities per C-plane", 2);
    const int ngLine = lines.line();
    number("the distance between intensities");
    lum.testReport = std::string(textLine("the measurement report number"));
    lum.luminaireName = std::string(textLine("the luminaire name"));
    lum.catalogNumber = std::string(textLine("the luminaire number"));
    textLine("the file name");
    textLine("the date and user");
    for (const char* what : {"the luminaire length", "the luminaire width", "the luminaire height",
                             "the luminous area length", "the luminous area width", "the luminous height at C0",
                             "the luminous height at C90", "the luminous height at C180",
                             "the luminous height at C270", "the downward flux fraction", "the light output ratio"})
        number(what);
    const double conversion = number("the conversion factor");
    if (!(conversion > 0))
        fail("the conversion factor must be above 0");
    number("the measurement tilt");
    const int sets = count("the number of lamp sets", 1);
    // Each lamp set takes six lines: count, type, flux, colour temperature, colour rendering and
    // watts. The product is formed in 64 bits because sets may be as large as 1e9, and the check
    // bounds the loops below.
    if (6 * static_cast<std::int64_t>(sets) > lines.left())
        fail("the file ends before " + std::to_string(sets) + " lamp sets");
    double lampCount = 0, flux = 0, watts = 0;
    // The lines are grouped by field: the counts of all sets, then all types, and so on. Only the
    // first set is kept; the others are read to stay in step.
    for (int i = 0; i < sets; ++i) {
        const double n = number("the number of lamps");
        if (i == 0) {
            // Zero is refused because the flux is divided by this count. A negative count is
            // allowed and marks absolute photometry.
            if (n == 0 || !isWhole(n) || std::fabs(n) > 1e6)
                fail("the number of lamps must be a whole number other than 0");
            lampCount = n;
        }
    }
    for (int i = 0; i < sets; ++i) {
        const std::string_view type = textLine("the lamp type");
        if (i == 0)
            lum.lampName = std::string(type);
    }
    for (int i = 0; i < sets; ++i) {
        const double f = number("the lamp flux");
        if (i == 0) {
            // Needed for absolute photometry too, since the intensities are scaled by it below.
            if (!(f > 0) || f > kMaxLumens)
                fail("the lamp flux must be above 0");
            flux = f;
        }
    }
    for (int i = 0; i < sets; ++i)
        textLine("the colour temperature");
    for (int i = 0; i < sets; ++i)
        textLine("the colour rendering group");
    for (int i = 0; i < sets; ++i) {
        const double w = number("the lamp set watts");
        if (i == 0) {
            if (w < 0)
                fail("the watts must not be negative");
            watts = w;
        }
    }
    for (int i = 0; i < 10; ++i)
        number("a direct ratio");

    // Stored planes: 0 all, 1 one, 2 C0-C180, 3 C90-C270, 4 C0-C90.
    if ((isym == 2 && mc % 2 != 0) || ((isym == 3 || isym == 4) && mc % 4 != 0))
        throw ReadError(fileName, mcLine, "the number of C-planes does not suit symmetry indicator " +
                                              std::to_string(isym));
    // With 24 planes 15 degrees apart, symmetry 3 starts at index 6 (90 degrees) and has 13 planes
    // up to index 18 (270). Symmetry 2 has 13 from C0, symmetry 4 has 7, symmetry 0 all 24. The
    // divisibility check above keeps the last index within mc.
    const int firstPlane = isym == 3 ? mc / 4 : 0;
    const int planes = isym == 0 ? mc : isym == 1 ? 1 : isym == 4 ? mc / 4 + 1 : mc / 2 + 1;
    const std::int64_t left = lines.left();
    // All C-angles are listed, even those whose intensities are left out. For mc = 24, ng = 19 and
    // symmetry 4 that makes 24 + 19 + 7 * 19 = 176 lines.
    if (mc > left || ng > left || mc + ng + static_cast<std::int64_t>(planes) * ng > left)
        throw ReadError(fileName, mc > left ? mcLine : ngLine,
                        "the file ends before " + std::to_string(mc) + " C-angles, " + std::to_string(ng) +
                            " gamma angles and their intensities (" + std::to_string(left) + " lines left)");

    std::vector<double> cAngles(mc);
    for (double& angle : cAngles)
        angle = number("a C-angle");
    if (!ascending(cAngles))
        fail("the C-angles must ascend");
    if (isym == 1) {
        // One plane stands for all directions, so the listed C-angles have no further use once
        // they are known to ascend.
        lum.horizontal = {0};
    } else {
        lum.horizontal.assign(cAngles.begin() + firstPlane, cAngles.begin() + firstPlane + planes);
        if (isym == 0) {
            // The last angle must stay below 360 so that the 360 added next still ascends.
            if (!near(cAngles.front(), 0) || !(cAngles.back() < 360))
                fail("the C-angles must run from 0 to below 360");
            lum.horizontal.push_back(360);  // the full circle wraps back to C0
        }
        if (const auto problem = horizontalProblem(lum.horizontal))
            fail("the C-angles do not suit symmetry indicator " + std::to_string(isym) + ": " + *problem);
    }
    lum.vertical.resize(ng);
    for (double& angle : lum.vertical)
        angle = number("a gamma angle");
    if (const auto problem = verticalProblem(lum.vertical))
        fail(*problem);

    lum.absolute = lampCount < 0;
    lum.lamps = static_cast<int>(std::fabs(lampCount));
    // The flux belongs to the whole lamp set: 5400 lumens for 2 lamps gives 2700 per lamp.
    lum.lumensPerLamp = lum.absolute ? 0 : flux / lum.lamps;
    lum.inputWatts = watts;
    // Intensities are stored per 1000 lumens. With a flux of 3200 and a conversion factor of 1, a
    // stored 250 becomes 800 candela.
    const double candelaPerValue = conversion * flux / 1000;
    lum.candela.assign(planes, std::vector<double>(ng));
    // Line of the first intensity, used if all of them turn out to be 0.
    const int intensityLine = lines.line() + 1;
    for (auto& plane : lum.candela)
        for (double& cd : plane) {
            cd = number("an intensity");
            if (cd < 0)
                fail("intensities must not be negative");
            cd *= candelaPerValue;
            if (cd > kMaxCandela)
                fail("intensity out of range");
        }
    refuseDark(lum.candela, fileName, intensityLine, "intensity");
    // Repeats the C0 plane for the 360 degrees added to the horizontal angles, so that both lists
    // have the same length again. zonalLumens indexes them together.
    if (isym == 0)
        lum.candela.push_back(lum.candela.front());
    return lum;
}

// Judges by content first, then by the ".ies" ending, and takes everything else as EULUMDAT, which
// has no signature tested here. The chosen reader gets the full text, not the part examined.
Luminaire readPhotometry(std::string_view text, const std::string& fileName, const TiltFileReader& tiltFile)
{
    // Examining at most 64 KB and 200 lines keeps the test quick on a large text without a TILT=
    // line.
    Lines lines(text.substr(0, 64 * 1024));
    for (int i = 0; i < 200 && !lines.atEnd(); ++i) {
        std::string_view line = trim(lines.next());
        // trim does not remove the byte order mark, and checkedText has not run yet at this point.
        if (i == 0 && line.substr(0, 3) == "\xEF\xBB\xBF")
            line.remove_prefix(3);
        if ((i == 0 && (startsWithNoCase(line, "IESNA") || startsWithNoCase(line, "IES:"))) ||
            tiltValue(line) || (i == 0 && line.substr(0, 1) == "["))
            return readIes(text, fileName, tiltFile);
    }
    const std::size_t dot = fileName.find_last_of('.');
    const std::size_t slash = fileName.find_last_of('/');
    // The dot must belong to the last path part: in "set.ies/lamp" it comes before the slash and
    // does not count.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
        startsWithNoCase(std::string_view(fileName).substr(dot), ".ies") && fileName.size() - dot == 4)
        return readIes(text, fileName, tiltFile);
    return readEulumdat(text, fileName);
}

// Keeps the final slash, so a file name can be appended directly: "/data/a.ies" gives "/data/",
// and "a.ies" gives an empty string.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Luminaire readPhotometryFile(const std::string& path)
{
    const std::string folder = folderOf(path);
    return readPhotometry(fileText(path, "a photometric file"), path,
                          [&folder](std::string_view name) { return tiltFileIn(folder, name); });
}

// Expects a Luminaire as the readers leave it: ascending angles, at least two vertical ones, and
// one candela row per horizontal angle.
ZonalLumens zonalLumens(const Luminaire& luminaire)
{
    const std::vector<double>& v = luminaire.vertical;
    const std::vector<double>& h = luminaire.horizontal;
    // Mean over the horizontal planes: trapezoids over the stored range.
    std::vector<double> mean(v.size(), 0.0);
    for (std::size_t j = 0; j < v.size(); ++j) {
        // A single plane has no span to divide by, so its values are the mean.
        if (h.size() == 1) {
            mean[j] = luminaire.candela[0][j];
            continue;
        }
        double sum = 0;
        // Weighted by the spacing of the planes, which need not be even. Planes at 0 and 90 with
        // 100 and 200 candela give 90 * 300 / 2 = 13500, and 13500 / 90 = 150.
        for (std::size_t k = 0; k + 1 < h.size(); ++k)
            sum += (h[k + 1] - h[k]) * (luminaire.candela[k][j] + luminaire.candela[k + 1][j]) / 2;
        mean[j] = sum / (h.back() - h.front());
    }

    // Mean intensity linear between the vertical angles: over a piece from t0
    // to t1 (radians) with I0 and I1 at its ends, slope s = (I1 - I0)/(t1 - t0),
    // the integral of I sin(t) is
    //   I0 (cos t0 - cos t1) + s (sin t1 - sin t0 - (t1 - t0) cos t1).
    ZonalLumens out;
    // Each piece between two vertical angles is cut at the multiples of 10 degrees, so the file's
    // angles need not match the zones. A piece from 5 to 15 adds its part from 5 to 10 to zone 0
    // and the rest to zone 1.
    for (std::size_t j = 0; j + 1 < v.size(); ++j) {
        const double a = v[j], b = v[j + 1];
        const double slope = (mean[j + 1] - mean[j]) / (b - a);
        const int firstZone = std::clamp(static_cast<int>(a / 10), 0, 17);
        for (int zone = firstZone; zone < 18 && zone * 10.0 < b; ++zone) {
            const double lo = std::max(a, zone * 10.0), hi = std::min(b, zone * 10.0 + 10);
            if (!(hi > lo))
                continue;
            const double i0 = mean[j] + slope * (lo - a);
            const double t0 = lo * kDegree, t1 = hi * kDegree;
            // From candela per degree to candela per radian, as t0 and t1 are in radians.
            const double s = slope / kDegree;
            const double integral = i0 * (std::cos(t0) - std::cos(t1)) +
                                    s * (std::sin(t1) - std::sin(t0) - (t1 - t0) * std::cos(t1));
            // The factor 2 pi completes the turn around the vertical axis. A steady 100 candela
            // from 0 to 10 degrees gives 2 pi * 100 * (1 - cos 10) = about 9.5 lumens.
            out.zones[zone] += 2 * std::numbers::pi * integral;
        }
    }
    double down = 0, up = 0;
    for (int zone = 0; zone < 18; ++zone)
        (zone < 9 ? down : up) += out.zones[zone];
    // For absolute photometry the luminaire's own light is the reference, so the downward and
    // upward fractions add up to 1.
    out.lampLumens = luminaire.absolute ? down + up : luminaire.lamps * luminaire.lumensPerLamp;
    if (out.lampLumens > 0) {
        out.downward = down / out.lampLumens;
        out.upward = up / out.lampLumens;
    }
    return out;
}

bool exceedsLampLumens(const ZonalLumens& zonal)
{
    // Half a percent above 1 is tolerated, leaving room for rounding in the file and for the
    // interpolation between angles.
    return zonal.lightOutputRatio() >= 1.005;
}

std::string lightOutputRatioText(const ZonalLumens& zonal)
{
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.3f", zonal.lightOutputRatio());
    return ratio;
}

// Empty when the ratio is acceptable. The readers accept such a file, so it is up to the caller to
// show this text.
std::string exceedsLampLumensText(const ZonalLumens& zonal)
{
    if (!exceedsLampLumens(zonal))
        return {};
    return "the candela values give more light than the lamps emit (light output ratio " +
           lightOutputRatioText(zonal) + ", above 1): a broken file, whose CU is too high";
}

// Reflectances are fractions and must be below 1, since 1 - pw, 1 - pcc and 1 - pfc occur as
// divisors. `zonal` supplies the zone lumens for the direct ratio as well as the downward and
// upward fractions.
double coefficientOfUtilization(const ZonalLumens& zonal, double rcr, const Reflectances& reflectances)
{
    const double pcc = reflectances.ceiling, pw = reflectances.walls, pfc = reflectances.floor;
    // Room cavity ratio 0 is a room without wall height. The general formula divides by rcr, so
    // this case has its own: ceiling 0.8, floor 0.2, 0.6 down and 0.2 up give (0.6 + 0.16) / (1 -
    // 0.16) = about 0.905.
    const double phiD = zonal.downward, phiU = zonal.upward;
    if (rcr <= 0)
        return (phiD + pcc * phiU) / (1 - pcc * pfc);

    // Zonal multipliers of the nine downward zones and the direct ratio.
    static constexpr std::array<double, 9> kA{0, .041, .070, .100, .136, .190, .315, .640, 2.100};
    static constexpr std::array<double, 9> kB{0, .98, 1.05, 1.12, 1.16, 1.25, 1.25, 1.25, .80};
    double weighted = 0, downward = 0;
    for (int zone = 0; zone < 9; ++zone) {
        weighted += std::exp(-kA[zone] * std::pow(rcr, kB[zone])) * zonal.zones[zone];
        downward += zonal.zones[zone];
    }
    // Share of the downward light that reaches the work plane directly, weighted by zone lumens.
    // Zone 0 counts in full, as its exponent is 0; at rcr 1 zone 8 counts with exp(-2.1), about
    // 0.12. Without downward light it is 0, which avoids 0 / 0.
    const double d = downward > 0 ? weighted / downward : 0;

    // Form factor between the ceiling and floor cavity planes. It falls from 0.999 at rcr 0
    // towards 0.026, so 1 - f * f stays above 0 in c1.
    const double f = 0.026 + 0.503 * std::exp(-0.270 * rcr) + 0.470 * std::exp(-0.119 * rcr);
    const double c1 = (1 - pw) * (1 - f * f) * rcr / (2.5 * pw * (1 - f * f) + rcr * f * (1 - pw));
    const double c2 = (1 - pcc) * (1 + f) / (1 + pcc * f);
    const double c3 = (1 - pfc) * (1 + f) / (1 + pfc * f);
    const double c0 = c1 + c2 + c3;
    // The three terms are the downward light that meets the walls first, the upward light returned
    // by the ceiling, and the direct light with its reflections off the floor.
    return 2.5 * pw * c1 * c3 * (1 - d) * phiD / (rcr * (1 - pw) * (1 - pfc) * c0) +
           pcc * c2 * c3 * phiU / ((1 - pcc) * (1 - pfc) * c0) +
           (1 - pfc * c3 * (c1 + c2) / ((1 - pfc) * c0)) * d * phiD / (1 - pfc);
}

CalculationLamps calculationLamps(const Luminaire& luminaire, const ZonalLumens& zonal)
{
    // Absolute photometry is treated as one lamp giving the luminaire's whole output, the same
    // reference the fractions in `zonal` use. `zonal` must therefore come from this luminaire.
    if (luminaire.absolute)
        return {1, std::round(zonal.lampLumens)};
    return {luminaire.lamps, luminaire.lumensPerLamp};
}

std::string cuText(double cu)
{
    std::string text = numtext::formatNumber(cu, "0.###");  // "0.623", "1.", "0."
    // The point has to go before the leading zero: "0." becomes "0" and then stays, while the
    // other order would leave nothing. "1." becomes "1" and "0.623" becomes ".623".
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    if (text.size() > 1 && text[0] == '0' && text[1] == '.')
        text.erase(0, 1);
    return text;
}

}  // namespace photometry
