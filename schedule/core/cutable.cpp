/*
 * Evaluates the coefficient of utilization at whole room cavity ratios from 0 up, pair by pair,
 * handing the core fractions (80 becomes 0.8) while each entry keeps its percents.
 */
#include "schedule/core/cutable.h"

namespace schedule {

std::vector<CuEntry> cuTable(const photometry::ZonalLumens& zonal)
{
    std::vector<CuEntry> table;
    for (int rcr = 0; rcr <= photometry::kTableMaxRcr; ++rcr)
        for (const photometry::ReflectancePair pair : photometry::kTablePairs)
            table.push_back({rcr, pair,
                             photometry::coefficientOfUtilization(
                                 zonal, rcr,
                                 {pair.ceiling / 100.0, pair.walls / 100.0, photometry::kTableFloor / 100.0})});
    return table;
}

}  // namespace schedule
