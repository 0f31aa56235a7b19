// A photometric file opened in the lumora window: the lamp texts it puts
// into LL and NOL, and the coefficient of utilization it gives the room the
// window shows, as the COU box holds it.
//
// The CU is computed at the room cavity ratio as the RCR caption shows it,
// with reflectances 80/50/20, and written as photometry::cuText writes it
// (".623"). COU holds only 0.01 to 1, the range a user can
// type: a CU above 1 (wide rooms, bright surfaces, efficient downlights) is
// used as 1, which never gives fewer fixtures or a higher level than the
// method; the status line and the report then name the CU the file gave.
//
// A file whose candela values give more light than its lamps emit
// (photometry::exceedsLampLumens) is used, with a warning when it opens and
// "broken" with its light output ratio wherever the file is named, so that
// no CU it gives goes unmarked; a CU of the user's own ends it as always.
#pragma once

#include <string>
#include <string_view>

#include "lumora/core/lighting.h"
#include "lumora/core/photometry.h"

namespace lumora {

// Effective ceiling cavity 80 %, walls 50 %, effective floor cavity 20 %:
// the defaults of the reflectances.
inline constexpr photometry::Reflectances kFileReflectances{};

// The lamps as LL and NOL show them (photometry::calculationLamps).
struct FileLamps {
    BoxValue lampLumens;
    BoxValue lampsPerFixture;
};

struct LuminaireFile {
    std::string name;  // as shown: without its folder, control characters as '?'
    photometry::ZonalLumens zonal;
    FileLamps lamps;
    bool broken = false;  // more light than its lamps emit
};

// A luminaire read from `path`, ready for the window. Throws
// photometry::ReadError for one that gives no light or names no lamp lumens.
LuminaireFile luminaireFile(const std::string& path, const photometry::Luminaire& luminaire);

// The warning shown when a broken file opens, naming its path and ratio;
// empty for a sound file.
std::string brokenFileWarning(const std::string& path, const LuminaireFile& file);

// The file's name as shown: the last part of the path, every control
// character replaced by '?', so it stays one line of plain text.
std::string shownFileName(std::string_view path);

struct FileUtilization {
    double computed = 0;  // the file's CU, rounded to 3 decimals
    BoxValue cu;          // what COU holds: computed, within the factor range
    bool limited() const { return cu.value != computed; }
};

// The CU of the file at the room cavity ratio the RCR caption shows (the
// window's reflectances unless others are given); elcal's rooms use it too.
FileUtilization fileUtilization(const photometry::ZonalLumens& zonal, std::string_view ratioText,
                                const photometry::Reflectances& reflectances = kFileReflectances);

// The file in use as the status line and the report name it:
// "downlight.ies", or "downlight.ies (CU 1.072 used as 1)" when COU holds
// another CU than the file gave; a broken file as "broken.ies (broken:
// light output ratio 1.889)" or "broken.ies (broken: light output ratio
// 1.889; CU 1.334 used as 1)".
std::string fileInUseText(const LuminaireFile& file, const FileUtilization& cu);

// The status help of the CU's frame while the CU follows the file, naming it
// and what fileInUseText adds to the name, in the two lines of the status line.
std::string fileUtilizationHelp(const LuminaireFile& file, const FileUtilization& cu);

}  // namespace lumora
