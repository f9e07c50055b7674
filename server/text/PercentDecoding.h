#pragma once
// Percent-decoding of query texts and form bodies.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// Ordered name/value pairs, as they came.
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Undoes percent-encoding on bytes; "+" becomes a space when plusIsSpace. A malformed escape
// stays as it is.
std::string percentDecode(std::string_view text, bool plusIsSpace);

// Splits "k=v&k2=v2" into decoded pairs, in order; a part without "=" has an empty value.
Pairs decodePairs(std::string_view text, bool plusIsSpace);

// The value of the first pair of that name.
std::optional<std::string> firstValue(const Pairs& pairs, std::string_view name);

}  // namespace server
