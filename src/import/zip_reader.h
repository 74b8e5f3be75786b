#pragma once

#include <string>
#include <string_view>

struct zip;

namespace qq {

// Read-only view of a zip archive held in memory; the bytes must outlive the reader.
class ZipReader {
 public:
  enum class Status { Ok, Missing, TooLarge, Damaged };

  explicit ZipReader(std::string_view bytes);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  bool isOpen() const { return archive_ != nullptr; }
  // Decompresses one entry into `out`, stopping as soon as it would exceed `maxBytes`, so a
  // lying size in the header cannot make it allocate more.
  Status read(const std::string& name, std::size_t maxBytes, std::string& out) const;

 private:
  struct zip* archive_ = nullptr;
};

}  // namespace qq
