/*
 * Compiles an ECMAScript pattern through the translator and PCRE2, then searches UTF-16 text with
 * it. The constructor checks the flags, translates the source, compiles it and tries the JIT; a
 * failure before the JIT step leaves a status, an error sentence and no code, and a search on such
 * an object answers Failed. A search borrows the calling thread's match data and context, sets its
 * limit or callout there, matches, restores the context and copies the spans out, so threads share
 * only the compiled code.
 */
#include "engine/regex/ecma_regex.h"

#include <pcre2.h>

#include <algorithm>
#include <string>

#include "engine/regex/ecma_translator.h"

namespace qq {
namespace {

// Match limits. PCRE2 counts backtracking steps over the whole search (all start positions).
// Built-in detectors must get through a 1M-unit PEM block and 10 MB texts; user rules must
// stop a runaway pattern such as (a|aa)+$ quickly (a matching error yields no hits).
struct Limits {
  std::uint32_t match;
  std::uint32_t depth;
  // In KiB, as PCRE2 takes it: 512 * 1024 is 512 MiB for built-in detectors, 256 * 1024 is 256 MiB
  // for user rules.
  std::size_t heapKiB;
};
constexpr Limits kBuiltInLimits{500'000'000, 50'000'000, 512 * 1024};
constexpr Limits kUserRuleLimits{5'000'000, 5'000'000, 256 * 1024};

constexpr std::size_t kJitStackStart = 64 * 1024;
constexpr std::size_t kJitStackMax = 256 * 1024 * 1024;  // address space, committed lazily

// The emitted source is written for these options, so the two must change together. Without
// PCRE2_UTF each 16-bit unit matches by itself, surrogates included, as in ECMAScript without the
// u flag.
constexpr std::uint32_t kCompileOptions =
    PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_MATCH_UNSET_BACKREF | PCRE2_DOLLAR_ENDONLY;

// Per-thread matching state: match data sized for the largest pattern seen, a JIT stack and
// one match context per budget. The compiled patterns themselves are only read.
struct ThreadMatchState {
  pcre2_match_data_16* data = nullptr;
  std::uint32_t pairs = 0;
  pcre2_jit_stack_16* jitStack = nullptr;
  pcre2_match_context_16* contexts[2] = {nullptr, nullptr};

  ThreadMatchState() {
    jitStack = pcre2_jit_stack_create_16(kJitStackStart, kJitStackMax, nullptr);
    const Limits* limits[2] = {&kBuiltInLimits, &kUserRuleLimits};
    for (int i = 0; i < 2; ++i) {
      contexts[i] = pcre2_match_context_create_16(nullptr);
      if (contexts[i] == nullptr) continue;
      pcre2_set_match_limit_16(contexts[i], limits[i]->match);
      pcre2_set_depth_limit_16(contexts[i], limits[i]->depth);
      pcre2_set_heap_limit_16(contexts[i], static_cast<std::uint32_t>(limits[i]->heapKiB));
      // Both contexts share one stack, which works because a thread runs one match at a time.
      if (jitStack != nullptr) pcre2_jit_stack_assign_16(contexts[i], nullptr, jitStack);
    }
  }
  ~ThreadMatchState() {
    pcre2_match_data_free_16(data);
    for (auto* c : contexts) pcre2_match_context_free_16(c);
    pcre2_jit_stack_free_16(jitStack);
  }
  ThreadMatchState(const ThreadMatchState&) = delete;
  ThreadMatchState& operator=(const ThreadMatchState&) = delete;

  // Grows but never shrinks: a need of 3 pairs allocates 16, a later need of 20 reallocates, and a
  // need of 5 then reuses the 20. Growing frees the old block, so no ovector pointer may be kept
  // across calls. Null means the allocation failed; the next call tries again.
  pcre2_match_data_16* dataFor(std::uint32_t needPairs) {
    if (data == nullptr || pairs < needPairs) {
      pcre2_match_data_free_16(data);
      pairs = std::max<std::uint32_t>(needPairs, 16);
      data = pcre2_match_data_create_16(pairs, nullptr);
      if (data == nullptr) pairs = 0;
    }
    return data;
  }
};

ThreadMatchState& threadState() {
  thread_local ThreadMatchState state;
  return state;
}

// Called before every pattern item of a user rule (automatic callouts) while an allowance is
// attached; a negative result abandons the match.
int takeStep(pcre2_callout_block_16*, void* allowance) {
  // A positive result would only fail this path and let PCRE2 backtrack; a negative one ends the
  // whole match and becomes its return code, which search reports as Failed.
  return static_cast<MatchAllowance*>(allowance)->take() ? 0 : PCRE2_ERROR_CALLOUT;
}

std::u16string ascii(std::string_view s) {
  return std::u16string(s.begin(), s.end());
}

}  // namespace

struct EcmaRegex::Impl {
  RegexStatus status = RegexStatus::Ok;
  std::u16string error;
  bool global = false;
  bool ignoreCase = false;
  std::size_t groups = 0;
  MatchBudget budget = MatchBudget::BuiltIn;
  // Owned, and null unless status is Ok.
  pcre2_code_16* code = nullptr;

  ~Impl() { pcre2_code_free_16(code); }
};

EcmaRegex::EcmaRegex(std::u16string_view source, std::u16string_view flags, MatchBudget budget,
                     SearchStyle style)
    : impl_(std::make_unique<Impl>()) {
  Impl& im = *impl_;
  im.budget = budget;

  bool flagsOk = true;
  for (char16_t f : flags) {
    // Any letter but g selects ignoreCase here; the next test rejects what is neither g nor i
    // before it is stored. A repeat fails too: in "gg" the second g finds its flag already set.
    bool& seen = f == u'g' ? im.global : im.ignoreCase;
    if ((f != u'g' && f != u'i') || seen) {
      flagsOk = false;
      break;
    }
    seen = true;
  }
  if (!flagsOk) {
    im.status = RegexStatus::Invalid;
    im.error = u"Invalid flags supplied to RegExp constructor '" + std::u16string(flags) + u"'";
    // A valid letter before the bad one has already set its flag, as the g in "gx" does.
    im.global = im.ignoreCase = false;
    return;
  }

  // V8's form: "Invalid regular expression: /<source>/<flags>: <reason>".
  std::u16string shown = u"/" + std::u16string(source) + u"/";
  if (im.global) shown += u"g";
  if (im.ignoreCase) shown += u"i";

  ecma_regex_detail::Translation t = ecma_regex_detail::translate(source, im.ignoreCase);
  if (t.status == RegexStatus::Invalid) {
    im.status = RegexStatus::Invalid;
    im.error = u"Invalid regular expression: " + shown + u": " + ascii(t.reason);
    return;
  }
  if (t.status == RegexStatus::Unsupported) {
    im.status = RegexStatus::Unsupported;
    im.error = u"Unsupported regular expression: " + shown + u": " + ascii(t.reason) +
               u" is valid ECMAScript but cannot be matched faithfully here";
    return;
  }
  im.groups = t.groupCount;

  pcre2_compile_context_16* cctx = pcre2_compile_context_create_16(nullptr);
  if (cctx != nullptr) {
    // 4 * 200 + 50 = 850 levels, above PCRE2's default of 250, which leaves four PCRE2 levels for
    // each ECMAScript group at the translator's own depth limit.
    pcre2_set_parens_nest_limit_16(cctx, 4 * ecma_regex_detail::kMaxGroupDepth + 50);
  }
  // An offset limit works only on code compiled with PCRE2_USE_OFFSET_LIMIT, and takeStep runs
  // only where automatic callouts were compiled in. search relies on this split by budget.
  std::uint32_t options =
      kCompileOptions | (im.ignoreCase ? PCRE2_CASELESS : 0) |
      (budget == MatchBudget::BuiltIn ? PCRE2_USE_OFFSET_LIMIT : PCRE2_AUTO_CALLOUT) |
      (style == SearchStyle::StartWindows ? PCRE2_NO_START_OPTIMIZE : 0);
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  im.code = pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(t.pcre.data()), t.pcre.size(), options,
                             &errorCode, &errorOffset, cctx);
  pcre2_compile_context_free_16(cctx);
  // The parser has already accepted the source, so a refusal here is reported as Unsupported, not
  // Invalid.
  if (im.code == nullptr) {
    PCRE2_UCHAR16 buffer[256];
    int n = pcre2_get_error_message_16(errorCode, buffer, 256);
    std::u16string message =
        n > 0 ? std::u16string(reinterpret_cast<char16_t*>(buffer), static_cast<std::size_t>(n))
              : u"error " + ascii(std::to_string(errorCode));
    im.status = RegexStatus::Unsupported;
    im.error = u"Unsupported regular expression: " + shown +
               u": valid ECMAScript that the matcher cannot compile (" + message + u")";
    return;
  }
  // Without JIT (an unsupported platform) PCRE2 falls back to its interpreter.
  pcre2_jit_compile_16(im.code, PCRE2_JIT_COMPLETE);
}

EcmaRegex::~EcmaRegex() = default;
// A move takes impl_ away from the source object, which may then only be destroyed or assigned to:
// the accessors and search dereference it unchecked.
EcmaRegex::EcmaRegex(EcmaRegex&&) noexcept = default;
EcmaRegex& EcmaRegex::operator=(EcmaRegex&&) noexcept = default;

RegexStatus EcmaRegex::status() const {
  return impl_->status;
}
const std::u16string& EcmaRegex::error() const {
  return impl_->error;
}
bool EcmaRegex::global() const {
  return impl_->global;
}
bool EcmaRegex::ignoreCase() const {
  return impl_->ignoreCase;
}
std::size_t EcmaRegex::groupCount() const {
  return impl_->groups;
}

EcmaRegex::Search EcmaRegex::search(std::u16string_view text, std::size_t from,
                                    std::vector<RegexSpan>& spans,
                                    MatchAllowance* allowance) const {
  // PCRE2_UNSET, the largest offset, stands for no last start.
  return search(text, from, spans, PCRE2_UNSET, allowance);
}

EcmaRegex::Search EcmaRegex::search(std::u16string_view text, std::size_t from,
                                    std::vector<RegexSpan>& spans, std::size_t lastStart,
                                    MatchAllowance* allowance) const {
  spans.clear();
  const Impl& im = *impl_;
  if (im.code == nullptr) return Search::Failed;
  // from == text.size() goes on, since an empty match can sit at the very end.
  if (from > text.size()) return Search::NotFound;

  ThreadMatchState& state = threadState();
  auto pairs = static_cast<std::uint32_t>(im.groups + 1);
  pcre2_match_data_16* data = state.dataFor(pairs);
  if (data == nullptr) return Search::Failed;
  // The order must agree with the limits array in the ThreadMatchState constructor.
  pcre2_match_context_16* context = state.contexts[im.budget == MatchBudget::BuiltIn ? 0 : 1];

  static const char16_t kEmpty[1] = {0};
  const char16_t* subject = text.data() != nullptr ? text.data() : kEmpty;
  // Only built-in patterns are compiled for a start limit; the others search on and drop a
  // match that starts too late.
  const bool limited = lastStart != PCRE2_UNSET && im.budget == MatchBudget::BuiltIn;
  if (limited) pcre2_set_offset_limit_16(context, lastStart);
  const bool counted = allowance != nullptr && im.budget == MatchBudget::UserRule;
  if (counted) {
    if (allowance->exhausted()) return Search::Failed;
    pcre2_set_callout_16(context, takeStep, allowance);
  }
  // The whole text is passed with a start offset rather than a cut view, so lookbehinds and word
  // boundaries can see the units before `from`.
  int rc = pcre2_match_16(im.code, reinterpret_cast<PCRE2_SPTR16>(subject), text.size(), from, 0,
                          data, context);
  // The context outlives this call: a limit left in it would cut short the thread's next search,
  // and a callout would keep a pointer to an allowance that may be gone.
  if (limited) pcre2_set_offset_limit_16(context, PCRE2_UNSET);
  if (counted) pcre2_set_callout_16(context, nullptr, nullptr);
  if (rc == PCRE2_ERROR_NOMATCH) return Search::NotFound;
  if (rc < 0) return Search::Failed;

  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(data);
  // The match found is the leftmost, so if it starts too late there is no earlier one to look for.
  if (lastStart != PCRE2_UNSET && !limited && ovector[0] > lastStart) return Search::NotFound;
  spans.resize(pairs);
  for (std::uint32_t i = 0; i < pairs; ++i) {
    PCRE2_SIZE s = ovector[2 * i];
    PCRE2_SIZE e = ovector[2 * i + 1];
    // rc is one more than the highest group that matched. For (a)|(b) on "a" it is 2, so group 2
    // gets the default span of -1, -1.
    if (s == PCRE2_UNSET || e == PCRE2_UNSET || (rc > 0 && i >= static_cast<std::uint32_t>(rc))) {
      spans[i] = RegexSpan{};
    } else {
      spans[i] = RegexSpan{static_cast<std::int64_t>(s), static_cast<std::int64_t>(e)};
    }
  }
  return Search::Found;
}

}  // namespace qq
