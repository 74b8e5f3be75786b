#include "engine/reply_restore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "engine/placeholder_form.h"
#include "engine/placeholder_trie.h"

namespace qq {

namespace {

constexpr std::size_t kAmbiguous = SIZE_MAX;
// Unknown forms may have prefixes longer than the mapping's; beyond this they are not read.
constexpr std::size_t kMinFormLength = 40;

// Every entry's key ("EMAIL_1") once, and the prefixes the mapping uses.
struct VariantIndex {
  std::unordered_map<std::u16string, std::size_t> entryByKey;  // or kAmbiguous
  std::unordered_set<std::u16string> prefixes;
  std::size_t maxFormLength = kMinFormLength;

  explicit VariantIndex(const std::vector<MappingEntry>& mappings) {
    std::u16string key;
    PlaceholderForm form;
    for (std::size_t e = 0; e < mappings.size(); ++e) {
      const std::u16string& placeholder = mappings[e].placeholder;
      if (!readPlaceholderForm(placeholder, 0, placeholder.size(), placeholder.size(), key, form) ||
          form.end != placeholder.size() || !form.bracketed) {
        continue;
      }
      maxFormLength = std::max(maxFormLength, 2 * placeholder.size());
      prefixes.insert(key.substr(0, form.prefixLength));
      auto [it, added] = entryByKey.emplace(key, e);
      if (!added && it->second != kAmbiguous && mappings[it->second].placeholder != placeholder) {
        it->second = kAmbiguous;
      }
    }
  }
};

// The report is kept per distinct placeholder; entries repeating one share its outcome.
class Outcomes {
 public:
  explicit Outcomes(const std::vector<MappingEntry>& mappings) : slotOfEntry_(mappings.size()) {
    std::unordered_map<std::u16string_view, std::size_t> slotOf;
    for (std::size_t e = 0; e < mappings.size(); ++e) {
      auto [it, added] = slotOf.emplace(mappings[e].placeholder, slots_.size());
      if (added) slots_.push_back({mappings[e].placeholder, 0, {}, 0});
      slotOfEntry_[e] = it->second;
    }
  }

  PlaceholderOutcome& of(std::size_t entry) { return slots_[slotOfEntry_[entry]]; }

  void finish(ReplyRestore& result) {
    for (auto& slot : slots_) {
      if (slot.exact == 0 && slot.variantCount == 0) {
        if (!slot.placeholder.empty()) result.unmentioned.push_back(std::move(slot.placeholder));
      } else {
        result.restored.push_back(std::move(slot));
      }
    }
  }

 private:
  std::vector<std::size_t> slotOfEntry_;
  std::vector<PlaceholderOutcome> slots_;
};

class ReplyRestorer {
 public:
  ReplyRestorer(std::u16string_view reply, const std::vector<MappingEntry>& mappings,
                ReplyRestoreOptions options)
      : reply_(reply),
        mappings_(mappings),
        options_(options),
        index_(mappings),
        outcomes_(mappings) {}

  // One pass: an exact placeholder wins wherever one starts, as in restorePlaceholders;
  // elsewhere an altered form may start.
  ReplyRestore run() {
    result_.text.reserve(reply_.size());
    seen_.reserve(reply_.size() / 128);  // room for the forms a long reply lists, no rehashing
    const PlaceholderTrie trie(mappings_);
    // Most units start nothing; for ASCII that costs one look-up.
    std::array<std::uint8_t, 128> asciiStarts{};
    for (char16_t c = 0; c < asciiStarts.size(); ++c) asciiStarts[c] = startKinds(trie, c);
    PlaceholderTrie::Hit hit;
    std::size_t i = 0;
    while (i < reply_.size()) {
      const char16_t c = reply_[i];
      const std::uint8_t kinds = c < asciiStarts.size() ? asciiStarts[c] : startKinds(trie, c);
      if (kinds == 0) {
        ++i;
      } else if ((kinds & kExactStart) && trie.longestAt(reply_, i, hit)) {
        copyUpTo(i);
        ++outcomes_.of(hit.entry).exact;
        result_.text += mappings_[hit.entry].originalValue;
        i += hit.length;
        copied_ = i;
      } else {
        const bool form = (kinds & kFormStart) && mayStartPlaceholderForm(reply_, i);
        i = form ? takeForm(trie, i) : i + 1;
      }
    }
    copyUpTo(reply_.size());
    outcomes_.finish(result_);
    return std::move(result_);
  }

 private:
  static constexpr std::uint8_t kExactStart = 1;
  static constexpr std::uint8_t kFormStart = 2;

  static std::uint8_t startKinds(const PlaceholderTrie& trie, char16_t unit) {
    return static_cast<std::uint8_t>((trie.startsWith(unit) ? kExactStart : 0) |
                                     (opensPlaceholderForm(unit) ? kFormStart : 0));
  }

  void copyUpTo(std::size_t end) {
    result_.text.append(reply_.substr(copied_, end - copied_));
    copied_ = end;
  }

  // Reads a form at `at` that ends before the next exact placeholder, restores or notes it,
  // and returns where the pass goes on.
  std::size_t takeForm(const PlaceholderTrie& trie, std::size_t at) {
    if (!readPlaceholderForm(reply_, at, reply_.size(), index_.maxFormLength, key_, form_)) {
      return at + 1;
    }
    PlaceholderTrie::Hit hit;
    for (std::size_t j = at + 1; j < form_.end; ++j) {
      if (trie.longestAt(reply_, j, hit)) {
        if (!readPlaceholderForm(reply_, at, j, index_.maxFormLength, key_, form_)) return at + 1;
        break;
      }
    }
    const auto found = index_.entryByKey.find(key_);
    const std::u16string_view written = reply_.substr(at, form_.end - at);
    if (found == index_.entryByKey.end()) {
      if (!form_.canonical && !index_.prefixes.contains(key_.substr(0, form_.prefixLength))) {
        return at + 1;  // ordinary text; a placeholder may still start inside it
      }
      noteOnce(result_.unknown, written);
    } else if (found->second == kAmbiguous) {
      noteOnce(result_.ambiguous, written);
    } else if (options_.variants) {
      const std::size_t entry = found->second;
      copyUpTo(at);
      const std::size_t spanStart = result_.text.size();
      result_.text += mappings_[entry].originalValue;
      result_.variantSpans.push_back({spanStart, result_.text.size(), entry});
      PlaceholderOutcome& outcome = outcomes_.of(entry);
      ++outcome.variantCount;
      if (seen_.emplace(written).second) outcome.variants.emplace_back(written);
      copied_ = form_.end;
    }
    return form_.end;
  }

  void noteOnce(std::vector<std::u16string>& list, std::u16string_view written) {
    if (seen_.emplace(written).second) list.emplace_back(written);
  }

  std::u16string_view reply_;
  const std::vector<MappingEntry>& mappings_;
  ReplyRestoreOptions options_;
  VariantIndex index_;
  Outcomes outcomes_;
  ReplyRestore result_;
  std::size_t copied_ = 0;                        // the reply up to here is in result_.text
  std::unordered_set<std::u16string_view> seen_;  // forms already listed
  std::u16string key_;
  PlaceholderForm form_;
};

}  // namespace

ReplyRestore restoreReply(std::u16string_view reply, const std::vector<MappingEntry>& mappings,
                          ReplyRestoreOptions options) {
  return ReplyRestorer(reply, mappings, options).run();
}

}  // namespace qq
