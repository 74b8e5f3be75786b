#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The syntax tree of an ECMAScript pattern, as the parser builds it, the checker judges it and
// the emitter writes it out for PCRE2.
namespace qq::ecma_regex_detail {

inline constexpr std::int64_t kInfinity = 0x7FFFFFFF;  // V8's RegExpTree::kInfinity
inline constexpr std::int64_t kMaxPcreRepeat = 65535;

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
  int index = 0;        // Group: capture number (0: non-capturing); Backref: target
  std::u32string name;  // Backref by name, resolved after parsing
  bool byName = false;
  bool behind = false;    // Look
  bool negative = false;  // Look
  std::int64_t min = 0;   // Quant; max == 0 means the atom was dropped (V8)
  std::int64_t max = 0;   // kInfinity: unbounded
  bool greedy = true;
  std::size_t pos = 0;  // Backref: source offset; Group: offset of its ')'
  std::vector<Node*> kids;
};

// A parsed pattern: the nodes it owns, its root and its capture groups.
struct PatternTree {
  std::vector<std::unique_ptr<Node>> nodes;
  const Node* root = nullptr;
  std::vector<const Node*> groups;  // capture number -> Group node; [0] is unused
  std::size_t captureCount = 0;
};

}  // namespace qq::ecma_regex_detail
