/*
 * Parses ECMAScript pattern source by recursive descent into a tree of nodes held in one arena.
 * Disjunctions read terms, a term reads an atom with its quantifier, and a group calls back into
 * the disjunction; position, open groups and capture counts are shared parser state. Two questions
 * depend on text not yet read, whether \N is a reference and whether \k is special, and one
 * forward scan for groups answers both. Named references are bound to numbers after the whole
 * source is read. Errors are thrown through the recursion, and parsePattern turns them into
 * results.
 */
#include "engine/regex/pattern_parser.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/regex/char_sets.h"
#include "engine/regex/ecma_translator.h"
#include "engine/regex/unicode_tables.h"

namespace qq::ecma_regex_detail {

namespace {

// Outside the range of a char16_t widened to int, so a zero unit in the pattern is an ordinary
// character and not the end.
constexpr int kEnd = -1;
constexpr std::int64_t kMaxCaptures = 1 << 16;  // V8's kMaxCaptures

// The parser unwinds its recursion with these; parsePattern turns them into errors.
struct SyntaxError {
  const char* reason;
};
struct UnsupportedError {
  const char* reason;
};

bool isDecimal(int c) {
  return c >= '0' && c <= '9';
}
// The character of a one-letter control escape (\f \n \r \t \v), or 0. \b means a
// backspace only inside a class, so the caller adds it there.
char32_t controlEscape(int letter) {
  switch (letter) {
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case 'v':
      return '\v';
    default:
      return 0;
  }
}
bool isOctal(int c) {
  return c >= '0' && c <= '7';
}
// Also -1 for kEnd, so the digit loops stop at the end of the pattern without a check of their
// own.
int hexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
bool isLead(char32_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool isTrail(char32_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

bool isIdentifierStart(char32_t c) {
  return c == '$' || c == '_' || isIdStart(c);
}
bool isIdentifierPart(char32_t c) {
  return c == '$' || c == '_' || c == 0x200C || c == 0x200D || isIdContinue(c);
}

class Parser {
 public:
  Parser(std::u16string_view source, bool ignoreCase) : s_(source), ignoreCase_(ignoreCase) {}

  // Throws SyntaxError or UnsupportedError; a repeat count past PCRE2's is noted instead, so
  // that a later syntax error still wins.
  PatternTree parse() {
    const Node* root = parseDisjunction();
    // Has to wait for the whole pattern: \k<n> may stand before the group it names.
    resolveNamedReferences();
    PatternTree tree;
    // The nodes are allocated one by one, so moving the arena leaves root, the kids and the group
    // pointers valid.
    tree.nodes = std::move(arena_);
    tree.root = root;
    tree.groups.assign(groups_.begin(), groups_.end());
    tree.captureCount = static_cast<std::size_t>(capturesStarted_);
    return tree;
  }

  const char* unsupported() const { return unsupported_; }

 private:
  // A capture group whose ')' has not been read yet; a back-reference to it from inside matches
  // the empty string.
  struct OpenCapture {
    int index;
    bool named;
    std::u32string name;
  };

  // Only a view: the source must outlive the parser.
  std::u16string_view s_;
  bool ignoreCase_;
  std::size_t pos_ = 0;
  std::vector<std::unique_ptr<Node>> arena_;
  int depth_ = 0;
  // Counted at each '(', so group numbers follow the opening parentheses.
  std::int64_t capturesStarted_ = 0;
  bool scanned_ = false;
  // Means something only once scanned_ is set.
  std::int64_t totalCaptures_ = 0;
  // Set by the scan or by the first named group parsed, whichever comes first.
  bool hasNamed_ = false;
  std::vector<OpenCapture> open_;
  std::vector<std::pair<std::u32string, int>> names_;
  std::vector<Node*> namedRefs_;
  // Slot 0 is a filler that makes the index equal the capture number. A slot is null until its
  // group closes.
  std::vector<Node*> groups_{nullptr};  // capture number -> Group node
  const char* unsupported_ = nullptr;

  int cur() const { return pos_ < s_.size() ? s_[pos_] : kEnd; }
  int peek(std::size_t k = 1) const { return pos_ + k < s_.size() ? s_[pos_ + k] : kEnd; }
  [[noreturn]] void fail(const char* reason) { throw SyntaxError{reason}; }
  void noteUnsupported(const char* reason) {
    // The first reason is the one reported.
    if (unsupported_ == nullptr) unsupported_ = reason;
  }

  Node* make(Kind kind) {
    arena_.push_back(std::make_unique<Node>());
    arena_.back()->kind = kind;
    return arena_.back().get();
  }
  Node* makeChar(char32_t c) {
    Node* n = make(Kind::Char);
    n->ch = static_cast<char16_t>(c);
    return n;
  }
  Node* makeClass(std::vector<Range> members, bool negated) {
    Node* n = make(Kind::Class);
    n->ranges = finalSet(std::move(members), negated, ignoreCase_);
    return n;
  }
  Node* makeAssert(AssertKind k) {
    Node* n = make(Kind::Assert);
    n->assertKind = k;
    return n;
  }
  // Takes the terms of one alternative. It moves them out only when it builds a Seq; with one term
  // the vector keeps its element.
  Node* makeSeq(std::vector<Node*>& terms) {
    if (terms.empty()) return make(Kind::Empty);
    if (terms.size() == 1) return terms[0];
    Node* n = make(Kind::Seq);
    n->kids = std::move(terms);
    return n;
  }

  // V8's ScanForCaptures: counts capturing groups from the current position on (plus those
  // already started) and notes whether there are named ones.
  void scanForCaptures(bool inClass) {
    std::size_t p = pos_;
    std::int64_t count = capturesStarted_;
    auto at = [&](std::size_t i) -> int { return i < s_.size() ? s_[i] : kEnd; };
    auto skipClass = [&]() {
      while (p < s_.size()) {
        int c = s_[p++];
        if (c == '\\') {
          // The escaped unit is skipped unread, so \( and \] are not taken for syntax. This may
          // step past the end, which the loop conditions allow for.
          ++p;
        } else if (c == ']') {
          break;
        }
      }
    };
    if (inClass) skipClass();
    while (p < s_.size()) {
      int c = s_[p++];
      if (c == '\\') {
        ++p;
      } else if (c == '[') {
        skipClass();
      } else if (c == '(') {
        // Of the forms starting with "(?" only (?<name> captures; (?:, (?=, (?!, (?<= and (?<! do
        // not count.
        if (at(p) == '?') {
          if (at(p + 1) != '<') continue;
          if (at(p + 2) == '=' || at(p + 2) == '!') continue;
          hasNamed_ = true;
        }
        ++count;
      }
    }
    totalCaptures_ = count;
    scanned_ = true;
  }

  bool hasNamedCaptures(bool inClass) {
    // At most one scan is made per pattern, since the answer does not depend on where it starts.
    if (hasNamed_ || scanned_) return hasNamed_;
    scanForCaptures(inClass);
    return hasNamed_;
  }

  // Disjunction :: Alternative ( '|' Alternative )*
  Node* parseDisjunction() {
    std::vector<Node*> alternatives;
    std::vector<Node*> terms;
    while (true) {
      int c = cur();
      if (c == kEnd) {
        // depth_ tells a group's body from the top level: a body must end at ')', the top level at
        // the end of input.
        if (depth_ > 0) fail("Unterminated group");
        break;
      }
      if (c == ')') {
        if (depth_ == 0) fail("Unmatched ')'");
        break;
      }
      if (c == '|') {
        ++pos_;
        alternatives.push_back(makeSeq(terms));
        // Needed because makeSeq leaves a single term in the vector, which would otherwise open
        // the next alternative too.
        terms.clear();
        continue;
      }
      parseTerm(terms);
    }
    alternatives.push_back(makeSeq(terms));
    if (alternatives.size() == 1) return alternatives[0];
    Node* n = make(Kind::Alt);
    n->kids = std::move(alternatives);
    return n;
  }

  // QuantifierPrefix { n }, { n, }, { n, m } with V8's saturation at kInfinity.
  bool parseInterval(std::int64_t& minOut, std::int64_t& maxOut) {
    // On any mismatch the position returns to '{' and the caller treats the brace as a literal:
    // {,5}, {2 and {2,x} are not intervals.
    std::size_t start = pos_;
    ++pos_;  // '{'
    if (!isDecimal(cur())) {
      pos_ = start;
      return false;
    }
    auto number = [&]() {
      std::int64_t v = 0;
      while (isDecimal(cur())) {
        // Clamped at each digit, so a count of any length cannot overflow.
        v = std::min<std::int64_t>(v * 10 + (cur() - '0'), kInfinity);
        ++pos_;
      }
      return v;
    };
    std::int64_t min = number();
    std::int64_t max = 0;
    if (cur() == '}') {
      max = min;
      ++pos_;
    } else if (cur() == ',') {
      ++pos_;
      if (cur() == '}') {
        max = kInfinity;
        ++pos_;
      } else {
        max = number();
        if (cur() != '}') {
          pos_ = start;
          return false;
        }
        ++pos_;
      }
    } else {
      pos_ = start;
      return false;
    }
    minOut = min;
    maxOut = max;
    return true;
  }

  // Reads one atom and its quantifier and appends the result. Simple assertions return before the
  // quantifier is looked at, so in ^* the next call meets '*' with nothing to repeat.
  void parseTerm(std::vector<Node*>& terms) {
    Node* atom = nullptr;
    bool lookbehind = false;
    bool empty = false;  // a back-reference inside its own group: V8 adds "empty"
    switch (cur()) {
      case '*':
      case '+':
      case '?':
        fail("Nothing to repeat");
      case '^':
        ++pos_;
        terms.push_back(makeAssert(AssertKind::Start));
        return;
      case '$':
        ++pos_;
        terms.push_back(makeAssert(AssertKind::End));
        return;
      case '(':
        atom = parseGroup(lookbehind);
        break;
      case '[':
        atom = parseClass();
        break;
      case '.': {
        ++pos_;
        std::vector<Range> set{{0x0A, 0x0A}, {0x0D, 0x0D}, {0x2028, 0x2029}};
        // The negated set of the four line terminators, so '.' needs no node kind of its own.
        atom = makeClass(std::move(set), true);
        break;
      }
      case '\\': {
        int n = peek();
        if (n == kEnd) fail("\\ at end of pattern");
        if (n == 'b' || n == 'B') {
          pos_ += 2;
          terms.push_back(makeAssert(n == 'b' ? AssertKind::Boundary : AssertKind::NonBoundary));
          return;
        }
        atom = parseAtomEscape(empty);
        break;
      }
      case '{': {
        std::int64_t a = 0;
        std::int64_t b = 0;
        // A well-formed interval with no atom before it is an error, while a stray brace is a
        // character: {2} fails, {x matches itself.
        if (parseInterval(a, b)) fail("Nothing to repeat");
        ++pos_;
        atom = makeChar('{');
        break;
      }
      default:
        // A lone ']' or '}' also ends up here as a literal.
        atom = makeChar(static_cast<char32_t>(cur()));
        ++pos_;
        break;
    }

    std::int64_t min = 0;
    std::int64_t max = 0;
    switch (cur()) {
      case '*':
        min = 0, max = kInfinity;
        ++pos_;
        break;
      case '+':
        min = 1, max = kInfinity;
        ++pos_;
        break;
      case '?':
        min = 0, max = 1;
        ++pos_;
        break;
      case '{':
        if (parseInterval(min, max)) {
          // Caught for {3,2}; {2} and {2,} cannot trip it, since their max is min or kInfinity.
          if (max < min) fail("numbers out of order in {} quantifier");
          break;
        }
        terms.push_back(atom);  // the '{' is parsed again as a literal
        return;
      default:
        terms.push_back(atom);
        return;
    }
    bool greedy = true;
    if (cur() == '?') {
      greedy = false;
      ++pos_;
    }
    if (empty) {  // V8 drops a quantifier of "empty"
      terms.push_back(atom);
      return;
    }
    // Lookaheads may take a quantifier, lookbehinds may not. The test waits until a quantifier has
    // really been read.
    if (lookbehind) fail("Invalid quantifier");
    terms.push_back(quantify(atom, min, max, greedy));
  }

  // Whether n could match at least one unit. A back-reference counts as able to, since what it
  // repeats is known only while matching.
  static bool canConsume(const Node* n) {
    switch (n->kind) {
      case Kind::Empty:
      case Kind::Assert:
      case Kind::Look:
        return false;
      case Kind::Char:
      case Kind::Class:
      case Kind::Backref:
        return true;
      case Kind::Quant:
        return n->max > 0 && canConsume(n->kids[0]);
      default:
        for (const Node* k : n->kids) {
          if (canConsume(k)) return true;
        }
        return false;
    }
  }

  Node* quantify(Node* atom, std::int64_t min, std::int64_t max, bool greedy) {
    Node* q = make(Kind::Quant);
    q->kids.push_back(atom);
    q->greedy = greedy;
    if (!canConsume(atom)) {
      // ECMAScript's empty-iteration rule: an atom that only matches the empty
      // string is dropped when it may repeat zero times, and kept once otherwise.
      if (min > 0) return atom;
      // (?=a)* becomes a zero-times loop around its atom. The atom stays in the tree, so groups
      // inside it keep their numbers.
      q->min = q->max = 0;
      return q;
    }
    // kInfinity as a max means unbounded and passes, so a{2,} is fine; a{70000} is noted. A min
    // gets no such exemption.
    if (min > kMaxPcreRepeat || (max != kInfinity && max > kMaxPcreRepeat)) {
      noteUnsupported("a repeat count above 65535");
    }
    q->min = min;
    q->max = max;
    return q;
  }

  // Called at '('. Sets lookbehind for (?<= and (?<! so that the caller can refuse a quantifier,
  // and leaves the position after the matching ')'.
  Node* parseGroup(bool& lookbehind) {
    ++pos_;  // '('
    enum { Capture, Grouping, Lookaround } type = Capture;
    bool behind = false;
    bool negative = false;
    bool named = false;
    if (cur() == '?') {
      switch (peek()) {
        case ':':
          pos_ += 2;
          type = Grouping;
          break;
        case '=':
        case '!':
          negative = peek() == '!';
          pos_ += 2;
          type = Lookaround;
          break;
        case '<':
          ++pos_;  // now at '<'
          if (peek() == '=' || peek() == '!') {
            negative = peek() == '!';
            pos_ += 2;
            type = Lookaround;
            behind = true;
            break;
          }
          ++pos_;  // first character of the name
          named = true;
          hasNamed_ = true;
          break;
        default:
          fail("Invalid group");
      }
    }
    OpenCapture open{0, named, {}};
    if (type == Capture) {
      if (capturesStarted_ >= kMaxCaptures) fail("Too many captures");
      // Numbered before the body is parsed, so in (a(b)) the outer group is 1 and the inner 2.
      open.index = static_cast<int>(++capturesStarted_);
      if (named) open.name = parseGroupName();
      groups_.push_back(nullptr);
      open_.push_back(open);
    }
    // Thrown at once to bound the recursion, so unlike a large repeat count it hides any syntax
    // error further on.
    if (++depth_ > kMaxGroupDepth) throw UnsupportedError{"groups nested too deeply"};
    Node* body = parseDisjunction();
    --depth_;
    // parseDisjunction stops only at ')' here (the end of input fails inside it).
    std::size_t close = pos_;
    ++pos_;
    Node* n = nullptr;
    if (type == Lookaround) {
      n = make(Kind::Look);
      n->behind = behind;
      n->negative = negative;
      lookbehind = behind;
    } else {
      n = make(Kind::Group);
      if (type == Capture) {
        open_.pop_back();
        n->index = open.index;
        // Its slot was added when the group opened, at the index equal to its number.
        groups_[static_cast<std::size_t>(open.index)] = n;
        if (named) {
          // Names are registered at the closing parenthesis, so for nested groups of the same name
          // the outer one fails when it closes.
          for (const auto& entry : names_) {
            if (entry.first == open.name) fail("Duplicate capture group name");
          }
          names_.emplace_back(open.name, open.index);
        }
      }
    }
    // The position of the ')', which the checker compares with the start of a back-reference to
    // tell which comes first.
    n->pos = close;
    n->kids.push_back(body);
    return n;
  }

  // RegExpIdentifierName up to and including '>' (V8 reads it as in unicode mode: surrogate
  // pairs combine and \u{...} is allowed).
  std::u32string parseGroupName() {
    std::u32string name;
    bool atStart = true;
    while (true) {
      char32_t c = 0;
      if (cur() == kEnd) fail("Invalid capture group name");
      c = static_cast<char32_t>(cur());
      ++pos_;
      // A raw pair becomes one code point: D835 DC9C gives 0x10000 + (0x35 << 10) + 0x9C =
      // 0x1D49C.
      if (isLead(c) && isTrail(static_cast<char32_t>(cur() == kEnd ? 0 : cur()))) {
        c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(cur()) - 0xDC00);
        ++pos_;
      }
      if (c == '\\' && cur() == 'u') {
        ++pos_;
        if (!parseUnicodeEscapeForced(c)) fail("Invalid Unicode escape");
      }
      // Catches a backslash not followed by u as well as an escape that spells a backslash.
      if (c == '\\') fail("Invalid capture group name");
      if (atStart) {
        // An empty name fails here, because '>' cannot start an identifier.
        if (!isIdentifierStart(c)) fail("Invalid capture group name");
        name.push_back(c);
        atStart = false;
      } else {
        if (c == '>') break;
        if (!isIdentifierPart(c)) fail("Invalid capture group name");
        name.push_back(c);
      }
    }
    return name;
  }

  // Reads exactly `digits` hex digits. On failure the position is restored and value left alone,
  // so the caller can read the same units as literals: \x4g is x, 4, g.
  bool parseHex(int digits, char32_t& value) {
    std::size_t start = pos_;
    char32_t v = 0;
    for (int i = 0; i < digits; ++i) {
      int d = hexValue(cur());
      if (d < 0) {
        pos_ = start;
        return false;
      }
      v = v * 16 + static_cast<char32_t>(d);
      ++pos_;
    }
    value = v;
    return true;
  }

  // After "\u" in a group name: \u{X...} or \uXXXX (a surrogate pair of escapes combines).
  bool parseUnicodeEscapeForced(char32_t& value) {
    if (cur() == '{') {
      std::size_t start = pos_;
      ++pos_;
      char32_t v = 0;
      bool any = false;
      while (hexValue(cur()) >= 0) {
        v = v * 16 + static_cast<char32_t>(hexValue(cur()));
        any = true;
        ++pos_;
        // Stops after the first digit that goes past the limit, long before v could overflow.
        if (v > 0x10FFFF) break;
      }
      if (any && v <= 0x10FFFF && cur() == '}') {
        ++pos_;
        value = v;
        return true;
      }
      pos_ = start;
      return false;
    }
    if (!parseHex(4, value)) return false;
    if (isLead(value) && cur() == '\\' && peek() == 'u') {
      std::size_t start = pos_;
      pos_ += 2;
      char32_t trail = 0;
      if (parseHex(4, trail) && isTrail(trail)) {
        value = 0x10000 + ((value - 0xD800) << 10) + (trail - 0xDC00);
        return true;
      }
      // What follows the lead is not a trail escape, so it stays unread and the lone lead is the
      // value.
      pos_ = start;
    }
    return true;
  }

  // Takes up to three digits with a value of at most 255. \377 reads 3, then 31, and as 31 < 32 a
  // third digit for 255; \400 stops at 32 and leaves the last 0 as a literal.
  char32_t parseOctal() {  // at the first digit
    char32_t value = static_cast<char32_t>(cur() - '0');
    ++pos_;
    if (isOctal(cur())) {
      value = value * 8 + static_cast<char32_t>(cur() - '0');
      ++pos_;
      if (value < 32 && isOctal(cur())) {
        value = value * 8 + static_cast<char32_t>(cur() - '0');
        ++pos_;
      }
    }
    return value;
  }

  bool insideCapture(int index) const {
    for (const OpenCapture& o : open_) {
      if (o.index == index) return true;
    }
    return false;
  }
  bool insideCapture(const std::u32string& name) const {
    for (const OpenCapture& o : open_) {
      if (o.named && o.name == name) return true;
    }
    return false;
  }

  // Called at the backslash. Sets empty when a reference points into a group still open, so that
  // parseTerm drops a quantifier on it.
  Node* parseAtomEscape(bool& empty) {
    std::size_t start = pos_;
    int n = peek();
    switch (n) {
      case 'd':
      case 'D':
      case 's':
      case 'S':
      case 'w':
      case 'W': {
        pos_ += 2;
        std::vector<Range> set;
        addEscapeSet(set, n);
        return makeClass(std::move(set), false);
      }
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
      case '7':
      case '8':
      case '9': {
        ++pos_;  // first digit
        std::int64_t value = 0;
        bool backref = true;
        while (isDecimal(cur())) {
          value = value * 10 + (cur() - '0');
          // Bounds the number, so a long run of digits cannot overflow; no group can have such a
          // number.
          if (value > kMaxCaptures) {
            backref = false;
            break;
          }
          ++pos_;
        }
        // A number up to capturesStarted_ is surely a group. A higher one may name a later group,
        // so the rest of the pattern is counted: \2(a)(b) holds a reference, \2(a) the character
        // U+0002.
        if (backref && value > capturesStarted_) {
          if (!scanned_) scanForCaptures(false);
          if (value > totalCaptures_) backref = false;
        }
        if (backref) {
          if (insideCapture(static_cast<int>(value))) {
            empty = true;
            return make(Kind::Empty);
          }
          Node* b = make(Kind::Backref);
          b->index = static_cast<int>(value);
          b->pos = start;
          return b;
        }
        // Not a reference, so the digits are read again from the backslash: with no groups, \18 is
        // U+0001 followed by a literal 8, and \8 is just 8.
        pos_ = start;
        if (n == '8' || n == '9') {
          pos_ += 2;
          return makeChar(static_cast<char32_t>(n));
        }
        ++pos_;
        return makeChar(parseOctal());
      }
      case '0':
        ++pos_;
        return makeChar(parseOctal());
      case 'f':
      case 'n':
      case 'r':
      case 't':
      case 'v':
        pos_ += 2;
        return makeChar(controlEscape(n));
      case 'c': {
        ++pos_;  // at 'c'
        int control = peek();
        // Clears the case bit: for \cj, 'j' (0x6A) becomes 'J' (0x4A) and passes, and 0x6A & 0x1F
        // gives 0x0A.
        int letter = control & ~('a' ^ 'A');
        if (control == kEnd || letter < 'A' || letter > 'Z') {
          return makeChar('\\');  // the 'c' is read again as a literal
        }
        pos_ += 2;
        return makeChar(static_cast<char32_t>(control & 0x1F));
      }
      case 'x': {
        pos_ += 2;
        char32_t v = 0;
        if (parseHex(2, v)) return makeChar(v);
        return makeChar('x');
      }
      case 'u': {
        pos_ += 2;
        char32_t v = 0;
        if (parseHex(4, v)) return makeChar(v);
        return makeChar('u');
      }
      case 'k':
        // Only a pattern with a named group somewhere gives \k this meaning; elsewhere it is a
        // plain k.
        if (hasNamedCaptures(false)) {
          pos_ += 2;
          if (cur() != '<') fail("Invalid named reference");
          ++pos_;
          std::u32string name = parseGroupName();
          if (insideCapture(name)) {
            empty = true;
            return make(Kind::Empty);
          }
          Node* b = make(Kind::Backref);
          b->byName = true;
          b->name = std::move(name);
          b->pos = start;
          // Its index is filled in by resolveNamedReferences.
          namedRefs_.push_back(b);
          return b;
        }
        [[fallthrough]];
      default:
        pos_ += 2;
        return makeChar(static_cast<char32_t>(n));
    }
  }

  // One member of a class: a single character, or a set such as \d that has already been added to
  // the members and so cannot be the end of a range.
  struct ClassAtom {
    bool isSet = false;
    char32_t ch = 0;
  };

  ClassAtom parseClassAtom(std::vector<Range>& members) {
    ClassAtom a;
    if (cur() != '\\') {
      a.ch = static_cast<char32_t>(cur());
      ++pos_;
      return a;
    }
    int n = peek();
    switch (n) {
      case 'd':
      case 'D':
      case 's':
      case 'S':
      case 'w':
      case 'W':
        addEscapeSet(members, n);
        pos_ += 2;
        a.isSet = true;
        return a;
      case kEnd:
        fail("\\ at end of pattern");
      default:
        break;
    }
    ++pos_;  // at the escape letter
    switch (n) {
      case 'b':
        ++pos_;
        a.ch = '\b';
        return a;
      case 'f':
      case 'n':
      case 'r':
      case 't':
      case 'v':
        ++pos_;
        a.ch = controlEscape(n);
        return a;
      case 'c': {
        int control = peek();
        int letter = control & ~('A' ^ 'a');
        // Inside a class digits and '_' count as control letters as well: \c1 gives 0x31 & 0x1F =
        // 0x11.
        if ((control != kEnd && letter >= 'A' && letter <= 'Z') || isDecimal(control) ||
            control == '_') {
          pos_ += 2;
          a.ch = static_cast<char32_t>(control & 0x1F);
          return a;
        }
        a.ch = '\\';  // the 'c' is read again as a class atom
        return a;
      }
      case '0':
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
      case '7':
        // There are no back-references in a class, so \1 to \7 are octal here whatever groups
        // exist.
        a.ch = parseOctal();
        return a;
      case 'x': {
        ++pos_;
        char32_t v = 0;
        a.ch = parseHex(2, v) ? v : U'x';
        return a;
      }
      case 'u': {
        ++pos_;
        char32_t v = 0;
        a.ch = parseHex(4, v) ? v : U'u';
        return a;
      }
      case 'k':
        // With inClass set, the scan first skips the rest of this class, whose parentheses are
        // literals.
        if (hasNamedCaptures(true)) fail("Invalid escape");
        [[fallthrough]];
      default:
        a.ch = static_cast<char32_t>(n);
        ++pos_;
        return a;
    }
  }

  // Called at '['. A ']' directly after '[' or '[^' closes the class with no members.
  Node* parseClass() {
    ++pos_;  // '['
    bool negated = false;
    if (cur() == '^') {
      negated = true;
      ++pos_;
    }
    std::vector<Range> members;
    auto addChar = [&](char32_t c) {
      addRange(members, static_cast<char16_t>(c), static_cast<char16_t>(c));
    };
    while (cur() != kEnd && cur() != ']') {
      ClassAtom a1 = parseClassAtom(members);
      if (cur() != '-') {
        if (!a1.isSet) addChar(a1.ch);
        continue;
      }
      ++pos_;  // '-'
      // Leaves the loop for the unterminated-class error below.
      if (cur() == kEnd) break;
      // A '-' just before the ']' is a literal: [a-] holds a and '-'.
      if (cur() == ']') {
        if (!a1.isSet) addChar(a1.ch);
        addChar('-');
        break;
      }
      ClassAtom a2 = parseClassAtom(members);
      // A set on either side makes the '-' a literal: [\d-x] holds the digits, '-' and x.
      if (a1.isSet || a2.isSet) {
        if (!a1.isSet) addChar(a1.ch);
        addChar('-');
        if (!a2.isSet) addChar(a2.ch);
        continue;
      }
      // Compared as written, before makeClass adds case equivalents: [b-a] fails with or without
      // the i flag.
      if (a1.ch > a2.ch) fail("Range out of order in character class");
      addRange(members, static_cast<char16_t>(a1.ch), static_cast<char16_t>(a2.ch));
    }
    if (cur() == kEnd) fail("Unterminated character class");
    ++pos_;  // ']'
    return makeClass(std::move(members), negated);
  }

  void resolveNamedReferences() {
    for (Node* ref : namedRefs_) {
      int index = 0;
      for (const auto& entry : names_) {
        if (entry.first == ref->name) index = entry.second;
      }
      // Capture numbers start at 1, so 0 means no group has that name.
      if (index == 0) fail("Invalid named capture referenced");
      ref->index = index;
    }
  }
};

std::u16string widen(const char* reason) {
  return std::u16string(reason, reason + std::char_traits<char>::length(reason));
}

}  // namespace

Result<PatternTree> parsePattern(std::u16string_view source, bool ignoreCase) {
  Parser parser(source, ignoreCase);
  try {
    PatternTree tree = parser.parse();
    // Looked at only after a complete parse, so a{70000}( is reported as Invalid for its open
    // group and not as Unsupported.
    if (parser.unsupported() != nullptr)
      return Result<PatternTree>::failure(ErrorKind::Unsupported, widen(parser.unsupported()));
    return Result<PatternTree>::success(std::move(tree));
  } catch (const SyntaxError& e) {
    return Result<PatternTree>::failure(ErrorKind::Invalid, widen(e.reason));
  } catch (const UnsupportedError& e) {
    return Result<PatternTree>::failure(ErrorKind::Unsupported, widen(e.reason));
  }
}

}  // namespace qq::ecma_regex_detail
