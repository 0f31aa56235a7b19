// elcal: feeder and room schedules from the command line.
//
// Pieces and how they meet:
// - app.cpp: the command line (CLI11): `elcal feeders|rooms|cu [--csv] FILE`,
//   --help and --version, opening the list; usage errors end with status 2.
// - schedule.*: the driver shared by both commands: header, rows, problems
//   as FILE:LINE: COLUMN: text, exit status; reads through csvreader.* (a
//   streaming reader that knows lines) and writes through output.*
//   (CSV or an aligned table).
// - feeders.*, rooms.*: one feeder or room row read into the schedule
//   core's typed inputs (schedule/core: the wire and runs search, the
//   longest length, the grid of fixtures, the photometric CU), computed
//   there, and its typed result written as the output cells.
// - cu.*: `elcal cu`, the CU table of a photometric file (the schedule core's).
// Nothing here links Qt.
#pragma once

#include <cstdio>

namespace elcal {

// Runs the command line `argv` (argv[0] is the program); the list comes from
// the named file, or from `in` for "-". Returns the exit status.
int runElcal(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace elcal
