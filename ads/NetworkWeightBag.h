#pragma once
// A bag of network names built from weight entries: each entry adds its name as many times as
// its weight (over 100 counts as 100, a fraction rounds up, nothing for 0, a negative weight
// or one that is no number). A draw at index i gives what the i-th copy would be, but the bag
// keeps one count per name (in the order names first appear) instead of the copies, so a reply
// of many entries cannot grow it without bound.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ads {

class NetworkWeightBag {
  public:
    NetworkWeightBag() = default;
    // entries: a JSON list of {network, weight}; throws std::invalid_argument when it is no
    // list. Only names that `counts` accepts are kept.
    NetworkWeightBag(const nlohmann::json& entries,
                     const std::function<bool(const std::string&)>& counts);

    double size() const { return size_; }
    bool empty() const { return size_ <= 0; }
    // The name at a copy's index, 0 <= index < size().
    const std::string& at(double index) const;
    // Each name once with its count: "heyzap:100,admob:50".
    std::string summary() const;
    const std::vector<std::pair<std::string, double>>& counts() const { return counts_; }

    // The copies one weight adds.
    static double copiesOf(const nlohmann::json& weight);

  private:
    std::vector<std::pair<std::string, double>> counts_;
    double size_ = 0;
};

}  // namespace ads
