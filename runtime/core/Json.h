#pragma once
// JSON text and nlohmann::json to and from Value. Numbers stay numbers and texts stay texts:
// "1" reads back as the text "1", 1 as the number 1.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace runtime {

// JSON to Value: objects become maps, arrays lists, null null, numbers Number.
Value jsonToValue(const nlohmann::json& json);

// Value to JSON as a script's stringify writes it: undefined and functions are left out of
// maps and become null in lists, NaN and infinities become null, whole numbers print without
// a fraction. Object handles have no JSON form and become null.
nlohmann::json valueToJson(const Value& value);

// Parses JSON text; malformed text gives nullopt and, when `error` is given, the reason.
std::optional<Value> parseJson(std::string_view text, std::string* error = nullptr);

// Writes JSON text; indent < 0 gives the compact form.
std::string toJsonText(const Value& value, int indent = -1);

}  // namespace runtime
