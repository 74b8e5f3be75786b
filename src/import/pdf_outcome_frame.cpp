/*
 * Packs an extraction outcome into bytes that one process can write and another can read back.
 * encodePdfOutcome and decodePdfOutcome share one layout through kTag, kHeaderBytes and
 * kFailureKinds, so a change to any of them must reach both programs. The decoder accepts only an
 * exact whole frame, which lets the reader tell a finished answer from one cut off while it was
 * written.
 */
#include "import/pdf_outcome_frame.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "import/limits.h"

namespace qq {

namespace {

constexpr std::string_view kTag = "QQPDF1";
// 6 bytes of tag, 1 of outcome and 8 of size make 15.
constexpr std::size_t kHeaderBytes = kTag.size() + 1 + sizeof(std::uint64_t);

// The error kinds PDF extraction reports; a frame's outcome byte is 1 + the index.
constexpr std::array<ErrorKind, 5> kFailureKinds = {ErrorKind::TooLarge, ErrorKind::Damaged,
                                                    ErrorKind::Locked, ErrorKind::NoText,
                                                    ErrorKind::OutOfMemory};

std::uint8_t outcomeByte(ErrorKind kind) {
  for (std::size_t i = 0; i < kFailureKinds.size(); ++i)
    if (kFailureKinds[i] == kind) return static_cast<std::uint8_t>(i + 1);
  return static_cast<std::uint8_t>(kFailureKinds.size() + 1);  // decodes as no frame
}

std::string frame(std::uint8_t outcome, const std::u16string& payload) {
  const std::uint64_t size = payload.size() * sizeof(char16_t);
  std::string bytes(kTag);
  bytes.push_back(static_cast<char>(outcome));
  bytes.append(reinterpret_cast<const char*>(&size), sizeof size);
  bytes.append(reinterpret_cast<const char*>(payload.data()), static_cast<std::size_t>(size));
  return bytes;
}

}  // namespace

std::string encodePdfOutcome(const Result<ExtractedDocument>& outcome) {
  if (outcome.ok()) return frame(0, outcome.value().text);
  return frame(outcomeByte(outcome.error().kind), outcome.message());
}

std::optional<Result<ExtractedDocument>> decodePdfOutcome(std::string_view bytes) {
  if (bytes.size() < kHeaderBytes || bytes.substr(0, kTag.size()) != kTag) return std::nullopt;
  const auto outcome = static_cast<std::uint8_t>(bytes[kTag.size()]);
  std::uint64_t size = 0;
  // Copied, not cast: the number starts at offset 7, which need not be aligned.
  std::memcpy(&size, bytes.data() + kTag.size() + 1, sizeof size);
  const std::string_view payload = bytes.substr(kHeaderBytes);
  // Cut-off frames and trailing bytes both fail the size test, and outcome 6, the byte for a kind
  // outside the table, fails the last one.
  if (size != payload.size() || size % sizeof(char16_t) != 0 || outcome > kFailureKinds.size())
    return std::nullopt;
  std::u16string text(payload.size() / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), payload.data(), payload.size());
  if (outcome == 0)
    return Result<ExtractedDocument>::success({std::move(text), DocumentKind::Pdf, {}});
  // Byte 2 gives index 1, Damaged; zero was handled above, so the subtraction cannot wrap.
  return Result<ExtractedDocument>::failure(kFailureKinds[outcome - 1u], std::move(text));
}

std::size_t maxPdfOutcomeFrameBytes() {
  return kHeaderBytes + kMaxExtractedLength * sizeof(char16_t);
}

}  // namespace qq
