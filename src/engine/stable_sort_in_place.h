#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace qq {

// Stable-sorts a list of large elements by sorting their indices and then moving each element
// once into place along the cycles of the permutation: no second buffer of elements is ever
// allocated, as std::stable_sort would.
template <class T, class Less>
void stableSortInPlace(std::vector<T>& items, Less less) {
  std::vector<std::size_t> order(items.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t x, std::size_t y) { return less(items[x], items[y]); });
  // Put element order[k] at position k by following each cycle with swaps.
  std::vector<bool> placed(items.size(), false);
  for (std::size_t start = 0; start < items.size(); ++start) {
    if (placed[start]) continue;
    std::size_t k = start;
    while (order[k] != start) {
      std::swap(items[k], items[order[k]]);
      placed[k] = true;
      k = order[k];
    }
    placed[k] = true;
  }
}

}  // namespace qq
