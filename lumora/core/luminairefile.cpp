/*
 * Turns a luminaire read from a photometric file into what the window shows: lamp texts, a
 * coefficient of utilization for the current cavity ratio, and the wording that names the file.
 * luminaireFile checks the luminaire and keeps its zonal lumens, from which fileUtilization works
 * out a CU for a given ratio text. The text functions combine the two results and share fileNotes,
 * so the file name and the status help carry the same remarks.
 */
#include "lumora/core/luminairefile.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/core/numbertext.h"

namespace lumora {
namespace {

BoxValue shown(double value) { return {value, numtext::generalText(value)}; }

}  // namespace

std::string shownFileName(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return name;
}

LuminaireFile luminaireFile(const std::string& path, const photometry::Luminaire& luminaire)
{
    LuminaireFile file;
    file.name = shownFileName(path);
    file.zonal = photometry::zonalLumens(luminaire);
    const double ratio = file.zonal.lightOutputRatio();
    // Written as negated comparisons so that NaN is refused as well; isfinite also refuses an
    // infinite ratio.
    if (!(file.zonal.lampLumens > 0) || !(ratio > 0) || !std::isfinite(ratio))
        throw photometry::ReadError(path, 0, "the luminaire gives no light");
    const photometry::CalculationLamps lamps = photometry::calculationLamps(luminaire, file.zonal);
    if (!(lamps.lumensPerLamp > 0) || lamps.lamps < 1)
        throw photometry::ReadError(path, 0, luminaire.absolute ? "the luminaire gives no light" : "no lamps with lumens");
    file.lamps = {shown(lamps.lumensPerLamp), shown(lamps.lamps)};
    file.broken = photometry::exceedsLampLumens(file.zonal);
    return file;
}

std::string brokenFileWarning(const std::string& path, const LuminaireFile& file)
{
    if (!file.broken)
        return {};
    return path + ": " + photometry::exceedsLampLumensText(file.zonal) +
           ".\nIt is used, marked broken, until you type a CU of your own.";
}

FileUtilization fileUtilization(const photometry::ZonalLumens& zonal, std::string_view ratioText,
                                const photometry::Reflectances& reflectances)
{
    // A ratio text that is not a number reads as its leading number, so an empty caption counts as
    // 0; a negative ratio is raised to 0.
    const double ratio = std::max(0.0, readBoxText(ratioText).value);
    const double cu = photometry::coefficientOfUtilization(zonal, ratio, reflectances);
    FileUtilization out;
    const std::string text = photometry::cuText(cu);
    // Reading the rounded text back makes computed the number a box would hold. Comparing it with
    // the clamped value is then exact: 1.072 is held as 1 and limited() is true, while .623 stays
    // and keeps its text.
    out.computed = readBoxText(text).value;
    const double held = std::clamp(out.computed, kSmallestFactor, kLargestFactor);
    out.cu = held == out.computed ? BoxValue{held, text} : shown(held);
    return out;
}

namespace {

// What the name of the file in use is followed by: "broken: light output
// ratio 1.889; CU 1.497 used as 1", or less, or nothing.
std::string fileNotes(const LuminaireFile& file, const FileUtilization& cu)
{
    std::string notes;
    if (file.broken)
        notes = "broken: light output ratio " + photometry::lightOutputRatioText(file.zonal);
    if (cu.limited())
        notes += (notes.empty() ? "" : "; ") + std::string("CU ") + numtext::generalText(cu.computed) + " used as " +
                 cu.cu.text;
    return notes;
}

}  // namespace

std::string fileInUseText(const LuminaireFile& file, const FileUtilization& cu)
{
    const std::string notes = fileNotes(file, cu);
    return notes.empty() ? file.name : file.name + " (" + notes + ")";
}

std::string fileUtilizationHelp(const LuminaireFile& file, const FileUtilization& cu)
{
    // Rounds instead of truncating, since 100 * 0.29 is slightly below 29 in binary.
    const auto percent = [](double reflectance) { return std::to_string(std::lround(100 * reflectance)); };
    std::string notes = fileNotes(file, cu);
    // Makes the notes a sentence of their own: "broken: ..." becomes "Broken: ... ". With notes
    // present the hint to click is left out below.
    if (!notes.empty())
        notes = static_cast<char>(std::toupper(static_cast<unsigned char>(notes[0]))) + notes.substr(1) + ". ";
    // Two lines, as the status line holds them.
    return " Coefficient of Utilization - from the file " + file.name + " at the RCR shown, reflectances " +
           percent(kFileReflectances.ceiling) + "/" + percent(kFileReflectances.walls) + "/" +
           percent(kFileReflectances.floor) + ".\n  " + notes + "Type a CU of your own to stop." +
           (notes.empty() ? " Click for more information." : "");
}

}  // namespace lumora
