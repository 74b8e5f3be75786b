#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace qq {

struct NameSpan {
  std::size_t start;
  std::size_t end;
};

// Speakers of a chat transcript ("sam: ...", "<Irina> ...", "devon - ooo") and @handles that
// spell a name ("@nadia-haddad", "@jsmith"), in text order.
std::vector<NameSpan> findNameHandles(std::u16string_view text);

}  // namespace qq
