#include "runtime/module/ClassInfo.h"

#include <algorithm>

namespace runtime {
namespace {
// Host code calling in runs as the class's module; module code calling another module's
// class keeps its own owner, so what it leaves behind is revoked with it.
OwnerId callOwner(OwnerId classOwner) {
    const OwnerId caller = currentOwner();
    return caller == kHostOwner ? classOwner : caller;
}
}  // namespace

ClassInfo::ClassInfo(std::string fullName)
    : fullName_(std::move(fullName)), owner_(currentOwner()) {}

ClassInfo::~ClassInfo() {
    // The functions may belong to module code; destroy them as the module's owner.
    OwnerScope scope(owner_);
    fields_.clear();
    methods_.clear();
    state_.reset();
}

std::string_view ClassInfo::shortName() const {
    const auto dot = fullName_.rfind('.');
    return dot == std::string::npos ? std::string_view(fullName_)
                                    : std::string_view(fullName_).substr(dot + 1);
}

std::string_view ClassInfo::packageName() const {
    const auto dot = fullName_.rfind('.');
    return dot == std::string::npos ? std::string_view()
                                    : std::string_view(fullName_).substr(0, dot);
}

ClassInfo& ClassInfo::defineStatic(std::string name, Getter get, Setter set) {
    if (revoked_) return *this;
    methods_.erase(name);
    fields_[std::move(name)] = Field{std::move(get), std::move(set)};
    return *this;
}

ClassInfo& ClassInfo::defineStaticValue(std::string name, Value initial) {
    auto slot = std::make_shared<Value>(std::move(initial));
    return defineStatic(
        std::move(name), [slot] { return *slot; }, [slot](const Value& v) { *slot = v; });
}

ClassInfo& ClassInfo::defineStaticMethod(std::string name, ValueFunction fn) {
    if (revoked_) return *this;
    fields_.erase(name);
    methods_[std::move(name)] = std::move(fn);
    return *this;
}

bool ClassInfo::hasStatic(std::string_view name) const {
    return hasStaticField(name) || hasStaticMethod(name);
}

bool ClassInfo::hasStaticField(std::string_view name) const {
    return fields_.find(name) != fields_.end();
}

bool ClassInfo::hasStaticMethod(std::string_view name) const {
    return methods_.find(name) != methods_.end();
}

Value ClassInfo::getStatic(std::string_view name) const {
    if (const auto f = fields_.find(name); f != fields_.end()) {
        if (!f->second.get) return Value();
        OwnerScope scope(callOwner(owner_));
        return f->second.get();
    }
    if (const auto m = methods_.find(name); m != methods_.end()) {
        // Bound to the class's owner like a direct call.
        const OwnerId owner = owner_;
        ValueFunction fn = m->second;
        return Value(ValueFunction([owner, fn](const ValueList& args) {
            OwnerScope scope(callOwner(owner));
            return fn(args);
        }));
    }
    return Value();
}

bool ClassInfo::setStatic(std::string_view name, const Value& value) {
    const auto f = fields_.find(name);
    if (f == fields_.end() || !f->second.set) return false;
    // Copy first: the setter may redefine the field.
    const Setter set = f->second.set;
    OwnerScope scope(callOwner(owner_));
    set(value);
    return true;
}

Value ClassInfo::callStatic(std::string_view name, const ValueList& args) const {
    const auto m = methods_.find(name);
    if (m == methods_.end()) {
        throw ReflectionError(fullName_ + " has no static method " + std::string(name));
    }
    const ValueFunction fn = m->second;
    OwnerScope scope(callOwner(owner_));
    return fn(args);
}

std::vector<std::string> ClassInfo::staticNames() const {
    std::vector<std::string> names;
    for (const auto& [n, f] : fields_) names.push_back(n);
    for (const auto& [n, m] : methods_) names.push_back(n);
    std::sort(names.begin(), names.end());
    return names;
}

void ClassInfo::revoke() {
    if (revoked_) return;
    revoked_ = true;
    // Move out first so that destructors that reach back into the class see it empty.
    auto fields = std::move(fields_);
    auto methods = std::move(methods_);
    auto state = std::move(state_);
    fields_.clear();
    methods_.clear();
    OwnerScope scope(owner_);
    fields.clear();
    methods.clear();
    state.reset();
}

}  // namespace runtime
