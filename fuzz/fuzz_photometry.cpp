// Photometric file readers: any bytes are read or refused with a ReadError,
// never a crash, a huge allocation or another exception; a file that is read
// gives finite zonal lumens and a CU of 0 or more in every table cell.
#include "lumora/core/photometry.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkRead(const photometry::Luminaire& lum)
{
    check(lum.vertical.size() >= 2 && !lum.horizontal.empty());
    check(lum.candela.size() == lum.horizontal.size());
    for (const auto& plane : lum.candela)
        check(plane.size() == lum.vertical.size());
    const photometry::ZonalLumens zonal = photometry::zonalLumens(lum);
    for (double zone : zonal.zones)
        check(std::isfinite(zone) && zone >= 0);
    check(std::isfinite(zonal.downward) && std::isfinite(zonal.upward));
    for (int rcr = 0; rcr <= photometry::kTableMaxRcr; rcr += 5)
        for (photometry::ReflectancePair pair : photometry::kTablePairs) {
            const double cu = photometry::coefficientOfUtilization(
                zonal, rcr, {pair.ceiling / 100.0, pair.walls / 100.0, photometry::kTableFloor / 100.0});
            check(std::isfinite(cu) && cu >= 0);
        }
}

template <typename Reader>
void tryReader(Reader reader, std::string_view text)
{
    try {
        checkRead(reader(text, "fuzz"));
    } catch (const photometry::ReadError& e) {
        check(std::string_view(e.what()).substr(0, 4) == "fuzz");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Without a tilt file reader: TILT=<file> is refused, nothing is read from disk.
    tryReader([](std::string_view t, const std::string& name) { return photometry::readIes(t, name); }, text);
    tryReader(photometry::readEulumdat, text);
    tryReader([](std::string_view t, const std::string& name) { return photometry::readPhotometry(t, name); }, text);
    return 0;
}
