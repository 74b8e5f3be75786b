#pragma once

#include <filesystem>

namespace qq {

// The file of the running program, as the system knows it (links resolved); empty when the
// system does not say.
std::filesystem::path ownExecutablePath();

}  // namespace qq
