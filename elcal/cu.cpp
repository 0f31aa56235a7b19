/*
 * Turns one photometric file into a luminaire report with its table of utilization coefficients.
 * runCu reads the luminaire, derives its zonal lumens and hands both to one of two writers: CSV
 * rows, or an aligned text report. Both writers take their coefficients from schedule::cuTable, so
 * the two forms differ only in layout and rounding. Read errors and the lumen warning go to the
 * error stream, which keeps the output stream purely report.
 */
#include "elcal/cu.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "elcal/output.h"
#include "elcal/schedule.h"
#include "lumora/core/photometry.h"
#include "schedule/core/cutable.h"

namespace elcal {
namespace {

constexpr std::size_t kMaxInput = 8u << 20;

// Shortest text that reads back as the number ("1000", "57.14").
std::string shortest(double value)
{
    // to_chars adds no terminating zero, so the string ends at result.ptr. A double in shortest
    // form takes at most 24 characters, so 32 always suffice and the error code need not be looked
    // at.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string fixed(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

photometry::Luminaire readInput(const std::string& file, std::FILE* in)
{
    // A path goes straight to the library's file reader; only "-" is collected here. The size is
    // checked after each 64 KB block, so an endless stream stops at most one block past kMaxInput.
    if (file != "-")
        return photometry::readPhotometryFile(file);
    std::string text;
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        text.append(buffer, n);
        if (text.size() > kMaxInput)
            throw photometry::ReadError(file, 0, "too large for a photometric file (over 8 MB)");
    }
    return photometry::readPhotometry(text, file);
}

void writeCsv(const photometry::ZonalLumens& zonal, std::FILE* out)
{
    static constexpr OutputColumn columns[] = {
        {"rcr", true}, {"ceiling", true}, {"walls", true}, {"floor", true}, {"cu", true}};
    const std::unique_ptr<RowSink> sink = makeCsvSink(out);
    sink->header(columns);
    // The cells own the text that the string_views below point into, so the views are made anew
    // after each assignment; views from the previous row would dangle.
    std::vector<std::string> cells(5);
    for (const schedule::CuEntry& e : schedule::cuTable(zonal)) {
        // The coefficient stays a fraction with four decimals here, such as 0.8312, where the text
        // report shows 83. The floor is the same constant in every row.
        cells = {std::to_string(e.rcr), std::to_string(e.reflectances.ceiling), std::to_string(e.reflectances.walls),
                 std::to_string(photometry::kTableFloor), fixed(e.cu, 4)};
        const std::string_view views[] = {cells[0], cells[1], cells[2], cells[3], cells[4]};
        sink->row(views);
    }
    sink->finish();
}

std::string cell(const std::string& text, std::size_t width)
{
    // Right-aligns: "80" in width 4 gets two blanks in front. Longer text is kept whole and pushes
    // the row out of line; the comparison keeps the unsigned subtraction from wrapping.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string textReport(const std::string& file, const photometry::Luminaire& lum,
                       const photometry::ZonalLumens& zonal)
{
    std::string out;
    // Drops the line when the value is empty, so lamp data the file lacks leaves no bare label. A
    // label may have at most 20 characters, since 20 - label.size() is unsigned; the longest now
    // has 19.
    auto line = [&](std::string_view label, const std::string& value) {
        if (!value.empty())
            out.append(label).append(std::string(20 - label.size(), ' ')).append(value).append("\n");
    };
    line("File:", file);
    line("Manufacturer:", lum.manufacturer);
    line("Luminaire:", lum.luminaireName);
    line("Catalog number:", lum.catalogNumber);
    line("Lamp:", lum.lampName);
    line("Test report:", lum.testReport);
    line("Lamps:", std::to_string(lum.lamps));
    line("Lumens per lamp:", lum.absolute ? "absolute" : shortest(lum.lumensPerLamp));
    if (lum.absolute)
        line("Luminaire lumens:", fixed(zonal.lampLumens, 0));
    line("Input watts:", lum.inputWatts > 0 ? shortest(lum.inputWatts) : "not given");
    line("Downward (phi d):", fixed(zonal.downward, 3));
    line("Upward (phi u):", fixed(zonal.upward, 3));
    line("Light output ratio:", photometry::lightOutputRatioText(zonal));
    out += "\nCoefficients of utilization (percent), floor cavity " + std::to_string(photometry::kTableFloor) +
           " %\n";
    constexpr std::size_t kLabel = 8, kCell = 4;
    std::string ceiling = "ceiling", walls = "walls";
    ceiling.resize(kLabel, ' ');
    walls.resize(kLabel, ' ');
    for (photometry::ReflectancePair pair : photometry::kTablePairs) {
        ceiling += cell(std::to_string(pair.ceiling), kCell);
        walls += cell(std::to_string(pair.walls), kCell);
    }
    out += ceiling + "\n" + walls + "\nrcr\n";
    const std::vector<schedule::CuEntry> table = schedule::cuTable(zonal);
    // The table is flat: each step takes one rcr with one entry per reflectance pair. cuTable must
    // keep the order of kTablePairs and return whole groups, because the headings come from
    // kTablePairs and nothing here matches them to the entries.
    for (std::size_t i = 0; i < table.size(); i += std::size(photometry::kTablePairs)) {
        std::string row = cell(std::to_string(table[i].rcr), 3);
        row.resize(kLabel, ' ');
        for (std::size_t j = i; j < i + std::size(photometry::kTablePairs); ++j)
            row += cell(std::to_string(std::lround(100 * table[j].cu)), kCell);
        out += row + "\n";
    }
    return out;
}

}  // namespace

int runCu(const std::string& file, bool csv, std::FILE* in, std::FILE* out, std::FILE* err)
{
    photometry::Luminaire lum;
    try {
        lum = readInput(file, in);
    } catch (const photometry::ReadError& e) {
        const std::string message = std::string(e.what()) + "\n";
        std::fwrite(message.data(), 1, message.size(), err);
        return someRowsBad;
    }
    const photometry::ZonalLumens zonal = photometry::zonalLumens(lum);
    if (const std::string broken = photometry::exceedsLampLumensText(zonal); !broken.empty()) {
        const std::string warning = file + ": warning: " + broken + "\n";
        std::fwrite(warning.data(), 1, warning.size(), err);
    }
    if (csv) {
        writeCsv(zonal, out);
    } else {
        const std::string text = textReport(file, lum, zonal);
        std::fwrite(text.data(), 1, text.size(), out);
    }
    // Buffered output may meet a full disk only when flushed, so the flush decides the exit
    // status. The lumen warning above does not change it.
    return std::fflush(out) == 0 ? allRowsGood : someRowsBad;
}

}  // namespace elcal
