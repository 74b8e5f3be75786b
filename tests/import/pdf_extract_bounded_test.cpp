/*
 * Checks that reading a PDF through the helper program gives the same document as reading it in
 * this process, and that failures come back as errors of a set kind. The tests build PDFs in
 * memory, wrap them with pdfFile and pass them to extractPdfTextBounded with options from
 * throughHelper. Some swap in a shell script for the helper, or cancel from a second thread while
 * the call blocks.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/utf.h"
#include "import/extract.h"
#include "import/messages.h"
#include "pdf_builder.h"

namespace qq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

ImportFile pdfFile(std::string bytes) {
  return {u"report.pdf", "application/pdf", std::move(bytes)};
}

// Tests that need another helper or a cancel token change the returned copy.
// QQ_PDF_TEXT_HELPER_PATH is a macro that has to be defined when this is compiled.
ExtractionOptions throughHelper(std::chrono::milliseconds timeout = kDefaultPdfTimeout) {
  ExtractionOptions options;
  options.pdfTimeout = timeout;
  options.pdfHelper = QQ_PDF_TEXT_HELPER_PATH;
  return options;
}

// Pages enough that reading takes seconds, far past the limits the tests set.
const std::string& slowPdf() {
  // Built on first use and kept until the program ends, so tests can share it. The 2000 words are
  // stored once but shown by 400 pages, which makes 800,000 words to lay out.
  static const std::string bytes = testing::buildSharedContentPdf(400, 2000);
  return bytes;
}

// A stand-in for the helper program: a shell script in a private folder.
class FakeHelper {
 public:
  explicit FakeHelper(const std::string& body)
      : path_(fs::temp_directory_path() /
              ("qq-fake-helper-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before it is run. Linux refuses to start a program file that is still open for writing.
    std::ofstream(path_) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path_, fs::perms::owner_all);
  }
  ~FakeHelper() { fs::remove(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(PdfExtractBounded, HelperFindsTheSameTextAsThisProcess) {
  const ImportFile file = pdfFile(testing::buildPdf({{{"Invoice 42", "Due (soon)"}}, {{"Two"}}}));
  const Result<ExtractedDocument> here = extractPdfText(file);
  const Result<ExtractedDocument> helper = extractPdfTextBounded(file, throughHelper());
  ASSERT_TRUE(helper.ok()) << utf16ToUtf8(helper.message());
  EXPECT_EQ(helper.value(), here.value());
  // Pins the text too, since two readers with the same mistake would still agree: one space
  // between items, a blank line between pages, brackets kept.
  EXPECT_EQ(helper.value().text, u"Invoice 42 Due (soon)\n\nTwo");
}

// What goes wrong around the reader each has its own error; none of them takes the caller down.
TEST(PdfExtractBounded, ReaderFailuresHaveTheirOwnErrors) {
  const FakeHelper crashing("kill -SEGV $$");
  const FakeHelper chattering("echo not a frame");
  const FakeHelper silent("exit 0");
  ExtractionOptions missing = throughHelper();
  missing.pdfHelper = fs::temp_directory_path() / "qq-no-such-helper";
  ExtractionOptions crashes = throughHelper();
  crashes.pdfHelper = crashing.path();
  ExtractionOptions chatters = throughHelper();
  chatters.pdfHelper = chattering.path();
  ExtractionOptions staysSilent = throughHelper();
  staysSilent.pdfHelper = silent.path();
  const struct {
    const char* what;
    std::string bytes;
    ExtractionOptions options;
    Error expected;
  } cases[] = {
      {"past the time limit",
       slowPdf(),
       throughHelper(50ms),
       {ErrorKind::TimedOut, std::u16string(kPdfTimedOutMessage)}},
      {"a limit of one millisecond",
       slowPdf(),
       throughHelper(1ms),
       {ErrorKind::TimedOut, std::u16string(kPdfTimedOutMessage)}},
      {"no helper program",
       testing::buildPdf({{{"text"}}}),
       missing,
       {ErrorKind::Internal, std::u16string(kPdfReaderMissingMessage)}},
      {"the reader crashes",
       testing::buildPdf({{{"text"}}}),
       crashes,
       {ErrorKind::Damaged, std::u16string(kPdfReaderFailedMessage)}},
      {"the reader writes something else",
       testing::buildPdf({{{"text"}}}),
       chatters,
       {ErrorKind::Damaged, std::u16string(kPdfReaderFailedMessage)}},
      {"the reader ends without a word",
       testing::buildPdf({{{"text"}}}),
       staysSilent,
       {ErrorKind::Damaged, std::u16string(kPdfReaderFailedMessage)}},
      {"not a PDF",
       "Dear team,\r\nnot a PDF.\r\n",
       throughHelper(),
       {ErrorKind::Damaged, std::u16string(kUnreadablePdfMessage)}},
      {"no text",
       testing::buildPdf({{{}, true}}),
       throughHelper(),
       {ErrorKind::NoText, std::u16string(kNoPdfTextMessage)}},
      {"password needed",
       testing::buildPdf({{{"secret"}}}, true),
       throughHelper(),
       {ErrorKind::Locked, std::u16string(kLockedPdfMessage)}},
  };
  for (const auto& c : cases) {
    const Result<ExtractedDocument> result = extractPdfTextBounded(pdfFile(c.bytes), c.options);
    ASSERT_FALSE(result.ok()) << c.what;
    EXPECT_EQ(result.error(), c.expected) << c.what << ": " << utf16ToUtf8(result.message());
  }
}

TEST(PdfExtractBounded, CancelStopsTheReader) {
  CancelToken cancel;
  ExtractionOptions options = throughHelper();
  options.cancel = &cancel;
  // The extraction call blocks this thread, so another one has to cancel. The PDF must still be in
  // work after 100 ms, or the call would succeed.
  std::thread user([&cancel] {
    std::this_thread::sleep_for(100ms);
    cancel.cancel();
  });
  const Result<ExtractedDocument> result = extractPdfTextBounded(pdfFile(slowPdf()), options);
  // Joined before the assertions: a failed ASSERT returns from the test at once, and destroying a
  // thread that is still joinable terminates the whole program.
  user.join();
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), (Error{ErrorKind::Cancelled, std::u16string(kImportCancelledMessage)}));
}

// A reader that never ends is killed all the same, so the call returns.
TEST(PdfExtractBounded, CancelEndsAReaderThatIgnoresItsInput) {
  // exec turns the shell into sleep itself, so killing the helper process ends the sleep and
  // leaves no child running.
  const FakeHelper sleeper("exec sleep 600");
  CancelToken cancel;
  ExtractionOptions options = throughHelper();
  options.pdfHelper = sleeper.path();
  options.cancel = &cancel;
  std::thread user([&cancel] {
    std::this_thread::sleep_for(100ms);
    cancel.cancel();
  });
  const Result<ExtractedDocument> result =
      extractPdfTextBounded(pdfFile(testing::buildPdf({{{"text"}}})), options);
  user.join();
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().kind, ErrorKind::Cancelled);
}

TEST(PdfExtractBounded, DocumentsFindTheHelperBesideTheProgram) {
  // The media type is empty, so the format must be told from the name or the bytes, and the helper
  // path comes from the defaults.
  const Result<ExtractedDocument> result =
      extractDocument({u"letter.pdf", "", testing::buildPdf({{{"Dear Jane"}}})});
  ASSERT_TRUE(result.ok()) << utf16ToUtf8(result.message());
  EXPECT_EQ(result.value().text, u"Dear Jane");
}

}  // namespace
}  // namespace qq
