#pragma once

#include <string>
#include <string_view>

#include "engine/result.h"

struct zip;

namespace qq {

// Read-only view of a zip archive held in memory; the bytes must outlive the reader.
class ZipReader {
 public:
  explicit ZipReader(std::string_view bytes);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  bool isOpen() const { return archive_ != nullptr; }
  bool contains(const std::string& name) const;
  // Decompresses one entry, stopping as soon as it would exceed `maxBytes` (TooLarge), so a
  // lying size in the header cannot make it allocate more. A missing or broken entry is
  // Damaged.
  Result<std::string> read(const std::string& name, std::size_t maxBytes) const;

 private:
  struct zip* archive_ = nullptr;
};

}  // namespace qq
