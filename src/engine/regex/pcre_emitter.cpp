/*
 * Writes a pattern tree out as PCRE2 source by walking it recursively and appending to one string.
 * The walk starts at the root; each node kind adds its own text and descends into its kids, and a
 * quantifier's suffix follows its atom. Literals and class members share one escaping routine.
 * Nothing is validated on the way, so back-reference numbers and repeat counts must already be
 * settled in the tree.
 */
#include "engine/regex/pcre_emitter.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/regex/unicode_tables.h"

namespace qq::ecma_regex_detail {

namespace {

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
          case AssertKind::Start:
            out += u"^";
            break;
          case AssertKind::End:
            out += u"$";
            break;
          case AssertKind::Boundary:
            out += u"\\b";
            break;
          case AssertKind::NonBoundary:
            out += u"\\B";
            break;
        }
        return;
      case Kind::Backref:
        // The braces end the number, so a reference to group 1 followed by a literal 0 is not read
        // as group 10.
        out += u"\\g{";
        appendNumber(n->index);
        out += u"}";
        return;
      case Kind::Group:
        // PCRE2 numbers groups by their opening parentheses from left to right, so a non-capturing
        // group written as a plain one would shift every later number.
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
        // No parentheses are added here, so an alternation inside a sequence needs a Group or Look
        // node around it to limit its reach.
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
    // Eight slots match the cap in caseEquivalents, which writes no more than that.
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
        // Two adjacent units need no dash: a to b is written "ab", a to c "a-c".
        if (r.hi != r.lo + 1) out += u"-";
        emitUnit(r.hi);
      }
    }
    out += u"]";
  }

  // Searches the whole subtree, since a capture may sit below a non-capturing group or a
  // lookaround.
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
      // Equal bounds collapse: 2 and 2 give {2}, 2 and 5 give {2,5}, and 2 without an upper bound
      // gives {2,}.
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

std::u16string emitPcre(const PatternTree& tree, bool ignoreCase) {
  Emitter emitter(ignoreCase);
  emitter.emit(tree.root);
  return std::move(emitter.out);
}

}  // namespace qq::ecma_regex_detail
