#pragma once

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

/// std::stable_sort, but a short range is sorted in place by insertion (also stable), without the buffer
/// std::stable_sort allocates: for the few hits of a pointer or a query sorted every frame.
template <class It, class Less>
void StableSort(It first, It last, Less less) {
    if (std::distance(first, last) > 64) {
        std::stable_sort(first, last, less);
        return;
    }
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i)
        for (It j = i; j != first && less(*j, *std::prev(j)); --j) std::iter_swap(j, std::prev(j));
}

}  // namespace engine
