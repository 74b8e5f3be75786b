#pragma once

#include <string_view>

#include <QString>

namespace qq {

// Writes the bytes to the path in one step (a temporary file renamed over the target), the
// file readable and writable by its owner only; the temporary is made owner-only before any
// byte goes into it, and a file already there with wider permissions is replaced by a private
// one. False when anything failed; the old file then stays as it was.
bool writePrivateFile(const QString& path, std::string_view bytes);

}  // namespace qq
