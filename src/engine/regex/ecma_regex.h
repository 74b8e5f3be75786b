#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qq {

// How much backtracking one search may do before it gives up. Built-in detectors get room
// for megabyte-sized PEM blocks; user rules are cut short so a runaway pattern ends quickly.
enum class MatchBudget { BuiltIn, UserRule };

// Matching work shared by every search of one pattern over one text, counted in pattern steps
// (PCRE2 callouts). User rules get one per scan, so a runaway pattern cannot spend a budget per
// match; once spent, searches fail and `exhausted()` tells why.
class MatchAllowance {
 public:
  explicit MatchAllowance(std::uint64_t steps) : left_(steps) {}
  bool exhausted() const { return exhausted_; }
  // False, and exhausted from then on, when no step is left.
  bool take() {
    if (left_ == 0) {
      exhausted_ = true;
      return false;
    }
    --left_;
    return true;
  }

 private:
  std::uint64_t left_;
  bool exhausted_ = false;
};

// One capture span in UTF-16 code units; start == -1 when the group took no part.
struct RegexSpan {
  std::int64_t start = -1;
  std::int64_t end = -1;
  bool matched() const { return start >= 0; }
};

// How a pattern will be searched. Many short searches bounded by a last start (see search)
// skip PCRE2's look-ahead for units every match needs: it would scan the rest of the text on
// each call.
enum class SearchStyle { WholeText, StartWindows };

enum class RegexStatus {
  Ok,
  Invalid,      // not an ECMAScript regular expression
  Unsupported,  // valid ECMAScript that this engine cannot match faithfully
};

// An ECMAScript (ECMA-262, no u flag) regular expression over UTF-16 text, compiled once.
// Flags: "g" and "i"; anything else is Invalid. Safe to share between threads once built.
class EcmaRegex {
 public:
  EcmaRegex(std::u16string_view source, std::u16string_view flags,
            MatchBudget budget = MatchBudget::BuiltIn, SearchStyle style = SearchStyle::WholeText);
  ~EcmaRegex();
  EcmaRegex(EcmaRegex&&) noexcept;
  EcmaRegex& operator=(EcmaRegex&&) noexcept;
  EcmaRegex(const EcmaRegex&) = delete;
  EcmaRegex& operator=(const EcmaRegex&) = delete;

  RegexStatus status() const;
  bool ok() const { return status() == RegexStatus::Ok; }
  // "Invalid regular expression: /(a/: Unterminated group" for Invalid patterns, a sentence
  // naming the unsupported construct for Unsupported ones, empty when Ok.
  const std::u16string& error() const;

  bool global() const;
  bool ignoreCase() const;
  // Number of capture groups, not counting the whole match.
  std::size_t groupCount() const;

  enum class Search { Found, NotFound, Failed };
  // Looks for the leftmost match starting at or after `from`. On Found, `spans` holds
  // groupCount() + 1 entries: the whole match first. Failed means the match budget ran out
  // (or another matching error); callers treat it as "no more hits". A UserRule pattern given
  // an `allowance` also fails once the allowance is spent.
  Search search(std::u16string_view text, std::size_t from, std::vector<RegexSpan>& spans,
                MatchAllowance* allowance = nullptr) const;
  // The same, but only matches that start at or before `lastStart` count; the rest of the
  // text still takes part in the match (look-ahead, word boundaries, the match's tail).
  Search search(std::u16string_view text, std::size_t from, std::vector<RegexSpan>& spans,
                std::size_t lastStart, MatchAllowance* allowance = nullptr) const;

  // Global iteration as ECMAScript's exec loop does it: after an empty match the next search
  // starts one code unit further. Calls `onMatch(spans)` per match; stops early when it
  // returns false. Returns false when matching failed part-way.
  template <class OnMatch>
  bool forEachMatch(std::u16string_view text, OnMatch&& onMatch,
                    MatchAllowance* allowance = nullptr) const {
    std::vector<RegexSpan> spans;
    std::size_t from = 0;
    while (from <= text.size()) {
      Search r = search(text, from, spans, allowance);
      if (r == Search::NotFound) return true;
      if (r == Search::Failed) return false;
      if (!onMatch(static_cast<const std::vector<RegexSpan>&>(spans))) return true;
      auto end = static_cast<std::size_t>(spans[0].end);
      from = end == static_cast<std::size_t>(spans[0].start) ? end + 1 : end;
    }
    return true;
  }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qq
