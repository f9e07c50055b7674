/*
 * Converts between JSON text, nlohmann::json trees and Value in both directions. Reading measures
 * the nesting of the text first, lets the library parse it, then copies the tree into a Value.
 * Writing recurses through the Value with one ValueWalk passed along by reference, then dumps the
 * resulting tree as text. A ValueRefused thrown during that recursion is caught in valueToJson,
 * and library parse errors in parseJsonDocument, so both reach the caller as nullopt with an
 * optional reason.
 */
#include "runtime/core/Json.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "runtime/core/ValueWalk.h"

namespace runtime {

namespace {

bool leftOut(const Value& v) {
    return v.isUndefined() || v.isFunction();
}

nlohmann::json numberToJson(double n) {
    if (!std::isfinite(n)) return nullptr;
    // Whole numbers within the exact range of a double print as integers.
    constexpr double kExact = 9007199254740992.0;  // 2^53
    // The magnitude is tested before the cast because converting a double outside the int64 range
    // is undefined. 3.0 becomes the integer 3 and prints as "3", where a JSON float would print as
    // "3.0".
    if (n == std::trunc(n) && std::fabs(n) <= kExact && !(n == 0 && std::signbit(n)))
        return static_cast<std::int64_t>(n);
    // Only negative zero is still equal to 0 here; it is written as plain 0 rather than "-0.0".
    if (n == 0) return 0;
    return n;
}

// Deepest nesting accepted; deeper input would exhaust the stack.
constexpr int kMaxDepth = 512;
constexpr std::size_t kMaxValues = std::size_t(1) << 18;

// Counts open brackets without validating them, which is left to the parser. Brackets inside
// strings are skipped, so [{"a":"]"}] gives 2.
int nestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

nlohmann::json toJson(const Value& value, int depth, ValueWalk& walk);

}  // namespace

// Recurses once per nesting level, so stack use follows the depth of the tree; parseJson has that
// capped beforehand by parseJsonDocument.
Value jsonToValue(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded:
            return Value::null();
        case nlohmann::json::value_t::boolean:
            return Value(json.get<bool>());
        case nlohmann::json::value_t::number_integer:
            return Value(static_cast<double>(json.get<std::int64_t>()));
        // The library gives non-negative integers this type. Above 2^53 they round to the nearest
        // double, so 9007199254740993 becomes 9007199254740992.
        case nlohmann::json::value_t::number_unsigned:
            return Value(static_cast<double>(json.get<std::uint64_t>()));
        case nlohmann::json::value_t::number_float:
            return Value(json.get<double>());
        case nlohmann::json::value_t::string:
            return Value(json.get_ref<const std::string&>());
        case nlohmann::json::value_t::array: {
            ValueList list;
            list.reserve(json.size());
            for (const auto& item : json) list.push_back(jsonToValue(item));
            return Value(std::move(list));
        }
        case nlohmann::json::value_t::object: {
            ValueMap map;
            for (const auto& [key, item] : json.items()) map.emplace(key, jsonToValue(item));
            return Value(std::move(map));
        }
        case nlohmann::json::value_t::binary: {
            ValueList list;
            for (auto byte : json.get_binary()) list.emplace_back(static_cast<double>(byte));
            return Value(std::move(list));
        }
    }
    return Value::null();
}

std::optional<nlohmann::json> valueToJson(const Value& value, std::string* error) {
    try {
        ValueWalk walk(kMaxDepth, kMaxValues);
        return toJson(value, 0, walk);
    } catch (const ValueRefused& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

namespace {

nlohmann::json toJson(const Value& value, int depth, ValueWalk& walk) {
    // Held until this call returns, so it also spans the conversion of the items nested below this
    // value.
    const ValueWalk::Scope scope(walk, value, depth);
    switch (value.kind()) {
        case Value::Kind::Bool:
            return value.toBool();
        case Value::Kind::Number:
            return numberToJson(value.toNumber());
        case Value::Kind::String:
            return *value.asStringPtr();
        case Value::Kind::List: {
            auto array = nlohmann::json::array();
            // An item with no JSON form still takes its place, so later indexes do not shift: [1,
            // undefined, 3] becomes [1,null,3]. In a map the key is dropped instead.
            for (const auto& item : *value.asList())
                array.push_back(leftOut(item) ? nlohmann::json(nullptr)
                                              : toJson(item, depth + 1, walk));
            return array;
        }
        case Value::Kind::Map: {
            auto object = nlohmann::json::object();
            for (const auto& [key, item] : *value.asMap())
                if (!leftOut(item)) object[key] = toJson(item, depth + 1, walk);
            return object;
        }
        // Takes null and object handles, and also undefined or a function when it is the outermost
        // value, since the list and map cases filter those out before recursing.
        default:
            return nullptr;
    }
}

}  // namespace

std::optional<nlohmann::json> parseJsonDocument(std::string_view text, std::string* error) {
    // Runs before the parse, so refused text builds no tree. 512 nested brackets pass and 513 are
    // refused.
    if (nestingDepth(text) > kMaxDepth) {
        if (error) *error = "JSON nested too deeply";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<Value> parseJson(std::string_view text, std::string* error) {
    auto doc = parseJsonDocument(text, error);
    if (!doc) return std::nullopt;
    return jsonToValue(*doc);
}

std::optional<std::string> toJsonText(const Value& value, int indent, std::string* error) {
    auto json = valueToJson(value, error);
    if (!json) return std::nullopt;
    // Invalid UTF-8 in a text is replaced rather than thrown on.
    return json->dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace runtime
