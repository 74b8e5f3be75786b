/*
 * Finds names used as chat speakers or @handles and returns their spans in text order without
 * overlap. HandleFinder::run first collects a possible speaker from the start of each line and
 * judges these together, because one known name vouches for the others. It then adds the @handles,
 * which are judged one by one. Both go through classify, which holds the letter runs of a nick
 * against the lexicons.
 */
#include "engine/thorough/latin_name_handles.h"

#include <algorithm>
#include <optional>

#include "engine/thorough/ascii.h"
#include "engine/thorough/lexicon.h"

namespace qq {

namespace {

using ascii::isDigit;

bool isLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF);
}

bool isLower(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7);
}

bool isHandleChar(char16_t c) {
  return isLetter(c) || isDigit(c) || c == u'.' || c == u'_' || c == u'-';
}

bool isSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == 0xA0;
}

bool isLineBreak(char16_t c) {
  return c == u'\n' || c == u'\r';
}

bool isDash(char16_t c) {
  return c == u'-' || c == 0x2013 || c == 0x2014;
}

// WordSet::contains folds case itself.
bool everydayWord(std::u16string_view word) {
  static const WordSet& common = lexicon("common-words");
  static const WordSet& places = lexicon("name-places");
  static const WordSet& products = lexicon("name-products");
  static const WordSet& orgWords = lexicon("name-org-words");
  static const WordSet& titles = lexicon("person-titles");
  return common.contains(word) || places.contains(word) || products.contains(word) ||
         orgWords.contains(word) || titles.contains(word);
}

const WordSet& surnames() {
  static const WordSet& set = lexicon("name-surnames");
  return set;
}

// A listed given name or surname; callers rule out everyday words.
bool listedName(std::u16string_view word) {
  static const WordSet& given = lexicon("name-given");
  return given.contains(word) || surnames().contains(word);
}

struct Nick {
  bool known = false;    // some part is a listed given name or surname
  bool blocked = false;  // an everyday word, a label or an ALL-CAPS word
};

// Looks at the letter runs of a nick: "marta.k", "Priya Shah", "hoang-tran-92".
Nick classify(std::u16string_view nick) {
  // Digits and punctuation just separate the runs. A run of one letter is not looked up, so the
  // "k" in "marta.k" neither helps nor harms.
  Nick n;
  bool lower = false;
  std::size_t at = 0;
  while (at < nick.size()) {
    while (at < nick.size() && !isLetter(nick[at])) ++at;
    std::size_t end = at;
    while (end < nick.size() && isLetter(nick[end])) {
      lower = lower || isLower(nick[end]);
      ++end;
    }
    if (end - at >= 2) {
      const std::u16string_view word = nick.substr(at, end - at);
      const bool everyday = everydayWord(word);
      // Being an everyday word outweighs being a listed name, and one such word blocks the whole
      // nick, whatever its other parts are.
      if (everyday) n.blocked = true;
      if (!everyday && listedName(word)) n.known = true;
    }
    at = end;
  }
  if (!lower) n.blocked = true;
  return n;
}

// "jsmith", "tkowalski": an initial joined to a listed surname.
bool initialAndSurname(std::u16string_view handle) {
  // Five characters leave at least four for the surname; shorter remainders would match by chance
  // too easily.
  if (handle.size() < 5) return false;
  for (char16_t c : handle)
    if (!isLetter(c)) return false;
  const std::u16string_view rest = handle.substr(1);
  return surnames().contains(rest) && !everydayWord(rest);
}

// Takes handle characters greedily, then gives back trailing dots, underscores and hyphens, so
// "@priya." ends after the "a". Returns `at` when nothing is left, which callers test as an empty
// handle.
std::size_t handleEnd(std::u16string_view text, std::size_t at, std::size_t limit) {
  std::size_t end = at;
  while (end < limit && isHandleChar(text[end])) ++end;
  while (end > at && !isLetter(text[end - 1]) && !isDigit(text[end - 1])) --end;
  return end;
}

struct Candidate {
  NameSpan span;
  Nick nick;
  // Marks the "devon - ooo" form, which run counts apart from the colon and angle bracket forms.
  bool dashed;
};

class HandleFinder {
 public:
  explicit HandleFinder(std::u16string_view text) : text_(text) {}

  std::vector<NameSpan> run() {
    std::vector<NameSpan> spans;
    std::vector<Candidate> speakers;
    std::size_t ls = 0;
    while (ls < text_.size()) {
      std::size_t le = ls;
      while (le < text_.size() && !isLineBreak(text_[le])) ++le;
      if (auto c = speaker(ls, le)) speakers.push_back(*c);
      ls = le + 1;
    }
    // A transcript has several speaker lines and at least one speaker the lexicons know;
    // then its other speakers are people too.
    std::vector<NameSpan> accepted;
    // The two styles are judged separately, so a list with dashes gains nothing from a known
    // speaker written with a colon. Blocked nicks are neither counted nor accepted. If "marta:" is
    // listed and "zorp:" is not, the two lines together let both through; either one alone would
    // be dropped.
    for (bool dashed : {false, true}) {
      std::size_t lines = 0;
      bool known = false;
      for (const Candidate& c : speakers)
        if (c.dashed == dashed && !c.nick.blocked) {
          ++lines;
          known = known || c.nick.known;
        }
      if (lines < 2 || !known) continue;
      for (const Candidate& c : speakers)
        if (c.dashed == dashed && !c.nick.blocked) accepted.push_back(c.span);
    }
    for (std::size_t at = text_.find(u'@'); at != std::u16string_view::npos;
         at = text_.find(u'@', at + 1))
      if (const auto mention = handle(at)) accepted.push_back(*mention);
    // Speakers were added by style and the handles after them, so the spans are not yet in text
    // order, which the overlap test below relies on.
    std::sort(accepted.begin(), accepted.end(),
              [](const NameSpan& a, const NameSpan& b) { return a.start < b.start; });
    for (const NameSpan& s : accepted)
      if (spans.empty() || spans.back().end <= s.start) spans.push_back(s);
    return spans;
  }

 private:
  std::size_t skipSpaces(std::size_t at, std::size_t le) const {
    while (at < le && isSpace(text_[at])) ++at;
    return at;
  }

  // The nick at the start of a line, after time stamps: "[09:14] sam:", "<Irina>",
  // "Priya Shah:", "Kelvin：", "devon - ooo".
  std::optional<Candidate> speaker(std::size_t ls, std::size_t le) const {
    std::size_t p = skipSpaces(ls, le);
    while (p < le && (text_[p] == u'[' || text_[p] == u'(')) {
      const char16_t close = text_[p] == u'[' ? u']' : u')';
      std::size_t q = p + 1;
      while (q < le && q - p <= 32 && text_[q] != close) ++q;
      // A bracket that does not close on this line, or closes too far on, is no time stamp, so the
      // line is given up.
      if (q >= le || text_[q] != close) return std::nullopt;
      p = skipSpaces(q + 1, le);
    }
    if (p < le && isDigit(text_[p])) {
      std::size_t q = p;
      while (q < le && (isDigit(text_[q]) || text_[q] == u':')) ++q;
      // A bare time such as "09:14" must be followed by a space, which turns away lines like "3rd
      // item:".
      if (q >= le || !isSpace(text_[q])) return std::nullopt;
      p = skipSpaces(q, le);
    }
    if (p >= le) return std::nullopt;
    if (text_[p] == u'<') {
      const std::size_t end = handleEnd(text_, p + 1, le);
      if (end == p + 1 || end >= le || text_[end] != u'>' || !isLetter(text_[p + 1]))
        return std::nullopt;
      const NameSpan span{p + 1, end};
      return Candidate{span, classify(text_.substr(span.start, span.end - span.start)), false};
    }
    if (!isLetter(text_[p])) return std::nullopt;
    // Up to three words: "Priya Shah", "marta.k".
    std::size_t end = handleEnd(text_, p, le);
    for (int words = 1; words < 3 && end + 1 < le && text_[end] == u' ' && isLetter(text_[end + 1]);
         ++words) {
      const std::size_t more = handleEnd(text_, end + 1, le);
      if (more >= le || (text_[more] != u':' && text_[more] != 0xFF1A)) break;
      end = more;
    }
    // Longer runs are unlikely to be a nick.
    if (end - p > 32) return std::nullopt;
    const NameSpan span{p, end};
    const std::u16string_view nick = text_.substr(p, end - p);
    if (end < le && text_[end] == 0xFF1A) return Candidate{span, classify(nick), false};
    if (end < le && text_[end] == u':' && (end + 1 == le || isSpace(text_[end + 1])))
      return Candidate{span, classify(nick), false};
    // Spaces are required on both sides of the dash, and the nick must be a single word, since
    // ordinary prose often has a dash after several words.
    if (end + 2 < le && text_[end] == u' ' && isDash(text_[end + 1]) && text_[end + 2] == u' ' &&
        nick.find(u' ') == std::u16string_view::npos)
      return Candidate{span, classify(nick), true};
    return std::nullopt;
  }

  // "@nadia-haddad", "@hiroshi.tanaka", "@tkowalski", "@priya"; not e-mail addresses,
  // decorators or package scopes.
  std::optional<NameSpan> handle(std::size_t at) const {
    if (at > 0 && (isHandleChar(text_[at - 1]) || text_[at - 1] == u'@')) return std::nullopt;
    const std::size_t start = at + 1;
    const std::size_t end = handleEnd(text_, start, text_.size());
    if (end == start || !isLetter(text_[start])) return std::nullopt;
    // A slash here means a package scope ("@scope/name") and an opening parenthesis a decorator
    // call.
    if (end < text_.size() && (text_[end] == u'/' || text_[end] == u'(' || text_[end] == u'@'))
      return std::nullopt;
    const std::u16string_view name = text_.substr(start, end - start);
    const Nick nick = classify(name);
    // classify sees "tkowalski" as one run, so initialAndSurname tries it again without the first
    // letter. A handle needs its own evidence, as there are no neighbouring lines to vouch for it.
    if ((nick.known && !nick.blocked) || initialAndSurname(name)) return NameSpan{start, end};
    return std::nullopt;
  }

  // A view, not a copy: the text must outlive the finder, and the spans are offsets into it.
  std::u16string_view text_;
};

}  // namespace

std::vector<NameSpan> findNameHandles(std::u16string_view text) {
  return HandleFinder(text).run();
}

}  // namespace qq
