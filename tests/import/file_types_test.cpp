/*
 * Checks how a file is classed from its name and media type alone. One table covers whether a file
 * is accepted for import at all, and a second test covers the narrower questions of whether it is
 * a PDF or a DOCX. Content plays no part, so the bytes are empty throughout.
 */
#include "import/file_types.h"

#include <gtest/gtest.h>

namespace qq {
namespace {

struct AcceptCase {
  std::u16string name;
  std::string mediaType;
  bool accepted;
};

class AcceptedFileTest : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(AcceptedFileTest, DecidesByMediaTypeOrNameEnding) {
  const AcceptCase& c = GetParam();
  EXPECT_EQ(isAcceptedFile({c.name, c.mediaType, ""}), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AcceptedFileTest,
    ::testing::Values(AcceptCase{u"notes.TXT", "", true}, AcceptCase{u"data.csv", "text/csv", true},
                      AcceptCase{u"report.doc", "application/msword", false},
                      AcceptCase{u"blob", "TEXT/X-Anything", true},
                      AcceptCase{u"blob", "application/json", true},
                      AcceptCase{u"blob", "application/x-yaml", true},
                      AcceptCase{u"blob", "Application/PDF", true},
                      AcceptCase{u"blob", std::string(kDocxMediaType), true},
                      AcceptCase{u"blob", "application/xml", false}, AcceptCase{u"a.Yml", "", true},
                      AcceptCase{u"a.yaml", "", true}, AcceptCase{u"a.MD", "", true},
                      AcceptCase{u".env", "", true},
                      AcceptCase{u"server.log", "application/octet-stream", true},
                      AcceptCase{u"a.json", "", true}, AcceptCase{u"scan.PDF", "", true},
                      AcceptCase{u"letter.DocX", "", true}, AcceptCase{u"a.yaml.bak", "", false},
                      AcceptCase{u"a.ymll", "", false}, AcceptCase{u"txt", "", false},
                      AcceptCase{u"a.txt ", "", false}, AcceptCase{u"a.j\u017Fon", "", false},
                      AcceptCase{u"", "", false}));

TEST(FileKindTest, RecognisesPdfAndDocxByTypeOrName) {
  EXPECT_TRUE(isPdfFile({u"x", "APPLICATION/pdf", ""}));
  EXPECT_TRUE(isPdfFile({u"x.Pdf", "", ""}));
  EXPECT_FALSE(isPdfFile({u"x.pdf.txt", "text/plain", ""}));
  EXPECT_TRUE(isDocxFile({u"x", std::string(kDocxMediaType), ""}));
  // The name makes this a DOCX although the media type says PDF.
  EXPECT_TRUE(isDocxFile({u"x.DOCX", "application/pdf", ""}));
  EXPECT_FALSE(isDocxFile({u"x.doc", "application/msword", ""}));
}

}  // namespace
}  // namespace qq
