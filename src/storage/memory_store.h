#pragma once

#include <map>
#include <string>

#include "storage/key_value_store.h"

namespace qq {

// A store that lives in memory; it can be told to refuse writes, as a full disk would.
class MemoryStore final : public KeyValueStore {
 public:
  std::optional<std::string> get(std::string_view key) const override;
  bool set(std::string_view key, std::string_view value) override;
  bool remove(std::string_view key) override;

  void setRefuseWrites(bool refuse) { refuseWrites_ = refuse; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
  bool refuseWrites_ = false;
};

}  // namespace qq
