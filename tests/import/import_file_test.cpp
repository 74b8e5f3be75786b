/*
 * Runs the import pipeline on real files: the type check, the bounded read and the extraction,
 * ending in a document with name, size and text, or in an error with a kind and a message. A
 * fixture gives each file test a folder of its own and short helpers to write files and import
 * them. The last two tests need no files; they cover reading from a stream up to a bound and
 * importing bytes already in memory.
 */
#include "import/import_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "docx_builder.h"
#include "engine/utf.h"
#include "import/limits.h"
#include "import/messages.h"
#include "import/read_file.h"

namespace qq {
namespace {

namespace fs = std::filesystem;

// A private folder of files for one test.
class ImportFileTest : public ::testing::Test {
 protected:
  // The folder is named after the running test, so tests of this fixture do not meet in it. It is
  // removed first because a run that was cut short may have left files behind.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qq-import-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path write(const std::string& name, const std::string& bytes) const {
    const fs::path path = dir_ / name;
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the path is returned. Binary mode keeps line endings and byte counts as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // A file of `size` bytes that costs no disk: the reader must refuse it by its size alone.
  fs::path sparse(const std::string& name, std::uintmax_t size) const {
    // Creates the file empty and then only sets its length, without writing any content.
    const fs::path path = write(name, "");
    fs::resize_file(path, size);
    return path;
  }
  Result<ImportedDocument> import(const fs::path& path, FileTypes types = FileTypes::Accepted) {
    // The description comes from the path here; a test that needs its own media type calls
    // importFile directly.
    return importFile(path, describeFile(path), types);
  }

  fs::path dir_;
};

TEST_F(ImportFileTest, DeliversNameSizeAndText) {
  const fs::path path = write("notes.md", "\xEF\xBB\xBFmail a@example.com\r\n");
  const Result<ImportedDocument> imported = import(path);
  ASSERT_TRUE(imported.ok()) << utf16ToUtf8(imported.message());
  EXPECT_EQ(imported.value().name, u"notes.md");
  // The size counts bytes on disk: 3 for the byte-order mark, 18 for the address text and 2 for CR
  // LF, although the mark is missing from the text.
  EXPECT_EQ(imported.value().byteSize, 23u);
  EXPECT_EQ(imported.value().content.kind, DocumentKind::Text);
  EXPECT_EQ(imported.value().content.text, u"mail a@example.com\r\n");
}

// A text is decoded as it is read, in pieces; sequences cut between pieces come out whole.
TEST_F(ImportFileTest, LongTextReadsAsItsBytesDecodedWhole) {
  std::string bytes = "\xEF\xBB\xBF";
  // Each round adds 10 bytes of sequences, one malformed byte among them, after 0 to 4 letters.
  // The changing length shifts the sequences against any fixed piece size, so cuts fall at
  // different places inside them.
  for (int i = 0; bytes.size() < 300'000; ++i)
    bytes += std::string(static_cast<std::size_t>(i % 5), 'a') +
             "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xFF";
  const Result<ImportedDocument> imported = import(write("long.txt", bytes));
  ASSERT_TRUE(imported.ok()) << utf16ToUtf8(imported.message());
  EXPECT_EQ(imported.value().byteSize, bytes.size());
  EXPECT_EQ(imported.value().content.text, utf8ToUtf16(bytes, /*dropBom=*/true));
}

TEST_F(ImportFileTest, DocumentTextIsExtractedAndNormalised) {
  // The outer spaces go and the inner run shrinks to one, unlike in a plain text file, whose
  // spaces are kept.
  const fs::path path = write(
      "letter.docx",
      testing::buildDocx(testing::wordDocument("<w:p><w:r><w:t>  Dear   Jane </w:t></w:r></w:p>")));
  const Result<ImportedDocument> imported = import(path);
  ASSERT_TRUE(imported.ok()) << utf16ToUtf8(imported.message());
  EXPECT_EQ(imported.value().content.kind, DocumentKind::Docx);
  EXPECT_EQ(imported.value().content.text, u"Dear Jane");
}

// Each stage of the pipeline fails with its own kind and the product's own message.
TEST_F(ImportFileTest, EachStageReportsItsOwnFailure) {
  const fs::path image = write("photo.png", "\x89PNG");
  const fs::path missing = dir_ / "absent.txt";
  // One byte past the limit; text and documents are held to separate limits, so each has a file of
  // its own.
  const fs::path hugeText = sparse("huge.log", kMaxTextFileBytes + 1);
  const fs::path hugeDocx = sparse("huge.docx", kMaxDocumentFileBytes + 1);
  const fs::path damaged = write("damaged.docx", "PK not really");
  // A sound package with an empty body, which passes reading and fails only for want of text.
  const fs::path empty = write("empty.docx", testing::buildDocx(testing::wordDocument("")));
  // Whole errors are compared, kind and message together. The wording for the missing file is the
  // system's own text for that error, as POSIX systems give it.
  const struct {
    const char* stage;
    fs::path path;
    Error expected;
  } cases[] = {
      {"type", image, {ErrorKind::Unsupported, std::u16string(kUnsupportedFileTypeMessage)}},
      {"read: missing",
       missing,
       {ErrorKind::Unreadable,
        u"Cannot read " + utf8ToUtf16(missing.string()) + u": No such file or directory"}},
      {"read: directory",
       dir_ / "folder.txt",
       {ErrorKind::Unreadable,
        u"Cannot read " + utf8ToUtf16((dir_ / "folder.txt").string()) + u": is a directory"}},
      {"read: text limit", hugeText, {ErrorKind::TooLarge, std::u16string(kFileTooLargeMessage)}},
      {"read: document limit",
       hugeDocx,
       {ErrorKind::TooLarge, std::u16string(kFileTooLargeMessage)}},
      {"extract: damaged", damaged, {ErrorKind::Damaged, std::u16string(kUnreadableDocxMessage)}},
      {"extract: no text", empty, {ErrorKind::NoText, std::u16string(kNoDocxTextMessage)}},
  };
  // The table above holds only the path of this folder; it has to exist before the loop imports
  // it, or the row would report a missing file.
  fs::create_directories(dir_ / "folder.txt");
  for (const auto& c : cases) {
    const Result<ImportedDocument> imported = import(c.path);
    ASSERT_FALSE(imported.ok()) << c.stage;
    EXPECT_EQ(imported.error(), c.expected) << c.stage << ": " << utf16ToUtf8(imported.message());
  }
}

TEST_F(ImportFileTest, AnyTypeReadsUnlistedFilesAsText) {
  const fs::path source = write("main.c", "int main;");
  // The same file is refused under the default and read under Any, so the setting alone makes the
  // difference.
  EXPECT_FALSE(import(source).ok());
  const Result<ImportedDocument> imported = import(source, FileTypes::Any);
  ASSERT_TRUE(imported.ok());
  EXPECT_EQ(imported.value().content.text, u"int main;");
}

TEST_F(ImportFileTest, MediaTypeOfTheDescriptionCounts) {
  const fs::path source = write("main.c", "int main;");
  const Result<ImportedDocument> imported =
      importFile(source, ImportFile{u"main.c", "text/x-csrc", {}}, FileTypes::Accepted);
  ASSERT_TRUE(imported.ok());
  EXPECT_EQ(imported.value().name, u"main.c");
}

TEST(ReadStreamBytes, StopsAtTheBound) {
  std::istringstream small("abc");
  // The bound is inclusive: three bytes fit a bound of 3, and a fourth makes the read fail as too
  // large instead of being cut off.
  const Result<std::string> read = readStreamBytes(small, 3, u"standard input");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), "abc");
  std::istringstream large("abcd");
  EXPECT_EQ(readStreamBytes(large, 3, u"standard input").error().kind, ErrorKind::TooLarge);
}

TEST(ImportBytes, NamelessBytesAreText) {
  // With neither name nor media type there is nothing to class the bytes by, so Any treats them as
  // text and Accepted refuses them. The size is 8: three bytes of byte-order mark and five
  // letters.
  const Result<ImportedDocument> imported =
      importBytes(ImportFile{{}, {}, "\xEF\xBB\xBFplain"}, FileTypes::Any);
  ASSERT_TRUE(imported.ok());
  EXPECT_EQ(imported.value().content.text, u"plain");
  EXPECT_EQ(imported.value().byteSize, 8u);
  EXPECT_EQ(importBytes(ImportFile{{}, {}, "plain"}, FileTypes::Accepted).error().kind,
            ErrorKind::Unsupported);
}

}  // namespace
}  // namespace qq
