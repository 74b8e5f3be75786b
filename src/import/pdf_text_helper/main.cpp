// quietquill-pdf-text: reads one PDF on standard input and writes what extractPdfText makes of
// it on standard output as one outcome frame. The programs of QuietQuill start it so that a
// PDF that never ends or eats all memory stops here, not in them.
//   quietquill-pdf-text --cpu-seconds N
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "import/extract.h"
#include "import/limits.h"
#include "import/pdf_outcome_frame.h"

namespace {

// Address space the reader may take; a document past it fails to allocate and reports
// "Not enough memory". The sanitizers reserve far more address space than they use, so
// sanitizer builds go without.
constexpr rlim_t kAddressSpaceBytes = rlim_t{2} << 30;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif
#else
constexpr bool kLimitAddressSpace = true;
#endif

bool setLimit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit limit{soft, hard};
  return setrlimit(resource, &limit) == 0;
}

// CPU time past the limit ends the program (SIGXCPU, then SIGKILL a second later); a crash
// leaves no core file of a document that may hold secrets.
bool applyLimits(rlim_t cpuSeconds) {
  return setLimit(RLIMIT_CORE, 0, 0) && setLimit(RLIMIT_CPU, cpuSeconds, cpuSeconds + 1) &&
         (!kLimitAddressSpace || setLimit(RLIMIT_AS, kAddressSpaceBytes, kAddressSpaceBytes));
}

bool parseSeconds(std::string_view text, rlim_t& seconds) {
  unsigned long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0) return false;
  seconds = value;
  return true;
}

// Standard input, up to one byte past the document limit so that a larger one is refused.
bool readInput(std::string& bytes) {
  char buffer[1 << 16];
  while (bytes.size() <= qq::kMaxDocumentFileBytes) {
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

bool writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  rlim_t cpuSeconds = 0;
  if (argc != 3 || std::string_view(argv[1]) != "--cpu-seconds" ||
      !parseSeconds(argv[2], cpuSeconds)) {
    std::fputs("usage: quietquill-pdf-text --cpu-seconds N < file.pdf\n", stderr);
    return 2;
  }
  if (!applyLimits(cpuSeconds)) {
    std::perror("quietquill-pdf-text: setrlimit");
    return 1;
  }
  std::string bytes;
  if (!readInput(bytes)) {
    std::perror("quietquill-pdf-text: reading standard input");
    return 1;
  }
  const qq::ImportFile file{u"input.pdf", "application/pdf", std::move(bytes)};
  return writeAll(qq::encodePdfOutcome(qq::extractPdfText(file))) ? 0 : 1;
}
