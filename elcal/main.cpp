/*
 * Passes the arguments and standard streams to runElcal, returning its exit code.
 */
#include <cstdio>

#include "elcal/app.h"

int main(int argc, char** argv) { return elcal::runElcal(argc, argv, stdin, stdout, stderr); }
