#include "engine/thorough/loose_secrets.h"

namespace qq {

std::vector<Entity> findLooseSecrets(std::u16string_view) {
  return {};
}

}  // namespace qq
