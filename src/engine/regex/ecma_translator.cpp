#include "engine/regex/ecma_translator.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/regex/unicode_tables.h"

// The parser follows V8's RegExpParser (the engine of Node 20) in its non-unicode mode, so
// that accept/reject and the error reasons are V8's; the tree it builds is then checked for
// the constructs PCRE2 would match differently and emitted as PCRE2 source.
namespace qq::ecma_regex_detail {
namespace {

constexpr int kEnd = -1;
constexpr std::int64_t kInfinity = 0x7FFFFFFF;  // V8's RegExpTree::kInfinity
constexpr std::int64_t kMaxCaptures = 1 << 16;  // V8's kMaxCaptures
constexpr std::int64_t kMaxPcreRepeat = 65535;

struct Range {
  char16_t lo;
  char16_t hi;
};

enum class Kind { Empty, Char, Class, Assert, Backref, Group, Look, Seq, Alt, Quant };
enum class AssertKind { Start, End, Boundary, NonBoundary };

struct Node {
  Kind kind = Kind::Empty;
  char16_t ch = 0;            // Char
  std::vector<Range> ranges;  // Class: the final (positive) set of code units
  AssertKind assertKind = AssertKind::Start;
  int index = 0;              // Group: capture number (0: non-capturing); Backref: target
  std::u32string name;        // Backref by name, resolved after parsing
  bool byName = false;
  bool behind = false;        // Look
  bool negative = false;      // Look
  std::int64_t min = 0;       // Quant; max == 0 means the atom was dropped (V8)
  std::int64_t max = 0;       // kInfinity: unbounded
  bool greedy = true;
  std::size_t pos = 0;        // Backref: source offset; Group: offset of its ')'
  std::vector<Node*> kids;
};

struct SyntaxError {
  const char* reason;
};
struct UnsupportedError {
  const char* reason;
};

bool isDecimal(int c) { return c >= '0' && c <= '9'; }
bool isOctal(int c) { return c >= '0' && c <= '7'; }
int hexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
bool isLead(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isTrail(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool isIdentifierStart(char32_t c) { return c == '$' || c == '_' || isIdStart(c); }
bool isIdentifierPart(char32_t c) {
  return c == '$' || c == '_' || c == 0x200C || c == 0x200D || isIdContinue(c);
}

// ---------------------------------------------------------------------------------------
// Character sets

void addRange(std::vector<Range>& set, char16_t lo, char16_t hi) { set.push_back({lo, hi}); }

void addEscapeSet(std::vector<Range>& set, int letter) {
  static const Range kDigits[] = {{u'0', u'9'}};
  static const Range kWord[] = {{u'0', u'9'}, {u'A', u'Z'}, {u'_', u'_'}, {u'a', u'z'}};
  static const Range kSpace[] = {{0x09, 0x0D},     {0x20, 0x20},     {0xA0, 0xA0},
                                 {0x1680, 0x1680}, {0x2000, 0x200A}, {0x2028, 0x2029},
                                 {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
                                 {0xFEFF, 0xFEFF}};
  const Range* begin = nullptr;
  const Range* end = nullptr;
  switch (letter | 0x20) {
    case 'd': begin = std::begin(kDigits), end = std::end(kDigits); break;
    case 'w': begin = std::begin(kWord), end = std::end(kWord); break;
    default: begin = std::begin(kSpace), end = std::end(kSpace); break;
  }
  bool negate = letter >= 'A' && letter <= 'Z';
  if (!negate) {
    set.insert(set.end(), begin, end);
    return;
  }
  std::uint32_t next = 0;
  for (const Range* r = begin; r != end; ++r) {
    if (r->lo > next) set.push_back({static_cast<char16_t>(next), static_cast<char16_t>(r->lo - 1)});
    next = static_cast<std::uint32_t>(r->hi) + 1;
  }
  if (next <= 0xFFFF) set.push_back({static_cast<char16_t>(next), 0xFFFF});
}

std::vector<Range> normalize(std::vector<Range> set) {
  std::sort(set.begin(), set.end(), [](Range a, Range b) { return a.lo < b.lo; });
  std::vector<Range> out;
  for (Range r : set) {
    if (!out.empty() && static_cast<std::uint32_t>(r.lo) <= static_cast<std::uint32_t>(out.back().hi) + 1) {
      out.back().hi = std::max(out.back().hi, r.hi);
    } else {
      out.push_back(r);
    }
  }
  return out;
}

std::vector<Range> complement(const std::vector<Range>& set) {  // set normalized
  std::vector<Range> out;
  std::uint32_t next = 0;
  for (Range r : set) {
    if (r.lo > next) out.push_back({static_cast<char16_t>(next), static_cast<char16_t>(r.lo - 1)});
    next = static_cast<std::uint32_t>(r.hi) + 1;
  }
  if (next <= 0xFFFF) out.push_back({static_cast<char16_t>(next), 0xFFFF});
  return out;
}

// The set a class matches: ECMAScript compares Canonicalize(ch) with the canonical values
// of the members under the i flag, so the closure is taken before any negation.
std::vector<Range> finalSet(std::vector<Range> members, bool negated, bool ignoreCase) {
  std::vector<Range> out = normalize(std::move(members));
  if (ignoreCase) {
    auto contains = [&out](char16_t c) {
      auto it = std::upper_bound(out.begin(), out.end(), c,
                                 [](char16_t v, Range r) { return v < r.lo; });
      return it != out.begin() && c <= (it - 1)->hi;
    };
    std::size_t length = 0;
    const char16_t* table = caseClasses(length);
    std::vector<Range> added;
    for (std::size_t i = 0; i < length; ++i) {
      std::size_t begin = i;
      bool any = false;
      for (; table[i] != 0; ++i) any = any || contains(table[i]);
      if (!any) continue;
      for (std::size_t j = begin; j < i; ++j) {
        if (!contains(table[j])) added.push_back({table[j], table[j]});
      }
    }
    if (!added.empty()) {
      out.insert(out.end(), added.begin(), added.end());
      out = normalize(std::move(out));
    }
  }
  return negated ? complement(out) : out;
}

// ---------------------------------------------------------------------------------------
// Parser (V8 RegExpParser, non-unicode mode)

class Parser {
 public:
  Parser(std::u16string_view source, bool ignoreCase) : s_(source), ignoreCase_(ignoreCase) {}

  Node* parsePattern() {
    Node* root = parseDisjunction();
    resolveNamedReferences();
    return root;
  }

  std::size_t captureCount() const { return static_cast<std::size_t>(capturesStarted_); }
  const char* unsupported() const { return unsupported_; }
  Node* groupNode(int index) const { return groups_[static_cast<std::size_t>(index)]; }

 private:
  struct OpenCapture {
    int index;
    bool named;
    std::u32string name;
  };

  std::u16string_view s_;
  bool ignoreCase_;
  std::size_t pos_ = 0;
  std::vector<std::unique_ptr<Node>> arena_;
  int depth_ = 0;
  std::int64_t capturesStarted_ = 0;
  bool scanned_ = false;
  std::int64_t totalCaptures_ = 0;
  bool hasNamed_ = false;
  std::vector<OpenCapture> open_;
  std::vector<std::pair<std::u32string, int>> names_;
  std::vector<Node*> namedRefs_;
  std::vector<Node*> groups_{nullptr};  // capture number -> Group node
  const char* unsupported_ = nullptr;

  int cur() const { return pos_ < s_.size() ? s_[pos_] : kEnd; }
  int peek(std::size_t k = 1) const { return pos_ + k < s_.size() ? s_[pos_ + k] : kEnd; }
  [[noreturn]] void fail(const char* reason) { throw SyntaxError{reason}; }
  void noteUnsupported(const char* reason) {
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
    std::size_t start = pos_;
    ++pos_;  // '{'
    if (!isDecimal(cur())) {
      pos_ = start;
      return false;
    }
    auto number = [&]() {
      std::int64_t v = 0;
      while (isDecimal(cur())) {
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
        if (parseInterval(a, b)) fail("Nothing to repeat");
        ++pos_;
        atom = makeChar('{');
        break;
      }
      default:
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
    if (lookbehind) fail("Invalid quantifier");
    terms.push_back(quantify(atom, min, max, greedy));
  }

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
      q->min = q->max = 0;
      return q;
    }
    if (min > kMaxPcreRepeat || (max != kInfinity && max > kMaxPcreRepeat)) {
      noteUnsupported("a repeat count above 65535");
    }
    q->min = min;
    q->max = max;
    return q;
  }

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
      open.index = static_cast<int>(++capturesStarted_);
      if (named) open.name = parseGroupName();
      groups_.push_back(nullptr);
      open_.push_back(open);
    }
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
        groups_[static_cast<std::size_t>(open.index)] = n;
        if (named) {
          for (const auto& entry : names_) {
            if (entry.first == open.name) fail("Duplicate capture group name");
          }
          names_.emplace_back(open.name, open.index);
        }
      }
    }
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
      if (isLead(c) && isTrail(static_cast<char32_t>(cur() == kEnd ? 0 : cur()))) {
        c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(cur()) - 0xDC00);
        ++pos_;
      }
      if (c == '\\' && cur() == 'u') {
        ++pos_;
        if (!parseUnicodeEscapeForced(c)) fail("Invalid Unicode escape");
      }
      if (c == '\\') fail("Invalid capture group name");
      if (atStart) {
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
      pos_ = start;
    }
    return true;
  }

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
      case '1': case '2': case '3': case '4': case '5':
      case '6': case '7': case '8': case '9': {
        ++pos_;  // first digit
        std::int64_t value = 0;
        bool backref = true;
        while (isDecimal(cur())) {
          value = value * 10 + (cur() - '0');
          if (value > kMaxCaptures) {
            backref = false;
            break;
          }
          ++pos_;
        }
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
      case 'f': pos_ += 2; return makeChar('\f');
      case 'n': pos_ += 2; return makeChar('\n');
      case 'r': pos_ += 2; return makeChar('\r');
      case 't': pos_ += 2; return makeChar('\t');
      case 'v': pos_ += 2; return makeChar('\v');
      case 'c': {
        ++pos_;  // at 'c'
        int control = peek();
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
          namedRefs_.push_back(b);
          return b;
        }
        [[fallthrough]];
      default:
        pos_ += 2;
        return makeChar(static_cast<char32_t>(n));
    }
  }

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
      case 'b': ++pos_; a.ch = '\b'; return a;
      case 'f': ++pos_; a.ch = '\f'; return a;
      case 'n': ++pos_; a.ch = '\n'; return a;
      case 'r': ++pos_; a.ch = '\r'; return a;
      case 't': ++pos_; a.ch = '\t'; return a;
      case 'v': ++pos_; a.ch = '\v'; return a;
      case 'c': {
        int control = peek();
        int letter = control & ~('A' ^ 'a');
        if ((control != kEnd && letter >= 'A' && letter <= 'Z') || isDecimal(control) ||
            control == '_') {
          pos_ += 2;
          a.ch = static_cast<char32_t>(control & 0x1F);
          return a;
        }
        a.ch = '\\';  // the 'c' is read again as a class atom
        return a;
      }
      case '0': case '1': case '2': case '3':
      case '4': case '5': case '6': case '7':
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
        if (hasNamedCaptures(true)) fail("Invalid escape");
        [[fallthrough]];
      default:
        a.ch = static_cast<char32_t>(n);
        ++pos_;
        return a;
    }
  }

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
      if (cur() == kEnd) break;
      if (cur() == ']') {
        if (!a1.isSet) addChar(a1.ch);
        addChar('-');
        break;
      }
      ClassAtom a2 = parseClassAtom(members);
      if (a1.isSet || a2.isSet) {
        if (!a1.isSet) addChar(a1.ch);
        addChar('-');
        if (!a2.isSet) addChar(a2.ch);
        continue;
      }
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
      if (index == 0) fail("Invalid named capture referenced");
      ref->index = index;
    }
  }
};

// ---------------------------------------------------------------------------------------
// Checks for constructs PCRE2 matches differently

// How the paths of a node, in ECMAScript's priority order, consume input.
struct Paths {
  bool canEmpty = false;
  bool canNonEmpty = false;
  bool emptyFirst = false;     // some empty path comes before a non-empty one
  bool multipleEmpty = false;  // more than one empty path
};

Paths seqPaths(const Paths& a, const Paths& b) {
  Paths r;
  r.canEmpty = a.canEmpty && b.canEmpty;
  r.canNonEmpty = a.canNonEmpty || b.canNonEmpty;
  r.emptyFirst = (a.canEmpty && b.emptyFirst) || (a.emptyFirst && b.canEmpty) ||
                 (a.multipleEmpty && b.canEmpty && b.canNonEmpty);
  r.multipleEmpty = a.canEmpty && b.canEmpty && (a.multipleEmpty || b.multipleEmpty);
  return r;
}

Paths altPaths(const Paths& a, const Paths& b) {
  Paths r;
  r.canEmpty = a.canEmpty || b.canEmpty;
  r.canNonEmpty = a.canNonEmpty || b.canNonEmpty;
  r.emptyFirst = a.emptyFirst || b.emptyFirst || (a.canEmpty && b.canNonEmpty);
  r.multipleEmpty = a.multipleEmpty || b.multipleEmpty || (a.canEmpty && b.canEmpty);
  return r;
}

class Checker {
 public:
  Checker(const Parser& parser, bool ignoreCase) : parser_(parser), ignoreCase_(ignoreCase) {}

  void check(const Node* root) { paths(root); }

 private:
  const Parser& parser_;
  bool ignoreCase_;

  [[noreturn]] static void unsupported(const char* reason) { throw UnsupportedError{reason}; }

  struct Capture {
    int index;
    bool mandatory;
  };

  static void captures(const Node* n, bool mandatory, std::vector<Capture>& out) {
    switch (n->kind) {
      case Kind::Group:
        if (n->index > 0) out.push_back({n->index, mandatory});
        captures(n->kids[0], mandatory, out);
        return;
      case Kind::Look:
        captures(n->kids[0], mandatory && !n->negative, out);
        return;
      case Kind::Alt:
        for (const Node* k : n->kids) captures(k, false, out);
        return;
      case Kind::Quant:
        captures(n->kids[0], mandatory && n->min > 0, out);
        return;
      default:
        for (const Node* k : n->kids) captures(k, mandatory, out);
        return;
    }
  }

  // Whether a group may capture a non-ASCII code unit that has case-insensitive
  // equivalents: PCRE2's caseless back-references fold ASCII letters only.
  static bool mayCaptureFoldable(const Node* n) {
    switch (n->kind) {
      case Kind::Char: {
        char16_t members[8];
        std::size_t count = 0;
        return n->ch >= 0x80 && caseEquivalents(n->ch, members, count);
      }
      case Kind::Class: {
        std::size_t length = 0;
        const char16_t* table = caseClasses(length);
        for (std::size_t i = 0; i < length; ++i) {
          char16_t c = table[i];
          if (c < 0x80) continue;
          auto it = std::upper_bound(n->ranges.begin(), n->ranges.end(), c,
                                     [](char16_t v, Range r) { return v < r.lo; });
          if (it != n->ranges.begin() && c <= (it - 1)->hi) return true;
        }
        return false;
      }
      case Kind::Backref:
        return true;
      default:
        for (const Node* k : n->kids) {
          if (mayCaptureFoldable(k)) return true;
        }
        return false;
    }
  }

  static void backrefs(const Node* n, std::vector<const Node*>& out) {
    if (n->kind == Kind::Backref) out.push_back(n);
    for (const Node* k : n->kids) backrefs(k, out);
  }

  // Length of every match, or -1 when it varies.
  static std::int64_t fixedLength(const Node* n) {
    switch (n->kind) {
      case Kind::Empty:
      case Kind::Assert:
      case Kind::Look:
        return 0;
      case Kind::Char:
      case Kind::Class:
        return 1;
      case Kind::Backref:
        return -1;
      case Kind::Group:
        return fixedLength(n->kids[0]);
      case Kind::Seq: {
        std::int64_t sum = 0;
        for (const Node* k : n->kids) {
          std::int64_t l = fixedLength(k);
          if (l < 0) return -1;
          sum += l;
          if (sum > kInfinity) return -1;
        }
        return sum;
      }
      case Kind::Alt: {
        std::int64_t first = fixedLength(n->kids[0]);
        for (const Node* k : n->kids) {
          if (fixedLength(k) != first) return -1;
        }
        return first;
      }
      case Kind::Quant: {
        if (n->max == 0) return 0;
        if (n->min != n->max) return -1;
        std::int64_t l = fixedLength(n->kids[0]);
        if (l < 0) return -1;
        std::int64_t total = l * n->min;
        return total > kInfinity ? -1 : total;
      }
    }
    return -1;
  }

  static bool repeatedCapture(const Node* n) {
    if (n->kind == Kind::Quant && n->max > 1) {
      std::vector<Capture> caps;
      captures(n->kids[0], true, caps);
      if (!caps.empty()) return true;
    }
    for (const Node* k : n->kids) {
      if (repeatedCapture(k)) return true;
    }
    return false;
  }

  void checkLookbehind(const Node* look) {
    const Node* body = look->kids[0];
    std::vector<const Node*> refs;
    backrefs(body, refs);
    if (!refs.empty()) unsupported("a back-reference inside a lookbehind");
    if (body->kind == Kind::Alt) {
      for (const Node* k : body->kids) {
        if (fixedLength(k) < 0) unsupported("a lookbehind whose length is not fixed");
      }
    } else if (fixedLength(body) < 0) {
      unsupported("a lookbehind whose length is not fixed");
    }
    if (repeatedCapture(body)) unsupported("a capture group repeated inside a lookbehind");
  }

  void checkLoop(const Node* q, const Paths& body) {
    const Node* kid = q->kids[0];
    std::vector<Capture> caps;
    captures(kid, true, caps);
    bool optionalIterations = q->max > q->min;
    if (q->max > 1) {
      for (const Capture& c : caps) {
        if (!c.mandatory) {
          unsupported("a capture group that an iteration of its repeated group can skip");
        }
      }
    }
    if (optionalIterations && body.canEmpty && !caps.empty()) {
      unsupported("a capture group inside a repeated group that can match the empty string");
    }
    if (optionalIterations && q->greedy && body.canEmpty && body.emptyFirst) {
      unsupported("a repeated group that prefers an empty match to a longer one");
    }
    if (q->max > 1 && !caps.empty()) {
      std::vector<const Node*> refs;
      backrefs(kid, refs);
      for (const Node* ref : refs) {
        for (const Capture& c : caps) {
          if (c.index == ref->index && ref->pos < parser_.groupNode(c.index)->pos) {
            unsupported(
                "a back-reference inside a repeated group to a group that the same iteration "
                "sets later");
          }
        }
      }
    }
  }

  Paths paths(const Node* n) {
    Paths p;
    switch (n->kind) {
      case Kind::Empty:
      case Kind::Assert:
        p.canEmpty = true;
        return p;
      case Kind::Look:
        if (n->behind) checkLookbehind(n);
        paths(n->kids[0]);
        p.canEmpty = true;
        return p;
      case Kind::Char:
      case Kind::Class:
        p.canNonEmpty = true;
        return p;
      case Kind::Backref:
        if (ignoreCase_ && mayCaptureFoldable(parser_.groupNode(n->index))) {
          unsupported("a back-reference with the i flag to a group that may capture a non-ASCII letter");
        }
        p.canEmpty = p.canNonEmpty = true;
        return p;
      case Kind::Group:
        return paths(n->kids[0]);
      case Kind::Seq: {
        p.canEmpty = true;
        for (const Node* k : n->kids) p = seqPaths(p, paths(k));
        return p;
      }
      case Kind::Alt: {
        bool first = true;
        for (const Node* k : n->kids) {
          Paths kp = paths(k);
          p = first ? kp : altPaths(p, kp);
          first = false;
        }
        return p;
      }
      case Kind::Quant: {
        Paths body = paths(n->kids[0]);
        if (n->max == 0) {
          p.canEmpty = true;
          return p;
        }
        checkLoop(n, body);
        Paths mandatory;
        mandatory.canEmpty = true;
        for (std::int64_t i = 0; i < std::min<std::int64_t>(n->min, 3); ++i) {
          mandatory = seqPaths(mandatory, body);
        }
        if (n->max == n->min) return mandatory;
        // Optional iterations: ECMAScript rejects empty ones, so their only empty path is
        // leaving the loop: last when greedy, first when lazy.
        Paths rest;
        rest.canEmpty = true;
        rest.canNonEmpty = body.canNonEmpty;
        rest.emptyFirst = !n->greedy && body.canNonEmpty;
        return seqPaths(mandatory, rest);
      }
    }
    return p;
  }
};

// ---------------------------------------------------------------------------------------
// Emission

class Emitter {
 public:
  explicit Emitter(bool ignoreCase) : ignoreCase_(ignoreCase) {}

  std::u16string out;

  void emit(const Node* n) {
    switch (n->kind) {
      case Kind::Empty:
        return;
      case Kind::Char:
        emitChar(n->ch);
        return;
      case Kind::Class:
        emitClass(n->ranges);
        return;
      case Kind::Assert:
        switch (n->assertKind) {
          case AssertKind::Start: out += u"^"; break;
          case AssertKind::End: out += u"$"; break;
          case AssertKind::Boundary: out += u"\\b"; break;
          case AssertKind::NonBoundary: out += u"\\B"; break;
        }
        return;
      case Kind::Backref:
        out += u"\\g{";
        appendNumber(n->index);
        out += u"}";
        return;
      case Kind::Group:
        out += n->index > 0 ? u"(" : u"(?:";
        emit(n->kids[0]);
        out += u")";
        return;
      case Kind::Look:
        out += n->behind ? (n->negative ? u"(?<!" : u"(?<=") : (n->negative ? u"(?!" : u"(?=");
        emit(n->kids[0]);
        out += u")";
        return;
      case Kind::Seq:
        for (const Node* k : n->kids) emit(k);
        return;
      case Kind::Alt:
        for (std::size_t i = 0; i < n->kids.size(); ++i) {
          if (i > 0) out += u"|";
          emit(n->kids[i]);
        }
        return;
      case Kind::Quant:
        emitQuant(n);
        return;
    }
  }

 private:
  bool ignoreCase_;

  void appendNumber(std::int64_t v) {
    std::string digits = std::to_string(v);
    out.append(digits.begin(), digits.end());
  }

  void emitUnit(char16_t c) {
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
      out.push_back(c);
      return;
    }
    static const char16_t kHex[] = u"0123456789ABCDEF";
    out += u"\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(c >> shift) & 0xF]);
  }

  void emitChar(char16_t c) {
    char16_t members[8];
    std::size_t count = 0;
    // PCRE2_CASELESS folds ASCII letters; other equivalents are spelt out.
    if (ignoreCase_ && c >= 0x80 && caseEquivalents(c, members, count)) {
      out += u"[";
      for (std::size_t i = 0; i < count; ++i) emitUnit(members[i]);
      out += u"]";
      return;
    }
    emitUnit(c);
  }

  void emitClass(const std::vector<Range>& ranges) {
    if (ranges.empty()) {
      // Not PCRE2's "[]", which fails even under a quantifier that allows zero repeats.
      out += u"[^\\u0000-\\uFFFF]";
      return;
    }
    out += u"[";
    for (Range r : ranges) {
      emitUnit(r.lo);
      if (r.hi != r.lo) {
        if (r.hi != r.lo + 1) out += u"-";
        emitUnit(r.hi);
      }
    }
    out += u"]";
  }

  static bool hasCapture(const Node* n) {
    if (n->kind == Kind::Group && n->index > 0) return true;
    for (const Node* k : n->kids) {
      if (hasCapture(k)) return true;
    }
    return false;
  }

  void emitQuant(const Node* n) {
    const Node* atom = n->kids[0];
    if (n->max == 0) {
      // Never matched; kept (as PCRE2 "{0}") only so that group numbers stay in place.
      if (!hasCapture(atom)) return;
      out += u"(?:";
      emit(atom);
      out += u"){0}";
      return;
    }
    if (atom->kind == Kind::Backref) {
      // PCRE2 10.42's JIT fails a directly repeated back-reference to an unset group when
      // the repeat has a minimum ("(a)|\1+" on "b"); a group around it avoids that.
      out += u"(?:";
      emit(atom);
      out += u")";
    } else {
      emit(atom);
    }
    if (n->min == 0 && n->max == kInfinity) {
      out += u"*";
    } else if (n->min == 1 && n->max == kInfinity) {
      out += u"+";
    } else if (n->min == 0 && n->max == 1) {
      out += u"?";
    } else {
      out += u"{";
      appendNumber(n->min);
      if (n->max != n->min) {
        out += u",";
        if (n->max != kInfinity) appendNumber(n->max);
      }
      out += u"}";
    }
    if (!n->greedy) out += u"?";
  }
};

}  // namespace

Translation translate(std::u16string_view source, bool ignoreCase) {
  Translation t;
  Parser parser(source, ignoreCase);
  const Node* root = nullptr;
  try {
    root = parser.parsePattern();
  } catch (const SyntaxError& e) {
    t.status = RegexStatus::Invalid;
    t.reason = e.reason;
    return t;
  } catch (const UnsupportedError& e) {
    t.status = RegexStatus::Unsupported;
    t.reason = e.reason;
    return t;
  }
  t.groupCount = parser.captureCount();
  if (parser.unsupported() != nullptr) {
    t.status = RegexStatus::Unsupported;
    t.reason = parser.unsupported();
    return t;
  }
  try {
    Checker(parser, ignoreCase).check(root);
  } catch (const UnsupportedError& e) {
    t.status = RegexStatus::Unsupported;
    t.reason = e.reason;
    return t;
  }
  Emitter emitter(ignoreCase);
  emitter.emit(root);
  t.pcre = std::move(emitter.out);
  return t;
}

}  // namespace qq::ecma_regex_detail
