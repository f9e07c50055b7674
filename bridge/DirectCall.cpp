#include "bridge/DirectCall.h"

#include <stdexcept>

#include "runtime/core/Log.h"
#include "runtime/module/ModuleGuard.h"

namespace bridge {

namespace {
// The id of the scripting runtimes' "value is not a function" type error.
constexpr int kNotAFunctionId = 1006;
}  // namespace

runtime::Value callHostOperation(const runtime::Value& hostObject, std::string_view name,
                                 const runtime::ValueList& args) {
    if (!hostObject.isMap()) return runtime::Value::null();
    // The host's table is all a module may call; its arguments are not logged (keys travel there).
    if (!hostObject.has(name)) {
        runtime::logWarning("bridge", "no host operation named " + std::string(name));
        return runtime::Value::null();
    }
    const runtime::Value member = hostObject.get(name);
    if (member.isNullish()) return runtime::Value::null();
    const auto* fn = member.asFunction();
    if (!fn || !*fn) {
        throw runtime::ModuleError(std::string(name) + " is not a function.", kNotAFunctionId);
    }
    return (*fn)(args);
}

bool readBoolean(const runtime::Value& result) {
    return !result.isNullish() && result.toBool();
}

std::optional<std::string> readConvertedText(const runtime::Value& result) {
    if (result.isNullish()) return std::nullopt;
    return result.toString();
}

std::optional<std::string> readTextOnly(const runtime::Value& result) {
    if (const auto* text = result.asStringPtr()) return *text;
    return std::nullopt;
}

ErrorDescription describeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const runtime::ModuleError& e) {
        return {e.what(), e.id()};
    } catch (const std::exception& e) {
        return {e.what(), 0};
    } catch (...) {
        return {"unknown error", 0};
    }
}

}  // namespace bridge
