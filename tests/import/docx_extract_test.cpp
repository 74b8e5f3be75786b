/*
 * Feeds Word packages to extractDocxText and checks the text or the failure message that comes
 * back. The packages are mostly built in memory by the docx builder, so each case shows its markup
 * next to its result. One parameterized suite covers successful extraction, another covers
 * failures, and two single tests cover the lookup of the main part and very deep nesting. The
 * extractor is called directly, so choosing a path by file type plays no part here.
 */
#include <gtest/gtest.h>

#include "docx_builder.h"
#include "fixtures.h"
#include "import/extract.h"
#include "import/limits.h"
#include "import/messages.h"

namespace qq {
namespace {

using testing::buildDocx;
using testing::buildZip;
using testing::readFixture;
using testing::wordDocument;

// The media type is left empty; the bytes are moved in, as packages can be large.
ImportFile docxFile(std::string bytes) {
  return {u"letter.docx", "", std::move(bytes)};
}

// The text is inserted unescaped, so a case can pass entities such as "&amp;amp;" and have the
// parser resolve them. The w prefix is fixed, so the result fits only a document made with the
// default prefix.
std::string paragraph(std::string_view text) {
  return "<w:p><w:r><w:t>" + std::string(text) + "</w:t></w:r></w:p>";
}

struct DocxCase {
  const char* what;
  std::string documentXml;
  std::u16string expected;
  // GoogleTest finds this by argument-dependent lookup and prints the short label instead of the
  // whole XML when it names a case.
  friend void PrintTo(const DocxCase& c, std::ostream* os) { *os << c.what; }
};

class DocxTextTest : public ::testing::TestWithParam<DocxCase> {};

// Besides the text, this requires the kind to be Docx and the warnings to be empty for each case.
// The ASSERT comes first because the lines after it read the value, which a failed result does not
// have.
TEST_P(DocxTextTest, ExtractsBodyText) {
  const Result<ExtractedDocument> result =
      extractDocxText(docxFile(buildDocx(GetParam().documentXml)));
  ASSERT_TRUE(result.ok()) << GetParam().what;
  EXPECT_EQ(result.value().text, GetParam().expected) << GetParam().what;
  EXPECT_EQ(result.value().kind, DocumentKind::Docx);
  EXPECT_TRUE(result.value().warnings.empty());
}

// Paragraphs are joined by one line break and empty ones vanish: "Alpha", an empty paragraph and
// "Beta", tab, "Gamma" give "Alpha\nBeta Gamma", the tab having become a space. Within a paragraph
// the pieces join with nothing between them: "Con", "tact", "7", "today" and "!" give
// "Contact7today!", while the instruction DATE and the deleted "gone" are skipped. Reading both
// branches of the alternate content would give "boxed" twice.
INSTANTIATE_TEST_SUITE_P(
    Documents, DocxTextTest,
    ::testing::Values(
        DocxCase{"word, empty paragraph, two words split by a tab",
                 wordDocument("<w:p><w:r><w:t>Alpha</w:t></w:r></w:p><w:p/>"
                              "<w:p><w:r><w:t>Beta</w:t><w:tab/><w:t>Gamma</w:t></w:r></w:p>"),
                 u"Alpha\nBeta Gamma"},
        DocxCase{"table cells in body order",
                 wordDocument(paragraph("Before") + "<w:tbl><w:tblPr/><w:tr><w:tc>" +
                              paragraph("A1") + "</w:tc><w:tc>" + paragraph("B1") +
                              paragraph("B1 more") + "</w:tc></w:tr></w:tbl>" + paragraph("After")),
                 u"Before\nA1\nB1\nB1 more\nAfter"},
        DocxCase{
            "runs, hyperlinks and fields concatenate; instructions and deletions do not",
            wordDocument("<w:p><w:r><w:t>Con</w:t></w:r>"
                         "<w:hyperlink r:id=\"rId9\"><w:r><w:t>tact</w:t></w:r></w:hyperlink>"
                         "<w:fldSimple w:instr=\"PAGE\"><w:r><w:t>7</w:t></w:r></w:fldSimple>"
                         "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                         "<w:r><w:instrText> DATE </w:instrText></w:r>"
                         "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
                         "<w:r><w:t>today</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"
                         "<w:del><w:r><w:delText>gone</w:delText></w:r></w:del>"
                         "<w:ins><w:r><w:t>!</w:t></w:r></w:ins></w:p>"),
            u"Contact7today!"},
        DocxCase{"breaks give nothing; tab stops are not tabs; kept spaces stay",
                 wordDocument("<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/>"
                              "</w:tabs></w:pPr><w:r><w:t>line</w:t><w:br/><w:t>one</w:t>"
                              "<w:br w:type=\"page\"/><w:cr/><w:t>two</w:t>"
                              "<w:t xml:space=\"preserve\"> </w:t><w:t>end</w:t></w:r></w:p>"),
                 u"lineonetwo end"},
        DocxCase{
            "an alternate-content choice is read once, through its fallback",
            wordDocument("<w:p><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\">" +
                         paragraph("boxed") + "</mc:Choice><mc:Fallback>" + paragraph("boxed") +
                         "</mc:Fallback></mc:AlternateContent>"
                         "</w:r></w:p>"),
            u"boxed"},
        DocxCase{"entities and non-ASCII text",
                 wordDocument(paragraph("Caf&#233; &amp; \xE4\xB8\xAD\xE6\x96\x87 &lt;x&gt;")),
                 u"Caf\u00E9 & \u4E2D\u6587 <x>"},
        DocxCase{"any prefix bound to the WordprocessingML namespace",
                 wordDocument("<ns0:p><ns0:r><ns0:t>Prefixed</ns0:t></ns0:r></ns0:p>", "ns0"),
                 u"Prefixed"}));

TEST(DocxTextTest, FollowsThePackageRelationshipsToTheMainPart) {
  // The target begins with a slash, so it is absolute within the package, unlike the relative one
  // that buildDocx writes.
  const std::string rels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
      R"(relationships/officeDocument" Target="/word/main.xml"/></Relationships>)";
  // Both parts are present on purpose: a reader that always opened word/document.xml would succeed
  // and return "stale".
  const std::string bytes = buildZip({{"_rels/.rels", rels},
                                      {"word/document.xml", wordDocument(paragraph("stale"))},
                                      {"word/main.xml", wordDocument(paragraph("current"))}});
  const Result<ExtractedDocument> result = extractDocxText(docxFile(bytes));
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.value().text, u"current");
}

TEST(DocxTextTest, SurvivesDeepNesting) {
  // Deep enough that a walk taking one stack frame per open element would be likely to exhaust the
  // stack. The sdt wrappers add no text of their own, so the single paragraph inside is the whole
  // result.
  constexpr int kDepth = 200000;
  std::string body;
  for (int i = 0; i < kDepth; ++i) body += "<w:sdt>";
  body += paragraph("deep");
  for (int i = 0; i < kDepth; ++i) body += "</w:sdt>";
  const Result<ExtractedDocument> result = extractDocxText(docxFile(buildDocx(wordDocument(body))));
  ASSERT_TRUE(result.ok()) << std::string(result.message().begin(), result.message().end());
  EXPECT_EQ(result.value().text, u"deep");
}

// Fixtures are built when a case runs, not when the cases are listed.
struct DocxFailure {
  const char* what;
  // Lambdas without captures convert to this pointer. A builder that needs outside data has to
  // fetch or make it within its own body.
  std::string (*bytes)();
  // A view without ownership: it must point at text that outlives the registered cases, as the
  // message constants do.
  std::u16string_view message;
  friend void PrintTo(const DocxFailure& c, std::ostream* os) { *os << c.what; }
};

class DocxFailureTest : public ::testing::TestWithParam<DocxFailure> {};

// Builds the bytes at this point and compares the exact message, so a file refused for the wrong
// reason fails too.
TEST_P(DocxFailureTest, FailsWithReason) {
  const Result<ExtractedDocument> result = extractDocxText(docxFile(GetParam().bytes()));
  EXPECT_FALSE(result.ok()) << GetParam().what;
  EXPECT_EQ(result.message(), GetParam().message) << GetParam().what;
}

// The cases fall into three groups by message: packages that cannot be read as Word documents,
// readable ones without visible text, and ones past a size limit.
INSTANTIATE_TEST_SUITE_P(
    Files, DocxFailureTest,
    ::testing::Values(
        DocxFailure{"empty file", [] { return std::string(); }, kUnreadableDocxMessage},
        DocxFailure{"plain text", [] { return std::string("just some words"); },
                    kUnreadableDocxMessage},
        DocxFailure{"damaged archive", [] { return readFixture("damaged.docx"); },
                    kUnreadableDocxMessage},
        DocxFailure{"truncated archive",
                    [] {
                      const std::string full = buildDocx(wordDocument(paragraph("cut")));
                      // The record that ends a zip file is 22 bytes long when it has no comment.
                      // Cutting 30 bytes removes it along with the tail of the central directory,
                      // so the entries can no longer be looked up.
                      return full.substr(0, full.size() - 30);
                    },
                    kUnreadableDocxMessage},
        DocxFailure{"no main part",
                    [] {
                      // A valid archive with neither relationships nor word/document.xml, so the
                      // main part cannot be found either way.
                      return buildZip({{"word/other.xml", "<x/>"}});
                    },
                    kUnreadableDocxMessage},
        DocxFailure{"malformed XML", [] { return buildDocx(wordDocument("<w:p><w:r>")); },
                    kUnreadableDocxMessage},
        DocxFailure{"not a word document",
                    [] { return buildDocx("<html><body><p>hi</p></body></html>"); },
                    kUnreadableDocxMessage},
        DocxFailure{"only empty paragraphs and white space",
                    [] {
                      // The text run, the tab and the break leave only white space, which counts
                      // as no text and not as a damaged file.
                      return buildDocx(wordDocument(
                          "<w:p/><w:p><w:r><w:t xml:space=\"preserve\"> \t </w:t><w:tab/>"
                          "<w:br/></w:r></w:p>"));
                    },
                    kNoDocxTextMessage},
        DocxFailure{"no body",
                    [] {
                      // Well-formed and in the right namespace, so a missing body is reported as
                      // no text and not as unreadable.
                      return buildDocx(
                          "<w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                          "wordprocessingml/2006/main\"/>");
                    },
                    kNoDocxTextMessage},
        // A part that inflates past the limit, as a zip bomb does.
        DocxFailure{"part inflating past the limit",
                    [] {
                      // The spaces alone reach the limit, and the markup around them takes the
                      // part past it. Repeated spaces deflate to very little, so the archive stays
                      // small and only the inflated size can give it away.
                      return buildDocx(
                          wordDocument(paragraph("x") + std::string(kMaxDocxPartBytes, ' ')));
                    },
                    kFileTooLargeMessage},
        DocxFailure{"too many tags",
                    [] {
                      std::string body;
                      // The loop runs up to and including the limit, so the paragraphs alone are
                      // one more than allowed. Both limits share one message; for this case to
                      // test tags, the body has to stay below kMaxDocxPartBytes.
                      for (std::size_t i = 0; i <= kMaxDocxPartTags; ++i) body += "<w:p/>";
                      return buildDocx(wordDocument(body));
                    },
                    kFileTooLargeMessage}));

}  // namespace
}  // namespace qq
