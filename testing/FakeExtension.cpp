/*
 * Lets a test stand in for an extension: install() registers one object, the test scripts it, and
 * call() records and answers. Scripts and failures sit in two maps keyed by function name, and
 * setting one removes the other, so the latest instruction holds.
 */
#include "testing/FakeExtension.h"

#include <algorithm>

#include "runtime/extensions/ExtensionRegistry.h"

namespace runtime {

std::shared_ptr<FakeExtension> FakeExtension::install(std::string extensionId,
                                                      std::vector<std::string> contextTypes) {
    auto fake = std::make_shared<FakeExtension>();
    // The factory holds a shared pointer, so the fake lives as long as its registration. All
    // contexts it serves share this one object and its recorded calls.
    ExtensionRegistry::add(
        std::move(extensionId),
        [self = fake, types = std::move(contextTypes)](
            std::string_view type) -> std::shared_ptr<ExtensionBackend> {
            if (!types.empty() && std::find(types.begin(), types.end(), type) == types.end()) {
                return nullptr;
            }
            self->createdTypes_.emplace_back(type);
            return self;
        });
    return fake;
}

Value FakeExtension::call(std::string_view function, const ValueList& args) {
    // Recorded first, so calls that throw count in callCount() too.
    calls_.push_back(Call{std::string(function), args});
    if (const auto f = failures_.find(function); f != failures_.end()) {
        throw ExtensionError(f->second);
    }
    if (const auto s = script_.find(function); s != script_.end()) return s->second(args);
    if (strict_) throw ExtensionError("no function " + std::string(function));
    return Value();
}

void FakeExtension::reply(std::string function, Value result) {
    replyWith(std::move(function), [result](const ValueList&) { return result; });
}

void FakeExtension::replyWith(std::string function, ValueFunction fn) {
    // The erase must precede the move on the next line, which may empty the name.
    failures_.erase(function);
    script_[std::move(function)] = std::move(fn);
}

void FakeExtension::fail(std::string function, std::string message) {
    script_.erase(function);
    failures_[std::move(function)] = std::move(message);
}

int FakeExtension::callCount(std::string_view function) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const Call& c) { return c.function == function; }));
}

}  // namespace runtime
