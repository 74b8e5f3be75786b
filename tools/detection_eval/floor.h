#pragma once

#include <ostream>

#include "report.h"

namespace qq::eval {

// Least acceptable quality of the thorough scan, so a change that loses ground fails a test.
struct Floor {
  double covered = 0;       // share of each corpus's labels covered by any finding
  double precision = 0;     // share of each corpus's findings that overlap a label of their type
  double falsePer10KB = 0;  // false findings per 10 KB of negative text; 0 means no limit
};

// Says on `out` every corpus (the "all" sum excepted) and negative set below the floor;
// true when none is.
bool meetsFloor(std::ostream& out, const Report& report, const Floor& floor);

}  // namespace qq::eval
