/*
 * Walks a parsed pattern once and refuses what PCRE2 would match differently from ECMAScript. The
 * walk returns, for each node, a summary of the order in which its paths match empty or non-empty
 * text; sequences and alternatives combine the summaries of their children, and loops are judged
 * by that of their body. Lookbehinds, loops and back-references are checked as the walk meets
 * them, with the help of small recursive scans for captures, references and fixed lengths. The
 * first refusal is thrown, and checkPattern catches it and returns it as a status.
 */
#include "engine/regex/pattern_checker.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/regex/unicode_tables.h"

namespace qq::ecma_regex_detail {

namespace {

// The checker unwinds its walk with this; checkPattern turns it into an error.
struct UnsupportedError {
  // Points at a string literal, so it stays valid while the stack unwinds.
  const char* reason;
};

// How the paths of a node, in ECMAScript's priority order, consume input.
struct Paths {
  bool canEmpty = false;
  bool canNonEmpty = false;
  bool emptyFirst = false;     // some empty path comes before a non-empty one
  bool multipleEmpty = false;  // more than one empty path
};

// For each path of a in turn, the paths of b are tried in their own order. An empty path comes
// before a non-empty one when either side has that order and the other can be empty, or when a is
// empty twice and b can be both: with a = (?:|) and b = x? the order is x, empty, x, empty.
Paths seqPaths(const Paths& a, const Paths& b) {
  Paths r;
  r.canEmpty = a.canEmpty && b.canEmpty;
  r.canNonEmpty = a.canNonEmpty || b.canNonEmpty;
  r.emptyFirst = (a.canEmpty && b.emptyFirst) || (a.emptyFirst && b.canEmpty) ||
                 (a.multipleEmpty && b.canEmpty && b.canNonEmpty);
  r.multipleEmpty = a.canEmpty && b.canEmpty && (a.multipleEmpty || b.multipleEmpty);
  return r;
}

// All paths of a come before those of b, so (?:|x) is emptyFirst and (?:x|) is not.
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
  Checker(const PatternTree& tree, bool ignoreCase) : tree_(tree), ignoreCase_(ignoreCase) {}

  // Throws UnsupportedError at the first construct PCRE2 matches differently.
  void check() { paths(tree_.root); }

 private:
  const PatternTree& tree_;
  bool ignoreCase_;

  const Node* groupNode(int index) const { return tree_.groups[static_cast<std::size_t>(index)]; }

  [[noreturn]] static void unsupported(const char* reason) { throw UnsupportedError{reason}; }

  struct Capture {
    int index;
    // Whether every pass through the scanned node sets the group.
    bool mandatory;
  };

  // Collects the groups under n. One inside an alternative, a negative look-around or a quantifier
  // with min 0 is not mandatory, because a pass can succeed without setting it: both groups of
  // (a)|(b) are optional, while the one in (a)+ is mandatory.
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
          // The ranges are sorted and merged, so the last one starting at or below c is the only
          // one that can hold it.
          auto it = std::upper_bound(n->ranges.begin(), n->ranges.end(), c,
                                     [](char16_t v, Range r) { return v < r.lo; });
          if (it != n->ranges.begin() && c <= (it - 1)->hi) return true;
        }
        return false;
      }
      case Kind::Backref:
        // It repeats what another group captured, so the answer is a cautious yes without
        // following the reference.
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
          // A length past the cap counts as varying, which also keeps the sum from growing without
          // bound.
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
        // Tested before the body, since a body that never runs adds no length even when its own
        // length varies.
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
    // Only the top-level alternatives may differ in length: (?<=a|bc) passes with 1 and 2, while
    // (?<=(?:a|bc)d) is refused because the inner alternative has no single length.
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
        // ECMAScript clears the captures at the start of each iteration, PCRE2 keeps them: after
        // (?:(a)|b)+ on "ab" group 1 is unset in the first and "a" in the second.
        if (!c.mandatory) {
          unsupported("a capture group that an iteration of its repeated group can skip");
        }
      }
    }
    // ECMAScript undoes an optional iteration that matched nothing, captures included. For (a*)*
    // on "b" it leaves group 1 unset, where PCRE2 sets it to the empty string.
    if (optionalIterations && body.canEmpty && !caps.empty()) {
      unsupported("a capture group inside a repeated group that can match the empty string");
    }
    // For (?:|a)* on "a" ECMAScript rejects the empty iteration and goes on to take "a"; PCRE2
    // accepts it and leaves the loop.
    if (optionalIterations && q->greedy && body.canEmpty && body.emptyFirst) {
      unsupported("a repeated group that prefers an empty match to a longer one");
    }
    if (q->max > 1 && !caps.empty()) {
      std::vector<const Node*> refs;
      backrefs(kid, refs);
      for (const Node* ref : refs) {
        for (const Capture& c : caps) {
          // A group's pos is its closing parenthesis, so this finds references standing before the
          // group. In (?:\1(a))+ the second iteration sees a cleared group in ECMAScript but the
          // previous "a" in PCRE2.
          if (c.index == ref->index && ref->pos < groupNode(c.index)->pos) {
            unsupported(
                "a back-reference inside a repeated group to a group that the same iteration "
                "sets later");
          }
        }
      }
    }
  }

  // The checks are side effects of this walk, so every child must be visited even where its
  // summary is not used.
  Paths paths(const Node* n) {
    Paths p;
    switch (n->kind) {
      case Kind::Empty:
      case Kind::Assert:
        p.canEmpty = true;
        return p;
      case Kind::Look:
        if (n->behind) checkLookbehind(n);
        // A look-around consumes nothing whatever its body does; the body is walked only for its
        // checks.
        paths(n->kids[0]);
        p.canEmpty = true;
        return p;
      case Kind::Char:
      case Kind::Class:
        p.canNonEmpty = true;
        return p;
      case Kind::Backref:
        if (ignoreCase_ && mayCaptureFoldable(groupNode(n->index))) {
          unsupported(
              "a back-reference with the i flag to a group that may capture a non-ASCII letter");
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
        // The summary stops changing after two copies of the body, so three stand for any higher
        // count.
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

}  // namespace

Status checkPattern(const PatternTree& tree, bool ignoreCase) {
  try {
    Checker(tree, ignoreCase).check();
  } catch (const UnsupportedError& e) {
    return Status::failure(
        ErrorKind::Unsupported,
        std::u16string(e.reason, e.reason + std::char_traits<char>::length(e.reason)));
  }
  return succeeded();
}

}  // namespace qq::ecma_regex_detail
