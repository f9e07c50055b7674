#pragma once
// JSON text and nlohmann::json to and from Value. Numbers stay numbers and texts stay texts:
// "1" reads back as the text "1", 1 as the number 1.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace runtime {

// JSON to Value: objects become maps, arrays lists, null null, numbers Number.
Value jsonToValue(const nlohmann::json& json);

// Value to JSON as a script's stringify writes it: undefined and functions are left out of
// maps and become null in lists, NaN and infinities become null, whole numbers print without
// a fraction. Object handles have no JSON form and become null. As stringify refuses a value
// that holds itself, so does this: a list or map met again inside itself, nesting deeper than
// 512, or more than 2^18 values in all (a list held in many places is written out in each)
// give nullopt and, when `error` is given, the reason.
[[nodiscard]] std::optional<nlohmann::json> valueToJson(const Value& value,
                                                        std::string* error = nullptr);

// Parses JSON text; malformed text, or nesting deeper than 512, gives nullopt and, when
// `error` is given, the reason.
std::optional<Value> parseJson(std::string_view text, std::string* error = nullptr);
std::optional<nlohmann::json> parseJsonDocument(std::string_view text,
                                                std::string* error = nullptr);

// Writes JSON text (refused as valueToJson is); indent < 0 gives the compact form.
[[nodiscard]] std::optional<std::string> toJsonText(const Value& value, int indent = -1,
                                                    std::string* error = nullptr);

}  // namespace runtime
