/*
 * Builds a trie from the mapping's placeholders once, in the constructor, and only reads it
 * afterwards. Nodes and edges lie in two flat arrays: a node names its run of edges, and a step
 * down is a binary search in that run. Node 0 is the root and no edge leads to it, so a target of
 * 0 can mean that there is no child. A lookup tests the first-unit bitset, then steps from the
 * root and remembers the deepest node that ends a placeholder.
 */
#include "engine/placeholder_trie.h"

#include <algorithm>

namespace qq {

PlaceholderTrie::PlaceholderTrie(const std::vector<MappingEntry>& mappings) {
  // Sorted placeholders share their prefixes in runs; the trie is laid out breadth first so
  // each node's edges sit together, in unit order. The stable sort keeps, among equal
  // placeholders, the earliest entry first.
  std::vector<std::uint32_t> order;
  std::size_t units = 0;
  for (std::size_t e = 0; e < mappings.size(); ++e) {
    // An empty placeholder has no first unit to record and would only mark the root, whose entry
    // readFrom doesn't test.
    if (mappings[e].placeholder.empty()) continue;
    order.push_back(static_cast<std::uint32_t>(e));
    firstUnits_.set(mappings[e].placeholder[0]);
    units += mappings[e].placeholder.size();
  }
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return mappings[a].placeholder < mappings[b].placeholder;
  });
  auto unitAt = [&](std::size_t i, std::size_t depth) {
    return mappings[order[i]].placeholder[depth];
  };

  struct Pending {
    std::uint32_t node;
    std::size_t first, last, depth;
  };
  std::vector<Pending> queue{{0, 0, order.size(), 0}};
  // One node per unit plus the root is the upper bound. Shared prefixes need fewer: [A_1] and
  // [A_2] have 10 units but take 8 nodes.
  queue.reserve(units + 1);
  nodes_.reserve(units + 1);
  edges_.reserve(units);
  nodes_.emplace_back();
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const Pending p = queue[q];
    std::size_t i = p.first;
    // Placeholders ending here sort before the longer ones sharing this prefix.
    if (i < p.last && mappings[order[i]].placeholder.size() == p.depth)
      nodes_[p.node].entry = order[i];
    while (i < p.last && mappings[order[i]].placeholder.size() == p.depth) ++i;
    nodes_[p.node].firstEdge = static_cast<std::uint32_t>(edges_.size());
    while (i < p.last) {
      const char16_t unit = unitAt(i, p.depth);
      std::size_t j = i + 1;
      while (j < p.last && unitAt(j, p.depth) == unit) ++j;
      const auto child = static_cast<std::uint32_t>(nodes_.size());
      nodes_.emplace_back();
      edges_.push_back({unit, child});
      queue.push_back({child, i, j, p.depth + 1});
      i = j;
    }
    nodes_[p.node].edgeCount = static_cast<std::uint32_t>(edges_.size()) - nodes_[p.node].firstEdge;
  }
}

std::uint32_t PlaceholderTrie::child(std::uint32_t node, char16_t unit) const {
  const Node& n = nodes_[node];
  const auto first = edges_.begin() + n.firstEdge;
  const auto last = first + n.edgeCount;
  const auto it =
      std::lower_bound(first, last, unit, [](const Edge& e, char16_t u) { return e.unit < u; });
  return it != last && it->unit == unit ? it->target : 0;
}

bool PlaceholderTrie::readFrom(std::u16string_view text, std::size_t at, Hit& hit) const {
  bool found = false;
  std::uint32_t node = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    node = child(node, text[i]);
    if (node == 0) break;
    if (nodes_[node].entry != kNoEntry) {
      // A longer match overwrites a shorter one, and a failed step later leaves it standing.
      // Without a match, hit is untouched.
      hit = {nodes_[node].entry, i + 1 - at};
      found = true;
    }
  }
  return found;
}

}  // namespace qq
