/*
 * Keeps values in a map searched directly by string_view. While writes are refused, set and remove
 * change nothing, but get still answers.
 */
#include "storage/memory_store.h"

namespace qq {

std::optional<std::string> MemoryStore::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemoryStore::set(std::string_view key, std::string_view value) {
  if (refuseWrites_) return false;
  values_.insert_or_assign(std::string(key), std::string(value));
  return true;
}

bool MemoryStore::remove(std::string_view key) {
  if (refuseWrites_) return false;
  auto it = values_.find(key);
  // Removing an absent key still succeeds.
  if (it != values_.end()) values_.erase(it);
  return true;
}

}  // namespace qq
