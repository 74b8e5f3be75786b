// The tolerant restore of an AI reply against the exact restore, on the same reply in the same
// run; the "ratio" counter is the tolerant restore's time over the exact one's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reply_restore.h"
#include "engine/restore.h"

namespace {

using Clock = std::chrono::steady_clock;

// One benchmark input: the placeholder table and a reply whose placeholders are all drawn from
// that table, half of them misspelt.
struct Case {
  std::vector<qq::MappingEntry> mappings;
  std::u16string reply;
};

// Takes the last digit with n % 10 and puts it in front, so 120 grows as "0", "20", "120". The
// do-while makes 0 come out as "0" instead of an empty string.
std::u16string number(std::size_t n) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
    n /= 10;
  } while (n != 0);
  return digits;
}

// Lowers ASCII letters only; digits and underscores pass through, so API_KEY becomes api_key.
std::u16string lowered(std::u16string s) {
  for (auto& c : s) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return s;
}

// The ways an AI alters "[PREFIX_n]", one per placeholder in turn.
std::u16string altered(const std::u16string& prefix, std::size_t n, std::size_t way) {
  // For EMAIL and 7, ways 0 to 7 give [email_7], [ EMAIL 7 ], EMAIL_7, \[EMAIL\_7\], 【EMAIL_7】,
  // [EMAIL_07], {EMAIL_7} and (email 7); way 8 starts over.
  const std::u16string num = number(n);
  switch (way % 8) {
    case 0:
      return u"[" + lowered(prefix) + u"_" + num + u"]";
    case 1:
      return u"[ " + prefix + u" " + num + u" ]";
    case 2:
      return prefix + u"_" + num;
    case 3:
      return u"\\[" + prefix + u"\\_" + num + u"\\]";
    case 4:
      return u"【" + prefix + u"_" + num + u"】";
    case 5:
      return u"[" + prefix + u"_0" + num + u"]";
    case 6:
      return u"{" + prefix + u"_" + num + u"}";
    default:
      return u"(" + lowered(prefix) + u" " + num + u")";
  }
}

// Ordinary reply text between placeholders: words, Markdown, code, numbers, Chinese.
const char16_t* const kFiller[] = {
    u"Here is the updated configuration. ",
    u"See [the docs](https://example.com/guide) and [1]. ",
    u"```\nconst MAX_RETRIES = arr[2] + f(x_1);\n```\n",
    u"The Server returned HTTP_404 for Request B. ",
    u"请检查配置文件中的设置，然后重试。",
    u"- Step (a): call the API with your key; ",
};

// `count` placeholders spread over about `units` UTF-16 units; every other one is altered.
Case makeCase(const std::vector<std::u16string>& prefixes, std::size_t perPrefix, std::size_t count,
              std::size_t units) {
  Case c;
  // Numbers start at 1 for each prefix, so the table holds prefixes times perPrefix entries: 9 x
  // 100 = 900 for usualTypes(), 40 x 50 = 2,000 for manyLengths().
  for (const auto& prefix : prefixes) {
    for (std::size_t n = 1; n <= perPrefix; ++n) {
      c.mappings.push_back({u"[" + prefix + u"_" + number(n) + u"]",
                            u"value-of-" + lowered(prefix) + u"-" + number(n), u"T", u"T"});
    }
  }
  // A fixed seed gives the same reply on each run, so runs can be compared. The unsigned product
  // wraps modulo 2^32, which is well defined, and the shift drops the low eight bits, the least
  // random ones of such a generator.
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  // Units per placeholder: 1,000,000 / 10,000 = 100 for usualTypes(), 500 for manyLengths(). A
  // count of zero would divide by zero.
  const std::size_t gap = units / count;
  c.reply.reserve(units + units / 10);
  for (std::size_t i = 0; i < count; ++i) {
    // Filler is added until the reply is within 20 units of the target, which leaves room for the
    // placeholder. The target starts from the current size, so an overshoot by a long filler is
    // not made up later and the total is approximate.
    const std::size_t target = c.reply.size() + gap;
    while (c.reply.size() + 20 < target) c.reply += kFiller[next() % std::size(kFiller)];
    c.reply += u' ';
    const std::size_t p = next() % prefixes.size();
    // The 1 + keeps n within 1 to perPrefix, the numbers the table was filled with.
    const std::size_t n = 1 + next() % perPrefix;
    // Odd i are altered, and i / 2 walks through the ways in turn: i = 1 gives way 0, 3 gives way
    // 1, 15 gives way 7, 17 wraps to way 0. Passing i itself would reach just the odd ways.
    c.reply +=
        i % 2 == 0 ? u"[" + prefixes[p] + u"_" + number(n) + u"]" : altered(prefixes[p], n, i / 2);
    c.reply += u' ';
  }
  return c;
}

// 10,000 placeholders of the usual types in a 1,000,000-unit reply.
const Case& usualTypes() {
  static const Case c = makeCase({u"EMAIL", u"PHONE", u"API_KEY", u"CHINA_ID", u"URL_PARAM",
                                  u"PERSON", u"ADDRESS", u"S", u"C"},
                                 100, 10'000, 1'000'000);
  return c;
}

// 2,000 placeholders whose prefixes run from 1 to 40 letters, so about 80 distinct lengths.
const Case& manyLengths() {
  static const Case c = [] {
    std::vector<std::u16string> prefixes;
    for (std::size_t length = 1; length <= 40; ++length) {
      // Length 1 gives "B", 25 a run of Z, 26 a run of A, and 27 a run of B again; the repeated
      // letter does no harm, since the lengths differ.
      std::u16string prefix(length, static_cast<char16_t>(u'A' + length % 26));
      prefixes.push_back(prefix);
    }
    return makeCase(prefixes, 50, 2'000, 1'000'000);
  }();
  return c;
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Times both restores back to back in each iteration, so a drift in machine speed hits both. The
// row's own time is therefore the sum of the two; the separate figures are in the counters.
void tolerantOverExact(benchmark::State& state, const Case& c) {
  double exactMs = 0, tolerantMs = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(qq::restorePlaceholders(c.reply, c.mappings));
    exactMs += millisecondsSince(start);
    start = Clock::now();
    benchmark::DoNotOptimize(qq::restoreReply(c.reply, c.mappings));
    tolerantMs += millisecondsSince(start);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["exact_ms"] = exactMs / n;
  state.counters["tolerant_ms"] = tolerantMs / n;
  // The counters are plain sums over the iterations; the check avoids a division by zero when the
  // clock saw no time pass.
  state.counters["ratio"] = exactMs > 0 ? tolerantMs / exactMs : 0;
  state.counters["units"] = static_cast<double>(c.reply.size());
}

void BM_Reply1MB_10kPlaceholders_TolerantOverExact(benchmark::State& state) {
  tolerantOverExact(state, usualTypes());
}
void BM_Reply1MB_2kPlaceholdersOfManyLengths_TolerantOverExact(benchmark::State& state) {
  tolerantOverExact(state, manyLengths());
}
BENCHMARK(BM_Reply1MB_10kPlaceholders_TolerantOverExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reply1MB_2kPlaceholdersOfManyLengths_TolerantOverExact)->Unit(benchmark::kMillisecond);

// Each alone, for the plain time per reply.
void BM_Reply1MB_Exact(benchmark::State& state) {
  const Case& c = usualTypes();
  for (auto _ : state) benchmark::DoNotOptimize(qq::restorePlaceholders(c.reply, c.mappings));
  // Two bytes for each UTF-16 unit.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.reply.size() * 2));
}
void BM_Reply1MB_Tolerant(benchmark::State& state) {
  const Case& c = usualTypes();
  for (auto _ : state) benchmark::DoNotOptimize(qq::restoreReply(c.reply, c.mappings));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.reply.size() * 2));
}
BENCHMARK(BM_Reply1MB_Exact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reply1MB_Tolerant)->Unit(benchmark::kMillisecond);

}  // namespace
