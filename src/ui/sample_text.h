#pragma once

#include <string>

namespace qq {

// The demonstration text behind the Sample button, embedded in the executable.
const std::u16string& sampleText();

}  // namespace qq
