/*
 * Extracts PDF text in a helper process, so that a deadline, a cancel or a cap on output can end
 * the work; on Windows the text is read in-process instead. extractPdfTextBounded checks the
 * input, finds the helper and hands it the PDF bytes through runChild. readChildRun then turns the
 * way the run ended, or the frame the helper wrote, into the caller's result.
 */
#include <string>
#include <vector>

#include "import/extract.h"
#include "import/limits.h"
#include "import/messages.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>

#include "import/child_process.h"
#include "import/own_executable.h"
#include "import/pdf_outcome_frame.h"
#endif

namespace qq {

namespace {

Error failure(ErrorKind kind, std::u16string_view message) {
  return Error{kind, std::u16string(message)};
}

#ifndef _WIN32

// Beside the running program (the build tree), then where the package puts it relative to
// the program's folder.
std::filesystem::path findPdfHelper() {
  const std::filesystem::path program = ownExecutablePath();
  if (program.empty()) return {};
  const std::filesystem::path folder = program.parent_path();
  for (const std::filesystem::path& candidate :
       {folder / QQ_PDF_TEXT_HELPER_NAME,
        folder / QQ_PDF_TEXT_HELPER_FROM_BINDIR / QQ_PDF_TEXT_HELPER_NAME}) {
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.lexically_normal();
  }
  return {};
}

// The CPU limit the helper sets itself: past the wall-clock limit, so it only ends a helper
// this process could not kill in time.
std::string cpuSecondsArgument(std::chrono::milliseconds timeout) {
  // Rounds up, then adds one: 2500 ms becomes 3 and then 4 seconds.
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(timeout).count() + 1;
  // The helper refuses a limit of zero, which a timeout of -1 second would give.
  return std::to_string(std::max<decltype(seconds)>(seconds, 1));
}

Result<ExtractedDocument> readChildRun(const ChildRun& run) {
  switch (run.ending) {
    case ChildRun::Ending::TimedOut:
      return failure(ErrorKind::TimedOut, kPdfTimedOutMessage);
    case ChildRun::Ending::Cancelled:
      return failure(ErrorKind::Cancelled, kImportCancelledMessage);
    // The cap is the size of the largest successful frame, so more output means too much text.
    case ChildRun::Ending::OutputTooLarge:
      return failure(ErrorKind::TooLarge, kTextTooLargeMessage);
    case ChildRun::Ending::Exited:
      break;
  }
  // A whole frame counts however the helper ended, so the wait status is looked at only when
  // decoding fails.
  if (std::optional<Result<ExtractedDocument>> outcome = decodePdfOutcome(run.output))
    return std::move(*outcome);
  // The helper's own CPU limit ends it with SIGXCPU, which the caller sees as the same timeout.
  if (WIFSIGNALED(run.waitStatus) && WTERMSIG(run.waitStatus) == SIGXCPU)
    return failure(ErrorKind::TimedOut, kPdfTimedOutMessage);
  return failure(ErrorKind::Damaged, kPdfReaderFailedMessage);
}

#endif

}  // namespace

Result<ExtractedDocument> extractPdfTextBounded(const ImportFile& file,
                                                const ExtractionOptions& options) {
  if (options.cancel != nullptr && options.cancel->cancelled())
    return failure(ErrorKind::Cancelled, kImportCancelledMessage);
#ifdef _WIN32
  // No helper program here: the document is read in this process.
  return extractPdfText(file);
#else
  if (file.bytes.size() > kMaxDocumentFileBytes)
    return failure(ErrorKind::TooLarge, kFileTooLargeMessage);
  // Fixed before the search for the helper, so that search uses up part of the time allowed.
  const auto deadline = std::chrono::steady_clock::now() + options.pdfTimeout;
  const std::filesystem::path helper =
      options.pdfHelper.empty() ? findPdfHelper() : options.pdfHelper;
  std::error_code error;
  if (helper.empty() || !std::filesystem::is_regular_file(helper, error))
    return failure(ErrorKind::Internal, kPdfReaderMissingMessage);
  const std::optional<ChildRun> run =
      runChild(helper, {"--cpu-seconds", cpuSecondsArgument(options.pdfTimeout)}, file.bytes,
               maxPdfOutcomeFrameBytes(), deadline, options.cancel);
  if (!run) return failure(ErrorKind::Internal, kPdfReaderMissingMessage);
  return readChildRun(*run);
#endif
}

}  // namespace qq
