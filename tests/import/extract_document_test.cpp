/*
 * Exercises extractDocument, the entry that picks a text, DOCX or PDF path from a file's name and
 * media type and then extracts the content. Text cases check that decoding is the only change made
 * to the bytes. Dispatch cases give name and media type that disagree and check which path wins.
 * The remaining tests cover the size limit for text and a file whose content does not match its
 * name.
 */
#include "import/extract.h"

#include <gtest/gtest.h>

#include "docx_builder.h"
#include "import/file_types.h"
#include "import/limits.h"
#include "import/messages.h"
#include "pdf_builder.h"

namespace qq {
namespace {

struct TextCase {
  const char* what;
  std::string bytes;
  std::u16string expected;
  // Prints the label, as the bytes may be malformed or hold control characters.
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }
};

class TextFileTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextFileTest, DecodesUtf8AndChangesNothingElse) {
  // With no media type, the upper-case ending alone must lead to the text path.
  const Result<ExtractedDocument> result = extractDocument({u"notes.TXT", "", GetParam().bytes});
  ASSERT_TRUE(result.ok()) << GetParam().what;
  EXPECT_EQ(result.value().text, GetParam().expected) << GetParam().what;
  EXPECT_EQ(result.value().kind, DocumentKind::Text);
  EXPECT_TRUE(result.value().warnings.empty());
}

// In the malformed row, FF, the C3 that lacks its second byte, and the cut sequence E4 B8 give one
// U+FFFD each, while the "(" between them survives.
INSTANTIATE_TEST_SUITE_P(
    Files, TextFileTest,
    ::testing::Values(TextCase{"empty", "", u""},
                      TextCase{"CR LF, blank lines and spaces kept", "a \r\n\r\n\tb  \r\n",
                               u"a \r\n\r\n\tb  \r\n"},
                      TextCase{"leading byte-order mark dropped, a later one kept",
                               "\xEF\xBB\xBFkey=\xEF\xBB\xBFv", u"key=\uFEFFv"},
                      TextCase{"malformed bytes become U+FFFD", "ok\xFF\xC3(\xE4\xB8",
                               u"ok\uFFFD\uFFFD(\uFFFD"},
                      TextCase{"non-ASCII", "\xE5\xBC\xA0\xE4\xB8\x89 \xF0\x9F\x98\x80",
                               u"\u5F20\u4E09 \U0001F600"}));

TEST(ExtractDocumentTest, RefusesTextFilesPastTheLimit) {
  const Result<ExtractedDocument> result =
      extractDocument({u"huge.log", "text/plain", std::string(kMaxTextFileBytes + 1, 'a')});
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.message(), kFileTooLargeMessage);
}

// DOCX goes first, then PDF, whatever the other half of the evidence says.
struct DispatchCase {
  std::u16string name;
  std::string mediaType;
  // Both the expected kind and the choice of which sort of file the test builds.
  DocumentKind kind;
};

class DispatchTest : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(DispatchTest, PicksThePathByTypeThenName) {
  const DispatchCase& c = GetParam();
  // The bytes are real content of the expected kind, so a wrong choice of path breaks the
  // extraction as well as the label.
  const std::string bytes =
      c.kind == DocumentKind::Docx
          ? testing::buildDocx(testing::wordDocument("<w:p><w:r><w:t>body</w:t></w:r></w:p>"))
          : testing::buildPdf({{{"body"}}});
  const Result<ExtractedDocument> result = extractDocument({c.name, c.mediaType, bytes});
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.value().kind, c.kind);
  EXPECT_EQ(result.value().text, u"body");
}

// The first two rows mirror each other: a DOCX media type beats a .pdf name, and a .docx name
// beats a PDF media type. In the last two, either sign of a PDF beats signs of plain text.
INSTANTIATE_TEST_SUITE_P(
    Files, DispatchTest,
    ::testing::Values(DispatchCase{u"scan.pdf", std::string(kDocxMediaType), DocumentKind::Docx},
                      DispatchCase{u"letter.docx", "application/pdf", DocumentKind::Docx},
                      DispatchCase{u"notes.txt", "application/pdf", DocumentKind::Pdf},
                      DispatchCase{u"scan.PDF", "text/plain", DocumentKind::Pdf}));

TEST(ExtractDocumentTest, TextNamedPdfFailsToOpen) {
  // There is no falling back to text: once the name selects the PDF path, content that is not a
  // PDF is an error.
  const Result<ExtractedDocument> result = extractDocument({u"notes.pdf", "", "just some notes\n"});
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.message(), kUnreadablePdfMessage);
}

}  // namespace
}  // namespace qq
