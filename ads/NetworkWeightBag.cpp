/*
 * Reduces a decoded JSON list to one count per network name and finds names by walking those
 * counts. The constructor adds each accepted entry to counts_ and size_ together, so size_ stays
 * their sum; the other methods only read.
 */
#include "ads/NetworkWeightBag.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "runtime/core/Value.h"

namespace ads {

// The result is a whole number from 0 to 100: 2.3 gives 3, 250 gives 100, true gives 1, and null
// or a list gives 0.
double NetworkWeightBag::copiesOf(const nlohmann::json& weight) {
    double w = 0;
    if (weight.is_number()) {
        w = weight.get<double>();
    } else if (weight.is_string()) {
        w = runtime::Value::parseNumber(weight.get<std::string>());
    } else if (weight.is_boolean()) {
        w = weight.get<bool>() ? 1 : 0;
    }
    if (!(w > 0)) return 0;  // NaN, zero and below
    return std::ceil(std::min(w, 100.0));
}

NetworkWeightBag::NetworkWeightBag(const nlohmann::json& entries,
                                   const std::function<bool(const std::string&)>& counts) {
    if (!entries.is_array()) throw std::invalid_argument("the weights are no list");
    for (const auto& entry : entries) {
        if (!entry.is_object()) continue;
        const auto name = entry.find("network");
        if (name == entry.end() || !name->is_string()) continue;
        const std::string network = name->get<std::string>();
        if (!counts(network)) continue;
        const auto weight = entry.find("weight");
        const double copies = weight == entry.end() ? 0 : copiesOf(*weight);
        if (copies <= 0) continue;
        // The limit of 100 holds per entry, so two entries of 100 for one name make 200.
        auto same = std::find_if(counts_.begin(), counts_.end(),
                                 [&](const auto& c) { return c.first == network; });
        if (same == counts_.end()) {
            counts_.emplace_back(network, copies);
        } else {
            same->second += copies;
        }
        size_ += copies;
    }
}

// With a:2 and b:3, index 3 passes a, becomes 1 and lands in b. An index past the end gives the
// last name.
const std::string& NetworkWeightBag::at(double index) const {
    for (const auto& [name, count] : counts_) {
        if (index < count) return name;
        index -= count;
    }
    if (counts_.empty()) throw std::out_of_range("empty weight bag");
    return counts_.back().first;
}

std::string NetworkWeightBag::summary() const {
    std::string out;
    for (const auto& [name, count] : counts_) {
        if (!out.empty()) out += ",";
        out += name + ":" + runtime::Value::numberToString(count);
    }
    return out;
}

}  // namespace ads
