/*
 * Compares the thorough scores of a finished report with the given limits and writes one line per
 * shortfall. It carries on after the first one, so a single run names them all.
 */
#include "floor.h"

namespace qq::eval {

namespace {

// Nothing to measure counts as a full share, so a corpus without labels or findings does not fail.
double share(int part, int whole) {
  return whole == 0 ? 1.0 : static_cast<double>(part) / whole;
}

}  // namespace

bool meetsFloor(std::ostream& out, const Report& report, const Floor& floor) {
  bool met = true;
  for (const CorpusResult& corpus : report.corpora) {
    const auto thorough = corpus.modes.find(Mode::Thorough);
    if (corpus.name == "all" || thorough == corpus.modes.end()) continue;
    const Counts& c = thorough->second.overall;
    if (share(c.covered, c.spans) < floor.covered) {
      out << corpus.name << ": covered " << share(c.covered, c.spans) << " < " << floor.covered
          << "\n";
      met = false;
    }
    if (share(c.correct, c.findings) < floor.precision) {
      out << corpus.name << ": precision " << share(c.correct, c.findings) << " < "
          << floor.precision << "\n";
      met = false;
    }
  }
  if (report.negative && floor.falsePer10KB > 0) {
    const auto thorough = report.negative->modes.find(Mode::Thorough);
    if (thorough != report.negative->modes.end() && report.negative->bytes > 0) {
      // With 3 findings in 20480 bytes the rate is 3 * 10240 / 20480 = 1.5; a limit of 1.5 still
      // passes, since only a higher rate fails.
      const double rate =
          thorough->second.findings * 10240.0 / static_cast<double>(report.negative->bytes);
      if (rate > floor.falsePer10KB) {
        out << "negative: " << rate << " false findings per 10 KB > " << floor.falsePer10KB << "\n";
        met = false;
      }
    }
  }
  return met;
}

}  // namespace qq::eval
