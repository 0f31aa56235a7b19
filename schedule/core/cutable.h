// The standard table of coefficients of utilization of a luminaire's
// photometric file: every room cavity ratio of the table against every
// ceiling and wall reflectance pair, over the table's floor cavity.
#pragma once

#include <vector>

#include "lumora/core/photometry.h"

namespace schedule {

struct CuEntry {
    int rcr = 0;
    photometry::ReflectancePair reflectances;  // percent; the floor is photometry::kTableFloor
    double cu = 0;
};

// By rcr from 0 to photometry::kTableMaxRcr, then in the order of
// photometry::kTablePairs.
std::vector<CuEntry> cuTable(const photometry::ZonalLumens& zonal);

}  // namespace schedule
