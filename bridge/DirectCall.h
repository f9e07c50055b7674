#pragma once
// Direct calls: a host operation called by name on the host object, and the readings of its
// result by the result type that a request declares.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace bridge {

// The host object is a map from operation names to functions taking the argument list.
// Gives null when the host object is absent, lacks the name or holds null under it; throws
// when the member is not a function, and lets the operation's own errors through.
runtime::Value callHostOperation(const runtime::Value& hostObject, std::string_view name,
                                 const runtime::ValueList& args);

// "Boolean": null or undefined read false, anything else its truth value.
bool readBoolean(const runtime::Value& result);
// "text, converted": null or undefined read null, anything else its text form.
std::optional<std::string> readConvertedText(const runtime::Value& result);
// "text only": a text unchanged, anything else null.
std::optional<std::string> readTextOnly(const runtime::Value& result);

struct ErrorDescription {
    std::string message;
    int id = 0;
};
// The message and numeric id of a caught error (id 0 when it carries none).
ErrorDescription describeError(const std::exception_ptr& error);

}  // namespace bridge
