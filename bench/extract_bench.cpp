// Time to extract the text of a 100-page PDF, each page forty lines of prose: through the
// helper program, as every import reads a PDF, against poppler in this process.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../tests/import/pdf_builder.h"
#include "import/extract.h"

namespace {

std::string hundredPagePdf() {
  std::vector<qq::testing::PdfPage> pages(100);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (int line = 0; line < 40; ++line) {
      pages[p].items.push_back("Page " + std::to_string(p + 1) + " line " + std::to_string(line) +
                               ": contact jane.doe@example.com or call +1 415 555 0100 about"
                               " invoice 2024-0042.");
    }
  }
  return qq::testing::buildPdf(pages);
}

void BM_ExtractPdf100Pages(benchmark::State& state) {
  // Built before the loop, so building the PDF stays out of the measured time.
  const qq::ImportFile file{u"report.pdf", "application/pdf", hundredPagePdf()};
  for (auto _ : state) {
    const qq::Result<qq::ExtractedDocument> result = qq::extractDocument(file);
    if (!result.ok()) state.SkipWithError("extraction failed");
    benchmark::DoNotOptimize(result);
  }
  // One item is one page, so the rate reads as pages per second; the 100 has to match the page
  // count in hundredPagePdf().
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ExtractPdf100Pages)->Unit(benchmark::kMillisecond);

void BM_ExtractPdf100PagesInProcess(benchmark::State& state) {
  const qq::ImportFile file{u"report.pdf", "application/pdf", hundredPagePdf()};
  for (auto _ : state) {
    // Same input as the row above but calling the PDF extractor directly, so the gap between the
    // rows is what extractDocument() adds.
    const qq::Result<qq::ExtractedDocument> result = qq::extractPdfText(file);
    if (!result.ok()) state.SkipWithError("extraction failed");
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ExtractPdf100PagesInProcess)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
