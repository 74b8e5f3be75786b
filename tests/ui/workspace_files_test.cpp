/*
 * Covers moving text between files and the workspace: importing, cancelling an import, exporting,
 * and loading the sample. Inputs are real files in folder_; exports go to platform_.exportFolder,
 * where an empty value plays a dialog the user cancelled. Reading happens in the background, so
 * settle() separates an import from its result, while export results are checked right after the
 * call. The outcome is read from the toast and the source text or exported file. The system header
 * here serves the permission test, which is not built on Windows.
 */
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <nlohmann/json.hpp>

#include <QDir>
#include <QTest>

#include "pdf_builder.h"
#include "workspace_fixture.h"

namespace qq::test {
namespace {

using FilesTest = WorkspaceTest;

TEST_F(FilesTest, ImportingAFileLoadsItsTextOrSaysWhyNot) {
  // A marker: failed imports must leave this text as it is.
  ws().editSource(u"kept");
  const QString pdf = writeFile(
      QStringLiteral("brief.pdf"),
      QByteArray::fromStdString(qq::testing::buildPdf({{{"Write to jane.doe@example.com"}}})));
  // Has a PDF header but no document behind it, so it passes the type check and fails during
  // extraction.
  const QString broken = writeFile(QStringLiteral("broken.pdf"), "%PDF-1.4 not really");
  const QString picture = writeFile(QStringLiteral("photo.png"), "\x89PNG");
  // Begins with the UTF-8 byte order mark, which must not end up in the source text. The letter
  // after \xBF must not be a hex digit, or C++ would read it as part of the escape.
  const QString notes = writeFile(QStringLiteral("notes.txt"), "\xEF\xBB\xBFplain notes");

  ws().importSourceFile(picture);
  // No settle() is needed: an unsupported type is refused before any reading starts.
  EXPECT_EQ(toast(), u"Use TXT, MD, JSON, YAML, LOG, ENV, PDF, or DOCX");
  for (const QString& path : {broken, folder_.filePath(QStringLiteral("missing.txt"))}) {
    ws().importSourceFile(path);
    settle();
    EXPECT_EQ(toast(), u"Could not extract text from this file");
    EXPECT_EQ(ws().scan().sourceText(), u"kept");
  }

  ws().importSourceFile(pdf);
  settle();
  EXPECT_EQ(toast(), u"brief.pdf text extracted");
  EXPECT_EQ(ws().scan().sourceText(), u"Write to jane.doe@example.com");

  ws().setLanguage(Language::Zh);
  ws().importSourceFile(notes);
  settle();
  EXPECT_EQ(toast(), u"已加载 notes.txt");
  EXPECT_EQ(ws().scan().sourceText(), u"plain notes");
}

// Cancel stops the PDF being read and the files after it; the ones read before it stay.
TEST_F(FilesTest, CancelStopsAnImport) {
  // Big enough to still be in work when the cancel arrives right after the import.
  const QString slow =
      writeFile(QStringLiteral("slow.pdf"),
                QByteArray::fromStdString(qq::testing::buildSharedContentPdf(400, 2000)));
  const QString notes = writeFile(QStringLiteral("notes.txt"), "plain notes");

  ws().editSource(u"kept");
  ws().importSourceFile(slow);
  ws().cancelImports();
  settle();
  EXPECT_EQ(toast(), u"Import cancelled");
  EXPECT_EQ(ws().scan().sourceText(), u"kept");

  ws().addBatchFiles({notes, slow, notes});
  ws().cancelImports();
  settle();
  EXPECT_FALSE(ws().batch().jobRunning());
  EXPECT_EQ(toast(), u"Import cancelled");
  // The first notes file may or may not have been read before the cancel, so zero or one is
  // correct. The copy behind slow.pdf must not appear.
  EXPECT_LE(ws().batch().files().size(), 1u);

  // A later import is not cancelled by the earlier cancel.
  ws().importSourceFile(notes);
  settle();
  EXPECT_EQ(ws().scan().sourceText(), u"plain notes");
}

#if !defined(_WIN32)
// Under the usual umask a new file would be readable by everyone, and one placed there earlier
// may already be; an export that may hold original values is the owner's alone either way.
TEST_F(FilesTest, ExportsAreReadableByTheirOwnerOnly) {
  // The mask belongs to the whole process, so it is put back before the checks. With 022 a file
  // created with mode 0666 would come out as 0644, which the 0600 check would catch.
  const mode_t previousMask = ::umask(022);
  platform_.exportFolder = folder_.path();
  const QString earlier = writeFile(QStringLiteral("quietquill-mapping.json"), "old");
  // Creation modes do not affect a file that already exists, so the export has to narrow this one
  // itself. The restored text covers the case of a new file.
  ASSERT_EQ(::chmod(earlier.toLocal8Bit().constData(), 0644), 0);
  typeAndScan(u"Mail jane.doe@example.com");
  ws().cleanAndCopy();
  ws().exportMappings();
  ws().editAiReply(u"Thanks [EMAIL_1]");
  ws().restoreReply();
  ws().exportRestoredText();
  ::umask(previousMask);

  for (const char* name : {"quietquill-mapping.json", "quietquill-restored.txt"}) {
    SCOPED_TRACE(name);
    struct stat info {};
    ASSERT_EQ(
        ::stat(QDir(folder_.path()).filePath(QString::fromUtf8(name)).toLocal8Bit().constData(),
               &info),
        0);
    // Masking with 0777 removes the file type bits from st_mode.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  EXPECT_NE(exported(QStringLiteral("quietquill-mapping.json")), "old");
}
#endif

TEST_F(FilesTest, ExportsOfferTheirFileAndRefuseBlankText) {
  platform_.exportFolder = folder_.path();
  ws().exportCleanedText();
  EXPECT_EQ(toast(), u"Nothing to export");
  EXPECT_TRUE(platform_.offeredNames.empty());

  // The two addresses differ in case alone and still count as two values, so that each is restored
  // exactly as written.
  typeAndScan(u"Mail jane.doe@example.com or JANE.DOE@example.com");
  ws().cleanAndCopy();
  ws().exportCleanedText();
  // The toast says where the file went.
  EXPECT_EQ(toast(),
            u"Exported to " +
                QDir::toNativeSeparators(folder_.filePath(QStringLiteral("quietquill-cleaned.txt")))
                    .toStdU16String());
  EXPECT_EQ(exported(QStringLiteral("quietquill-cleaned.txt")), "Mail [EMAIL_1] or [EMAIL_2]");

  ws().exportMappings();
  EXPECT_EQ(platform_.offeredMediaTypes.back(), QStringLiteral("application/json"));
  // Compared to the last byte: order of keys, two-space indent and no newline at the end.
  EXPECT_EQ(exported(QStringLiteral("quietquill-mapping.json")),
            "[\n  {\n    \"placeholder\": \"[EMAIL_1]\",\n    \"originalValue\": "
            "\"jane.doe@example.com\",\n    \"entityType\": \"EMAIL\",\n    \"label\": "
            "\"Email\"\n  },\n  {\n    \"placeholder\": \"[EMAIL_2]\",\n    \"originalValue\": "
            "\"JANE.DOE@example.com\",\n    \"entityType\": \"EMAIL\",\n    \"label\": "
            "\"Email\"\n  }\n]");

  ws().exportPrivacyReport(ReportFormat::MarkdownFile);
  EXPECT_EQ(platform_.offeredNames.back(), QStringLiteral("quietquill-privacy-report.md"));
  EXPECT_EQ(platform_.offeredMediaTypes.back(), QStringLiteral("text/markdown"));
  const auto json = exported(QStringLiteral("quietquill-privacy-report.json"));
  // Shows that the Markdown export wrote no JSON file, so the one parsed next comes from the
  // second export.
  EXPECT_FALSE(json);
  ws().exportPrivacyReport(ReportFormat::JsonFile);
  const auto report =
      nlohmann::json::parse(*exported(QStringLiteral("quietquill-privacy-report.json")));
  EXPECT_EQ(report["detectedEntityCount"], 2);
  // The report counts findings but must not contain an original value.
  EXPECT_EQ(report.dump().find("jane.doe"), std::string::npos);

  // One added character makes the scan outdated, and a report on outdated findings is refused.
  ws().editSource(ws().scan().sourceText() + u".");
  ws().exportPrivacyReport(ReportFormat::JsonFile);
  EXPECT_EQ(toast(), u"Run a fresh scan first");

  // A cancelled dialog writes nothing and says nothing.
  platform_.exportFolder.clear();
  ws().editAiReply(u"reply");
  ws().restoreReply();
  ws().exportRestoredText();
  EXPECT_EQ(platform_.offeredNames.back(), QStringLiteral("quietquill-restored.txt"));
  // This is still the toast from restoreReply(). A reply without placeholders gives a restored
  // text all the same, which is why the export got as far as offering a name.
  EXPECT_EQ(toast(), u"No placeholders to restore");

  // The parent folder does not exist, so the file cannot be created.
  platform_.exportFolder = folder_.filePath(QStringLiteral("no/such/folder"));
  ws().exportRestoredText();
  EXPECT_EQ(toast(), u"Export failed");
  ws().setLanguage(Language::Zh);
  ws().exportRestoredText();
  EXPECT_EQ(toast(), u"导出失败");
}

TEST_F(FilesTest, TheSampleLoadsInTheDeveloperProfile) {
  // A short scan wait lets the automatic scan run by itself; the long toast time keeps the toast
  // readable.
  open({10ms, 1h});
  ws().setProfile(Profile::General);
  ws().loadSample();
  EXPECT_EQ(toast(), u"Sample loaded");
  EXPECT_EQ(ws().scan().profile(), Profile::Developer);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ws().scan().scanState() == ScanState::Current; }));
  // The state turns Current when the scan is requested, so the findings still have to be waited
  // for.
  settle();
  // Both counts depend on the sample text and the detection rules and change along with either.
  EXPECT_EQ(ws().scan().entities().size(), 19u);
  EXPECT_EQ(ws().scan().enabledHighRiskCount(), 10u);
}

}  // namespace
}  // namespace qq::test
