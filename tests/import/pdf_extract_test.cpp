/*
 * Runs the same PDFs through both readers and expects the same outcome from each. PdfTextTest
 * checks the text of PDFs that can be read, PdfFailureTest the message for those that cannot. Both
 * loop over kReaders inside the test body, so one table row covers both readers, and the reader's
 * name in the failure output tells them apart.
 */
#include <gtest/gtest.h>

#include "fixtures.h"
#include "import/extract.h"
#include "import/limits.h"
#include "import/messages.h"
#include "pdf_builder.h"

namespace qq {
namespace {

using testing::buildPdf;
using testing::PdfPage;
using testing::readFixture;

ImportFile pdfFile(std::string bytes) {
  return {u"report.pdf", "application/pdf", std::move(bytes)};
}

// Both roads to a PDF's text: poppler in this process, and the helper program.
struct PdfReader {
  const char* name;
  // A plain function pointer, so an entry in kReaders can be a function or a lambda without
  // captures, but not a lambda that captures options.
  Result<ExtractedDocument> (*read)(const ImportFile&);
};

const PdfReader kReaders[] = {
    {"in this process", extractPdfText},
    {"helper program",
     [](const ImportFile& file) {
       ExtractionOptions options;
       options.pdfHelper = QQ_PDF_TEXT_HELPER_PATH;
       return extractPdfTextBounded(file, options);
     }},
};

struct PdfCase {
  const char* what;
  std::vector<PdfPage> pages;
  std::u16string expected;
  friend void PrintTo(const PdfCase& c, std::ostream* os) { *os << c.what; }
};

class PdfTextTest : public ::testing::TestWithParam<PdfCase> {};

TEST_P(PdfTextTest, ExtractsPagesInOrder) {
  for (const PdfReader& reader : kReaders) {
    const Result<ExtractedDocument> result = reader.read(pdfFile(buildPdf(GetParam().pages)));
    // Stops at the first reader that fails, because there is no value to look at after that; the
    // helper program is then not tried for this row.
    ASSERT_TRUE(result.ok()) << GetParam().what << ", " << reader.name;
    EXPECT_EQ(result.value().text, GetParam().expected) << GetParam().what << ", " << reader.name;
    EXPECT_EQ(result.value().kind, DocumentKind::Pdf);
    EXPECT_TRUE(result.value().warnings.empty());
  }
}

// The last row has six pages, of which only "A" and "C" hold text. The empty page, the picture and
// the page of spaces between or around them must not add blank lines, so the result is "A\n\nC".
INSTANTIATE_TEST_SUITE_P(
    Documents, PdfTextTest,
    ::testing::Values(PdfCase{"items of a page joined by one space",
                              {{{"Invoice 42", "Due (soon)"}}},
                              u"Invoice 42 Due (soon)"},
                      PdfCase{
                          "second page without text", {{{"Only page"}}, {{}, true}}, u"Only page"},
                      PdfCase{"three pages, a blank line between each",
                              {{{"One"}}, {{"Two"}}, {{"Three"}}},
                              u"One\n\nTwo\n\nThree"},
                      PdfCase{"empty pages dropped wherever they are",
                              {{}, {{"A"}}, {{}, true}, {{"   "}}, {{"C"}}, {}},
                              u"A\n\nC"}));

struct PdfFailure {
  const char* what;
  // A function, not the bytes themselves: gtest makes the parameters before any test runs, and
  // this puts off reading the fixture and building the large PDF until the row's own test. It is
  // called once for each reader.
  std::string (*bytes)();
  std::u16string_view message;
  friend void PrintTo(const PdfFailure& c, std::ostream* os) { *os << c.what; }
};

class PdfFailureTest : public ::testing::TestWithParam<PdfFailure> {};

TEST_P(PdfFailureTest, FailsWithReason) {
  for (const PdfReader& reader : kReaders) {
    const Result<ExtractedDocument> result = reader.read(pdfFile(GetParam().bytes()));
    EXPECT_FALSE(result.ok()) << GetParam().what << ", " << reader.name;
    EXPECT_EQ(result.message(), GetParam().message) << GetParam().what << ", " << reader.name;
  }
}

// The last row has one page more than kMaxPdfPages allows. Its pages are all empty, so it also
// shows that the page limit is reported ahead of the missing text.
INSTANTIATE_TEST_SUITE_P(
    Files, PdfFailureTest,
    ::testing::Values(
        PdfFailure{"scanned pages without a text layer", [] { return readFixture("scanned.pdf"); },
                   kNoPdfTextMessage},
        PdfFailure{"no pages", [] { return buildPdf({}); }, kNoPdfTextMessage},
        PdfFailure{"plain text", [] { return std::string("Dear team,\r\nnot a PDF.\r\n"); },
                   kUnreadablePdfMessage},
        PdfFailure{"empty file", [] { return std::string(); }, kUnreadablePdfMessage},
        PdfFailure{"header then garbage",
                   [] { return std::string("%PDF-1.7\n") + std::string(4096, '\x7F'); },
                   kUnreadablePdfMessage},
        PdfFailure{"password needed", [] { return buildPdf({{{"secret"}}}, true); },
                   kLockedPdfMessage},
        PdfFailure{"too many pages",
                   [] { return buildPdf(std::vector<PdfPage>(kMaxPdfPages + 1)); },
                   kTooManyPagesMessage}));

}  // namespace
}  // namespace qq
