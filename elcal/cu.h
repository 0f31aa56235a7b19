// `elcal cu`: a luminaire's photometric file (IES LM-63 or EULUMDAT) in, its
// lamp data and the standard table of coefficients of utilization out.
#pragma once

#include <cstdio>
#include <string>

namespace elcal {

// Reads `file` ("-": `in`) and writes the luminaire and its CU table, as text
// or as CSV rows rcr,ceiling,walls,floor,cu. A file that cannot be read is
// reported on `err` as FILE:LINE: problem; one that gives more light than
// its lamps emit is written with a warning there. Returns the exit status.
int runCu(const std::string& file, bool csv, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace elcal
