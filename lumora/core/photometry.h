// Photometric files and the coefficient of utilization they give.
//
// A luminaire's light distribution arrives as an IES LM-63 file (.ies, every
// edition from 1986 to 2019) or an EULUMDAT file (.ldt). Both readers turn it
// into one Luminaire: candelas of photometric type C on a grid of vertical
// angles (0 = nadir) by horizontal angles, with the lamp data. The zonal
// cavity method then gives the zonal lumens and, for any room cavity ratio
// and reflectances, the coefficient of utilization.
//
// Readers never trust a count: every count is checked against the numbers
// left in the file before anything is allocated, and every refusal is a
// ReadError naming the file and, where one applies, the line.
#pragma once

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace photometry {

enum class Format { Ies, Eulumdat };

struct Luminaire {
  Format format = Format::Ies;
  // Names to show, as the file gives them (empty when absent): IES
  // [MANUFAC], [LUMINAIRE], [LUMCAT], [LAMP], [TEST]; EULUMDAT company,
  // luminaire name, luminaire number, lamp type, report number.
  std::string manufacturer;
  std::string luminaireName;
  std::string catalogNumber;
  std::string lampName;
  std::string testReport;

  // Absolute photometry (IES lumens -1, EULUMDAT negative lamp count): no
  // rated lamp lumens; the luminaire's own lumens stand for them.
  bool absolute = false;
  int lamps = 1;              // lamps per luminaire
  double lumensPerLamp = 0;   // rated lumens of one lamp (0 when absolute)
  double inputWatts = 0;      // luminaire input watts (0 when not given)

  // Vertical angles ascending (degrees, 0 to 180), horizontal angles
  // ascending as stored (degrees); candela[h][v] in cd, the file's
  // multiplier (IES) or cd/klm conversion (EULUMDAT) applied. The stored
  // horizontal range implies the symmetry: one plane, 0-90, 0-180, 90-270
  // or 0-360.
  std::vector<double> vertical;
  std::vector<double> horizontal;
  std::vector<std::vector<double>> candela;
};

// "FILE:LINE: what" (or "FILE: what" when line is 0).
class ReadError : public std::runtime_error {
 public:
  ReadError(std::string file, int line, const std::string& what);
  const std::string& file() const { return file_; }
  int line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

// A tilt file that a TILT=<file> line names: its path as messages name it,
// and its text.
struct TiltFile {
    std::string path;
    std::string text;
};
// Finds and reads the tilt file of a name, or throws ReadError.
using TiltFileReader = std::function<TiltFile(std::string_view name)>;

// fileName is used in messages only. A file whose candela values are all 0
// gives no light and is refused. TILT=<file> needs a tiltFile reader (its
// numbers are checked as those after TILT=INCLUDE); without one, or when
// the tilt file cannot be read, the file is refused naming the TILT= line.
Luminaire readIes(std::string_view text, const std::string& fileName, const TiltFileReader& tiltFile = {});
Luminaire readEulumdat(std::string_view text, const std::string& fileName);
// Chooses the reader by the file's content (IES version line, TILT= or
// keywords), else by its extension (.ies / .ldt, any case).
Luminaire readPhotometry(std::string_view text, const std::string& fileName, const TiltFileReader& tiltFile = {});
// Reads the file from disk (refusing very large files) and then as above;
// a tilt file is looked for beside it.
Luminaire readPhotometryFile(const std::string& path);
// The file's folder with its last "/" ("" for a bare name).
std::string folderOf(const std::string& path);

// Lumens of the eighteen 10-degree zones (0-10 ... 170-180) and the
// fractions of the lamp lumens going down (0-90) and up.
struct ZonalLumens {
  std::array<double, 18> zones{};
  double lampLumens = 0;  // lamps x lumens per lamp, or the zones' sum when absolute
  double downward = 0;    // phi d: downward zones / lamp lumens
  double upward = 0;      // phi u: upward zones / lamp lumens
  double lightOutputRatio() const { return downward + upward; }
};
ZonalLumens zonalLumens(const Luminaire& luminaire);

// Relative photometry whose candela values give more light than its lamps
// emit: a light output ratio above 1 to two decimals (a bare lamp's file
// integrates to 1 within that). The file is broken, its lamp lumens or its
// candela values wrong, and every CU it gives is too high. Absolute
// photometry is never broken so.
bool exceedsLampLumens(const ZonalLumens& zonal);
// The light output ratio as shown: "1.889".
std::string lightOutputRatioText(const ZonalLumens& zonal);
// What is wrong with such a file, naming the ratio: "the candela values
// give more light than the lamps emit (light output ratio 1.889, above 1):
// a broken file, whose CU is too high". Empty for any other.
std::string exceedsLampLumensText(const ZonalLumens& zonal);

// Effective ceiling cavity, wall and effective floor cavity reflectances,
// as fractions (0.8 for 80 %).
struct Reflectances {
  double ceiling = 0.8;
  double walls = 0.5;
  double floor = 0.2;
};

// The coefficient of utilization at a room cavity ratio of 0 or more, as a
// fraction.
double coefficientOfUtilization(const ZonalLumens& zonal, double rcr, const Reflectances& reflectances);

// The lamps a calculation uses: the file's lamps and lumens per lamp, or
// with absolute photometry one "lamp" of the luminaire's own lumens (to the
// whole lumen).
struct CalculationLamps {
  int lamps = 1;
  double lumensPerLamp = 0;
};
CalculationLamps calculationLamps(const Luminaire& luminaire, const ZonalLumens& zonal);

// A CU as lumora's box holds it: rounded to 3 decimals, no leading zero
// (".623", "1.02").
std::string cuText(double cu);

// The standard CU table as makers print it: RCR 0 to kTableMaxRcr, floor
// cavity kTableFloor %, and these ceiling/wall pairs (percent).
struct ReflectancePair {
  int ceiling;
  int walls;
};
inline constexpr int kTableMaxRcr = 10;
inline constexpr int kTableFloor = 20;
inline constexpr std::array<ReflectancePair, 18> kTablePairs{{{80, 70}, {80, 50}, {80, 30}, {80, 10}, {70, 70},
                                                              {70, 50}, {70, 30}, {70, 10}, {50, 50}, {50, 30},
                                                              {50, 10}, {30, 50}, {30, 30}, {30, 10}, {10, 50},
                                                              {10, 30}, {10, 10}, {0, 0}}};

}  // namespace photometry
