#include "common/testsupport/windowtest.h"
