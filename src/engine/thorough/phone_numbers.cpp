#include "engine/thorough/phone_numbers.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumbermatch.h>
#include <phonenumbers/phonenumbermatcher.h>
#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <unordered_map>

#include "engine/thorough/thorough_catalogue.h"
#include "engine/validators.h"

namespace qq {

namespace {

using i18n::phonenumbers::PhoneNumberMatch;
using i18n::phonenumbers::PhoneNumberMatcher;
using i18n::phonenumbers::PhoneNumberUtil;

// Full-width forms (０-９, ＋, （, －, ...) and the ideographic space read as their ASCII forms.
char16_t narrow(char16_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFEE0);
  if (c == 0x3000) return u' ';
  return c;
}

bool isDigit(char16_t c) {
  c = narrow(c);
  return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(char16_t c) {
  c = narrow(c);
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Characters that can sit between the digits of one written phone number.
bool isJoiner(char16_t c) {
  c = narrow(c);
  return c == u' ' || c == u'-' || c == u'.' || c == u'/' || c == u'(' || c == u')' || c == u'+' ||
         c == 0x00A0 || (c >= 0x2010 && c <= 0x2015) || c == 0x2212;
}

char16_t lowerAscii(char16_t c) {
  c = narrow(c);
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// Words that announce a phone number; a number after one may be merely possible, not valid.
constexpr std::array<std::u16string_view, 32> kPhoneCues = {
    u"tel",      u"phone", u"mobile",    u"mob",      u"cell",     u"call",     u"fax",
    u"whatsapp", u"sms",   u"text me",   u"ring",     u"contact",  u"reach me", u"telefon",
    u"handy",    u"tél",   u"téléphone", u"teléfono", u"telefone", u"手机",     u"手機",
    u"电话",     u"電話",  u"联系",      u"聯絡",     u"聯繫",     u"座机",     u"座機",
    u"传真",     u"傳真",  u"致电",      u"热线"};
// Regions tried after the configured ones for a national number that is announced, starts
// with a trunk prefix or is written in groups; only valid numbers count there.
constexpr std::array<const char*, 26> kOtherRegions = {
    "GB", "DE", "FR", "IN", "AU", "TW", "HK", "SG", "JP", "KR", "NL", "IT", "ES",
    "BR", "MX", "NZ", "IE", "CH", "AT", "BE", "PL", "TR", "ZA", "NG", "MY", "PH"};
// Words after which a number is a reference of some kind, not a phone number.
constexpr std::array<std::u16string_view, 30> kReferenceCues = {
    u"order",  u"invoice", u"inv",      u"ref",         u"reference", u"account", u"acct", u"id",
    u"serial", u"sku",     u"tracking", u"ticket",      u"case",      u"po",      u"isbn", u"iban",
    u"code",   u"pin",     u"otp",      u"transaction", u"txn",       u"订单",    u"单号", u"编号",
    u"发票",   u"账号",    u"卡号",     u"身份证",      u"version",   u"build"};

constexpr std::size_t kCueReach = 24;

bool isCjkOrNonLatin(char16_t c) {
  return c >= 0x2E80;
}

// Whether `word` occurs in `context` (already folded) as a whole word; CJK cues need no
// word boundaries.
bool containsWord(std::u16string_view context, std::u16string_view word) {
  for (std::size_t at = context.find(word); at != std::u16string_view::npos;
       at = context.find(word, at + 1)) {
    if (isCjkOrNonLatin(word.front())) return true;
    const bool startOk = at == 0 || !isAsciiLetter(context[at - 1]);
    const std::size_t after = at + word.size();
    const bool endOk = after >= context.size() || !isAsciiLetter(context[after]);
    if (startOk && endOk) return true;
  }
  return false;
}

// The folded text of the same line just before `pos`.
std::u16string contextBefore(std::u16string_view text, std::size_t pos) {
  std::size_t from = pos;
  while (from > 0 && pos - from < kCueReach && text[from - 1] != u'\n') --from;
  std::u16string out;
  for (std::size_t i = from; i < pos; ++i) out.push_back(lowerAscii(text[i]));
  return out;
}

bool hasCue(std::u16string_view context, const auto& cues) {
  return std::any_of(cues.begin(), cues.end(),
                     [&](std::u16string_view cue) { return containsWord(context, cue); });
}

// UTF-8 for the matcher, with full-width forms narrowed, and the UTF-16 offset of every byte.
struct Utf8Window {
  std::string bytes;
  std::vector<std::size_t> offsets;  // one per byte, plus the end
};

Utf8Window toUtf8(std::u16string_view text, std::size_t start, std::size_t end) {
  Utf8Window w;
  auto put = [&](char32_t cp, std::size_t at) {
    auto byte = [&](unsigned v) {
      w.bytes.push_back(static_cast<char>(v));
      w.offsets.push_back(at);
    };
    if (cp < 0x80) {
      byte(static_cast<unsigned>(cp));
    } else if (cp < 0x800) {
      byte(0xC0 | static_cast<unsigned>(cp >> 6));
      byte(0x80 | static_cast<unsigned>(cp & 0x3F));
    } else if (cp < 0x10000) {
      byte(0xE0 | static_cast<unsigned>(cp >> 12));
      byte(0x80 | static_cast<unsigned>((cp >> 6) & 0x3F));
      byte(0x80 | static_cast<unsigned>(cp & 0x3F));
    } else {
      byte(0xF0 | static_cast<unsigned>(cp >> 18));
      byte(0x80 | static_cast<unsigned>((cp >> 12) & 0x3F));
      byte(0x80 | static_cast<unsigned>((cp >> 6) & 0x3F));
      byte(0x80 | static_cast<unsigned>(cp & 0x3F));
    }
  };
  for (std::size_t i = start; i < end; ++i) {
    const char16_t c = narrow(text[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < end && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      put(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00u), i);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      put(0xFFFD, i);
    } else {
      put(c, i);
    }
  }
  w.offsets.push_back(end);
  return w;
}

// Separator-joined digit groups all of 1-3 digits with dots, four of them: an IPv4 address.
bool looksLikeIpAddress(std::u16string_view raw) {
  int groups = 1;
  int run = 0;
  for (char16_t c : raw) {
    if (isDigit(c)) {
      if (++run > 3) return false;
    } else if (narrow(c) == u'.') {
      ++groups;
      run = 0;
    } else {
      return false;
    }
  }
  return groups == 4;
}

// 1007.503094: two digit groups around one dot, a decimal such as a log's uptime.
bool looksLikeDecimal(std::u16string_view raw) {
  std::size_t dots = 0;
  for (char16_t c : raw) {
    if (isDigit(c)) continue;
    if (narrow(c) != u'.') return false;
    ++dots;
  }
  return dots == 1 && isDigit(raw.front()) && isDigit(raw.back());
}

// 2024-05-01, 2024/5/1, 01.05.2024, 05/01/24: three groups, a year at one end.
bool looksLikeDate(std::u16string_view raw) {
  std::vector<std::size_t> lengths;
  char16_t separator = 0;
  std::size_t run = 0;
  for (char16_t c : raw) {
    if (isDigit(c)) {
      ++run;
      continue;
    }
    const char16_t n = narrow(c);
    if (n != u'-' && n != u'/' && n != u'.') return false;
    if (separator != 0 && n != separator) return false;
    separator = n;
    lengths.push_back(run);
    run = 0;
  }
  lengths.push_back(run);
  if (lengths.size() != 3) return false;
  const bool yearFirst = lengths[0] == 4 && lengths[1] <= 2 && lengths[2] <= 2;
  const bool yearLast = lengths[0] <= 2 && lengths[1] <= 2 && (lengths[2] == 4 || lengths[2] == 2);
  return yearFirst || yearLast;
}

// 2012-2020, 2019 – 2024: two years joined by a dash or a slash, as CVs and reports write
// spans of time.
bool looksLikeYearRange(std::u16string_view raw) {
  std::u16string digits;
  std::size_t groups = 0;
  bool inGroup = false;
  for (char16_t c : raw) {
    const char16_t n = narrow(c);
    if (isDigit(n)) {
      digits.push_back(n);
      if (!inGroup) ++groups;
      inGroup = true;
    } else if (n == u'-' || n == u'/' || n == u' ' || (n >= 0x2010 && n <= 0x2015)) {
      inGroup = false;
    } else {
      return false;
    }
  }
  auto year = [&](std::size_t at) {
    return (digits[at] == u'1' && digits[at + 1] == u'9') ||
           (digits[at] == u'2' && digits[at + 1] == u'0');
  };
  return groups == 2 && digits.size() == 8 && year(0) && year(4);
}

// What surrounds text[start, end) shows it is part of something else: an identifier, hash,
// decimal, version, address, time or longer number.
bool gluedToOtherText(std::u16string_view text, std::size_t start, std::size_t end) {
  if (start > 0) {
    const char16_t before = narrow(text[start - 1]);
    if (isAsciiLetter(before) || isDigit(before) || before == u'_' || before == u'#' ||
        before == u'/' || before == u'\\' || before == u'@')
      return true;
    if ((before == u'.' || before == u'-' || before == u':' || before == u' ') && start > 1 &&
        (isDigit(text[start - 2]) ||
         ((before == u'.' || before == u'-') && isAsciiLetter(text[start - 2]))))
      return true;
  }
  if (end < text.size()) {
    const char16_t after = narrow(text[end]);
    if (isDigit(after) || after == u'_' || after == u'@') return true;
    // "x123" and "ext" may follow an unextended run directly.
    if (isAsciiLetter(after) && lowerAscii(after) != u'x' && lowerAscii(after) != u'e') return true;
    if ((after == u'.' || after == u'-' || after == u':' || after == u'/' || after == u' ') &&
        end + 1 < text.size() &&
        (isDigit(text[end + 1]) || (after == u'-' && isAsciiLetter(text[end + 1]))))
      return true;
  }
  return false;
}

// The digits before any extension, whether a '+' leads, and the longest unbroken digit block.
struct DigitShape {
  std::u16string digits;
  bool plus = false;
  std::size_t longestBlock = 0;
};

DigitShape digitShape(std::u16string_view raw) {
  DigitShape shape;
  std::size_t block = 0;
  for (char16_t c : raw) {
    if (isAsciiLetter(c)) break;  // the extension starts
    if (isDigit(c)) {
      shape.digits.push_back(narrow(c));
      shape.longestBlock = std::max(shape.longestBlock, ++block);
    } else {
      if (narrow(c) == u'+') shape.plus = true;
      block = 0;
    }
  }
  return shape;
}

// Shape checks shared by candidate runs and matches: dates, addresses, cards, ID numbers
// and references do not pass.
bool plausibleNumber(std::u16string_view text, std::size_t start, std::size_t end) {
  const std::u16string_view raw = text.substr(start, end - start);
  if (gluedToOtherText(text, start, end)) return false;
  if (looksLikeDate(raw) || looksLikeIpAddress(raw) || looksLikeDecimal(raw) ||
      looksLikeYearRange(raw))
    return false;
  const DigitShape shape = digitShape(raw);
  if (shape.digits.size() < 7 || shape.digits.size() > 15) return false;
  if (!shape.plus && shape.longestBlock >= 12) return false;
  // A Luhn-valid 13-15 digit number that is not dialled internationally is a card.
  if (!shape.plus && shape.digits.size() >= 13 && shape.digits.front() != u'0' &&
      luhnValid(shape.digits))
    return false;
  const std::u16string context = contextBefore(text, start);
  return hasCue(context, kPhoneCues) || !hasCue(context, kReferenceCues);
}

// A run of digits and phone separators that may hold one phone number.
struct Run {
  std::size_t start;
  std::size_t end;
  bool international;
  bool cued;
  bool nationalShape;  // worth reading in other regions
};

// A gap that separates two numbers rather than the groups of one: " / ", two spaces, " - ".
bool separatesNumbers(std::u16string_view gap) {
  std::size_t spaces = 0;
  bool slash = false;
  bool dash = false;
  for (char16_t c : gap) {
    const char16_t n = narrow(c);
    if (n == u' ' || n == 0x00A0) ++spaces;
    if (n == u'/') slash = true;
    if (n == u'-' || (n >= 0x2010 && n <= 0x2015)) dash = true;
  }
  return spaces >= 2 || (spaces >= 1 && (slash || dash));
}

void addRun(std::u16string_view text, std::size_t start, std::size_t end, std::vector<Run>& runs) {
  // Opening brackets and a plus sign just before the first digit belong to the number.
  while (start > 0 && (narrow(text[start - 1]) == u'+' || narrow(text[start - 1]) == u'(')) --start;
  if (!plausibleNumber(text, start, end)) return;
  const bool cued = hasCue(contextBefore(text, start), kPhoneCues);
  // A lone block of seven to nine digits is a count or a code unless announced.
  const DigitShape shape = digitShape(text.substr(start, end - start));
  if (!cued && !shape.plus && shape.longestBlock == shape.digits.size() && shape.digits.size() < 10)
    return;
  const bool international = shape.plus || (end - start > 2 && narrow(text[start]) == u'0' &&
                                            narrow(text[start + 1]) == u'0');
  // Shorter national numbers (postcodes such as 01304-001 look alike) need a cue.
  const bool trunk = shape.digits.front() == u'0' && shape.digits.size() >= 9;
  const bool grouped = shape.longestBlock < shape.digits.size() && shape.digits.size() >= 10;
  runs.push_back({start, end, international, cued, cued || trunk || grouped});
}

// Runs that pass the cheap shape checks, in text order: the matcher is slow, so it only
// ever sees the text around these.
std::vector<Run> candidateRuns(std::u16string_view text) {
  std::vector<Run> runs;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isDigit(text[i])) {
      ++i;
      continue;
    }
    std::size_t pieceStart = i;
    std::size_t lastDigit = i;
    while (i < text.size()) {
      if (isDigit(text[i])) {
        lastDigit = i++;
        continue;
      }
      std::size_t gapEnd = i;
      while (gapEnd < text.size() && isJoiner(text[gapEnd]) && gapEnd - i < 4) ++gapEnd;
      if (gapEnd == i || gapEnd >= text.size() || !isDigit(text[gapEnd])) break;
      if (separatesNumbers(text.substr(i, gapEnd - i))) {
        addRun(text, pieceStart, lastDigit + 1, runs);
        pieceStart = gapEnd;
      }
      i = gapEnd;
    }
    addRun(text, pieceStart, lastDigit + 1, runs);
    i = lastDigit + 1;
  }
  return runs;
}

struct Found {
  std::size_t start;
  std::size_t end;
};

// Almost any ten digits are valid somewhere, so a region that is not configured must show in
// the writing: its trunk prefix leads (0161 ..., (08) ...), or, where it has none, a cue
// announces the number.
bool writtenForRegion(std::u16string_view text, std::size_t start, std::size_t end,
                      const std::string& region) {
  const std::u16string_view raw = text.substr(start, end - start);
  if (narrow(raw.front()) == u'+') return true;
  std::string trunk;
  PhoneNumberUtil::GetInstance()->GetNddPrefixForRegion(region, true, &trunk);
  if (trunk.empty()) return hasCue(contextBefore(text, start), kPhoneCues);
  const std::u16string digits = digitShape(raw).digits;
  return digits.size() > trunk.size() &&
         std::equal(trunk.begin(), trunk.end(), digits.begin(),
                    [](char a, char16_t b) { return static_cast<char16_t>(a) == b; });
}

// The trunk prefixes of kOtherRegions, in the same order.
const std::array<std::string, kOtherRegions.size()>& otherRegionTrunks() {
  static const auto trunks = [] {
    std::array<std::string, kOtherRegions.size()> t;
    for (std::size_t k = 0; k < kOtherRegions.size(); ++k)
      PhoneNumberUtil::GetInstance()->GetNddPrefixForRegion(kOtherRegions[k], true, &t[k]);
    return t;
  }();
  return trunks;
}

// What writtenForRegion could see in text[from, to): a reading there starts with '+', or its
// first digit starts a digit block (the text before it is not a digit), or a cue precedes it
// within reach. A region none of this fits cannot give a strict reading, so it is not tried.
struct WindowMarks {
  bool plus = false;
  std::array<bool, 10> blockStart{};
  bool cue = false;

  WindowMarks(std::u16string_view text, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const char16_t c = narrow(text[i]);
      if (c == u'+') plus = true;
      if (isDigit(c) && (i == 0 || !isDigit(text[i - 1]))) blockStart[c - u'0'] = true;
    }
    std::u16string folded;
    for (std::size_t i = from >= kCueReach ? from - kCueReach : 0; i < to; ++i)
      folded.push_back(lowerAscii(text[i]));
    cue = std::any_of(kPhoneCues.begin(), kPhoneCues.end(), [&](std::u16string_view word) {
      return folded.find(word) != std::u16string::npos;
    });
  }

  bool mayFit(const std::string& trunk) const {
    if (plus) return true;
    if (trunk.empty()) return cue;
    return trunk.front() >= '0' && trunk.front() <= '9' && blockStart[trunk.front() - '0'];
  }
};

// What the matcher reports for one window text in one region and leniency; it depends on
// nothing else, so it is kept for windows that come again (logs repeat their numbers).
struct RawMatch {
  std::size_t first;  // byte offsets in the window
  std::size_t last;
  bool valid;
  bool possible;
};

class MatcherMemo {
 public:
  const std::vector<RawMatch>& matches(const std::string& bytes, const std::string& region,
                                       PhoneNumberMatcher::Leniency leniency) {
    key_.assign(bytes);
    key_.push_back('\0');
    key_.append(region);
    key_.push_back(leniency == PhoneNumberMatcher::VALID ? 'V' : 'P');
    const auto known = memo_.find(key_);
    if (known != memo_.end()) return known->second;
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    std::vector<RawMatch> found;
    PhoneNumberMatcher matcher(util, bytes, region, leniency, std::numeric_limits<int>::max());
    PhoneNumberMatch match;
    while (matcher.HasNext() && matcher.Next(&match)) {
      const auto first = static_cast<std::size_t>(match.start());
      // The VALID leniency only lets valid numbers through.
      const bool valid =
          leniency == PhoneNumberMatcher::VALID || util.IsValidNumber(match.number());
      found.push_back({first, first + static_cast<std::size_t>(match.length()), valid,
                       valid || util.IsPossibleNumber(match.number())});
    }
    return memo_.emplace(key_, std::move(found)).first->second;
  }

 private:
  std::string key_;
  std::unordered_map<std::string, std::vector<RawMatch>> memo_;
};

// Reads the runs in window `w` (text[from, to)) with the matcher in one region and records the
// phone numbers it accepts; returns whether every run is now covered by a number.
// In `strict` mode only valid numbers count, whatever the cues.
bool matchWindow(std::u16string_view text, const Utf8Window& w, std::span<const Run> runs,
                 const std::string& region, bool strict, MatcherMemo& memo,
                 std::vector<Found>& found) {
  const bool cued = !strict && std::any_of(runs.begin(), runs.end(),
                                           [](const Run& r) { return r.cued || r.international; });
  std::vector<bool> covered(runs.size(), false);
  for (const RawMatch& match : memo.matches(
           w.bytes, region, cued ? PhoneNumberMatcher::POSSIBLE : PhoneNumberMatcher::VALID)) {
    if (match.last >= w.offsets.size()) continue;
    const std::size_t start = w.offsets[match.first];
    const std::size_t end = w.offsets[match.last];
    if (!plausibleNumber(text, start, end)) continue;
    // A number dialled with "+" and its country code needs only be possible: the metadata
    // leaves out ranges kept for fiction and new ranges.
    if (!match.valid && (strict || (!hasCue(contextBefore(text, start), kPhoneCues) &&
                                    !(narrow(text[start]) == u'+' && match.possible))))
      continue;
    if (strict && !writtenForRegion(text, start, end, region)) continue;
    found.push_back({start, end});
    for (std::size_t k = 0; k < runs.size(); ++k)
      if (runs[k].start < end && start < runs[k].end) covered[k] = true;
  }
  return std::all_of(covered.begin(), covered.end(), [](bool c) { return c; });
}

}  // namespace

// PhoneNumberUtil is a process-wide singleton, read-only once built, and every call builds
// its own matcher, so concurrent scans need no lock.
std::vector<Entity> findPhoneNumbers(std::u16string_view text,
                                     const std::vector<std::string>& regions) {
  constexpr std::size_t kBefore = 8;
  constexpr std::size_t kAfter = 16;  // room for " ext. 1234"
  const std::vector<Run> runs = candidateRuns(text);
  std::vector<Found> found;
  MatcherMemo memo;
  for (std::size_t first = 0; first < runs.size();) {
    // Runs whose context overlaps are read together.
    std::size_t from = runs[first].start >= kBefore ? runs[first].start - kBefore : 0;
    std::size_t to = std::min(text.size(), runs[first].end + kAfter);
    std::size_t last = first + 1;
    while (last < runs.size() && runs[last].start < to + kBefore) {
      to = std::min(text.size(), runs[last].end + kAfter);
      ++last;
    }
    // Never cut a surrogate pair in two.
    if (from > 0 && text[from] >= 0xDC00 && text[from] <= 0xDFFF) --from;
    if (to < text.size() && text[to] >= 0xDC00 && text[to] <= 0xDFFF) ++to;
    const std::span<const Run> group(runs.data() + first, last - first);
    const bool international =
        std::all_of(group.begin(), group.end(), [](const Run& r) { return r.international; });
    const Utf8Window w = toUtf8(text, from, to);
    bool covered = false;
    for (const std::string& region : regions) {
      covered = matchWindow(text, w, group, region, false, memo, found);
      if (covered || international) break;
    }
    const bool national = std::any_of(group.begin(), group.end(), [](const Run& r) {
      return !r.international && r.nationalShape;
    });
    if (!covered && national) {
      const WindowMarks marks(text, from, to);
      for (std::size_t k = 0; k < kOtherRegions.size(); ++k) {
        const std::string region = kOtherRegions[k];
        if (std::find(regions.begin(), regions.end(), region) != regions.end()) continue;
        if (!marks.mayFit(otherRegionTrunks()[k])) continue;
        if (matchWindow(text, w, group, region, true, memo, found)) break;
      }
    }
    first = last;
  }
  // A number read in several regions is reported once, its longest reading first.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.start != b.start) return a.start < b.start;
    return a.end > b.end;
  });
  std::vector<Entity> hits;
  std::size_t reached = 0;
  for (const Found& f : found) {
    if (f.start < reached) continue;
    addThoroughHit(hits, text, u"phone-number", f.start, f.end);
    reached = f.end;
  }
  return hits;
}

}  // namespace qq
