#include "engine/reply_restore.h"

#include <algorithm>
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

  ReplyRestore run() {
    result_.text.reserve(reply_.size());
    const PlaceholderTrie trie(mappings_);
    trie.walk(
        reply_, [&](std::size_t start, std::size_t end) { restoreVariants(start, end); },
        [&](std::size_t, const PlaceholderTrie::Hit& hit) {
          ++outcomes_.of(hit.entry).exact;
          result_.text += mappings_[hit.entry].originalValue;
        });
    outcomes_.finish(result_);
    return std::move(result_);
  }

 private:
  // The stretch [start, end) that the exact pass left.
  void restoreVariants(std::size_t start, std::size_t end) {
    std::size_t copied = start;
    std::size_t i = start;
    while (i < end) {
      if (!mayStartPlaceholderForm(reply_, i) ||
          !readPlaceholderForm(reply_, i, end, index_.maxFormLength, key_, form_)) {
        ++i;
        continue;
      }
      const auto found = index_.entryByKey.find(key_);
      const std::u16string_view written = reply_.substr(i, form_.end - i);
      if (found == index_.entryByKey.end()) {
        if (!form_.canonical && !index_.prefixes.contains(key_.substr(0, form_.prefixLength))) {
          ++i;  // ordinary text; a placeholder may still start inside it
          continue;
        }
        noteOnce(result_.unknown, written);
      } else if (found->second == kAmbiguous) {
        noteOnce(result_.ambiguous, written);
      } else if (options_.variants) {
        const std::size_t entry = found->second;
        result_.text.append(reply_.substr(copied, i - copied));
        const std::size_t spanStart = result_.text.size();
        result_.text += mappings_[entry].originalValue;
        result_.variantSpans.push_back({spanStart, result_.text.size(), entry});
        PlaceholderOutcome& outcome = outcomes_.of(entry);
        ++outcome.variantCount;
        if (seen_.emplace(written).second) outcome.variants.emplace_back(written);
        copied = form_.end;
      }
      i = form_.end;
    }
    result_.text.append(reply_.substr(copied, end - copied));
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
