/*
 * Opens a zip archive over borrowed bytes and reads single entries into strings through libzip. A
 * failed open leaves archive_ null; contains checks for that and read relies on contains, so such
 * a reader reports its entries as damaged. The destructor discards the archive without writing
 * anything.
 */
#include "import/zip_reader.h"

#include <zip.h>

#include <array>

namespace qq {

ZipReader::ZipReader(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source != nullptr) {
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    // A successful open takes over the source; after a failed one it still belongs to this code.
    if (archive_ == nullptr) zip_source_free(source);
  }
  zip_error_fini(&error);
}

ZipReader::~ZipReader() {
  if (archive_ != nullptr) zip_discard(archive_);
}

bool ZipReader::contains(const std::string& name) const {
  return archive_ != nullptr && zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

Result<std::string> ZipReader::read(const std::string& name, std::size_t maxBytes) const {
  using Entry = Result<std::string>;
  const Entry damaged = Entry::failure(ErrorKind::Damaged, u"Zip entry is damaged");
  if (!contains(name)) return damaged;
  zip_file_t* file = zip_fopen(archive_, name.c_str(), 0);
  if (file == nullptr) return damaged;
  std::string out;
  std::array<char, 64 * 1024> chunk;
  while (true) {
    const zip_int64_t n = zip_fread(file, chunk.data(), chunk.size());
    if (n < 0) {
      zip_fclose(file);
      return damaged;
    }
    if (n == 0) break;
    // out never grows past maxBytes, so the subtraction cannot wrap: with 100000 allowed and 65536
    // read, 34464 remain.
    if (static_cast<std::size_t>(n) > maxBytes - out.size()) {
      zip_fclose(file);
      return Entry::failure(ErrorKind::TooLarge, u"Zip entry is too large");
    }
    out.append(chunk.data(), static_cast<std::size_t>(n));
  }
  zip_fclose(file);
  return Entry::success(std::move(out));
}

}  // namespace qq
