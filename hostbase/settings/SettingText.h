#pragma once
// Splitting setting values: every separator splits, empty pieces included ("a;;b" gives
// "a", "", "b"; "" gives one empty piece).
#include <string>
#include <string_view>
#include <vector>

namespace hostbase {

inline std::vector<std::string> splitText(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

}  // namespace hostbase
