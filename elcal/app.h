// elcal: feeder and room schedules from the command line.
//
// Pieces and how they meet:
// - app.cpp: the command line (CLI11): `elcal feeders|rooms|cu [--csv] FILE`,
//   --help and --version, opening the list; usage errors end with status 2.
// - schedule.*: the driver shared by both commands: header, rows, problems
//   as FILE:LINE: COLUMN: text, exit status; reads through csvreader.* (a
//   streaming reader that knows lines) and writes through output.*
//   (CSV or an aligned table).
// - feeders.*: one feeder row, computed by the ohmfall core through
//   ohmfalladapter.* (the only file that knows that core), with the wire
//   search and the longest length.
// - cu.*: `elcal cu`, the CU table of a photometric file (lumora core).
// - rooms.*: one room row, computed by the lumora core from the texts the
//   window would hold, and its grid of fixtures.
// Nothing here links Qt.
#pragma once

#include <cstdio>

namespace elcal {

// Runs the command line `argv` (argv[0] is the program); the list comes from
// the named file, or from `in` for "-". Returns the exit status.
int runElcal(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace elcal
