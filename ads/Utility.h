#pragma once
// The list shuffle of the interstitial manager.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace ads {

struct Utility {
    // For i from the last index down to 1, swaps element i with element j = floor(random * i),
    // so j is never i: with two or more elements every one leaves its place.
    template <class T>
    static void shuffleKnuth(std::vector<T>& list, const std::function<double()>& random) {
        for (std::size_t i = list.size(); i-- > 1;) {
            auto j = static_cast<std::size_t>(random() * static_cast<double>(i));
            if (j >= i) j = i - 1;
            std::swap(list[i], list[j]);
        }
    }
};

}  // namespace ads
