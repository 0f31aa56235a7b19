#include "lumora/core/luminairefile.h"

#include <algorithm>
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
    if (!(file.zonal.lampLumens > 0) || !(ratio > 0) || !std::isfinite(ratio))
        throw photometry::ReadError(path, 0, "the luminaire gives no light");
    if (luminaire.absolute) {
        const double lumens = static_cast<double>(numtext::roundToInteger(file.zonal.lampLumens));
        if (lumens < 1)
            throw photometry::ReadError(path, 0, "the luminaire gives no light");
        file.lamps = {shown(lumens), shown(1)};
    } else {
        if (!(luminaire.lumensPerLamp > 0) || luminaire.lamps < 1)
            throw photometry::ReadError(path, 0, "no lamps with lumens");
        file.lamps = {shown(luminaire.lumensPerLamp), shown(luminaire.lamps)};
    }
    return file;
}

FileUtilization fileUtilization(const photometry::ZonalLumens& zonal, std::string_view ratioText)
{
    const double ratio = std::max(0.0, readBoxText(ratioText).value);
    const double cu = photometry::coefficientOfUtilization(zonal, ratio, kFileReflectances);
    FileUtilization out;
    out.computed = static_cast<double>(numtext::roundToInteger(1000 * cu)) / 1000;
    out.cu = shown(std::clamp(out.computed, kSmallestFactor, kLargestFactor));
    return out;
}

std::string fileInUseText(const std::string& name, const FileUtilization& cu)
{
    if (!cu.limited())
        return name;
    return name + " (CU " + numtext::generalText(cu.computed) + " used as " + cu.cu.text + ")";
}

}  // namespace lumora
