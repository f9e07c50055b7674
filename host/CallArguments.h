#pragma once
// Reading the argument lists of bridge commands and direct calls: a missing or null argument
// takes its default.
#include <cstddef>
#include <functional>
#include <string>

#include "hostbase/settings/WholeNumber.h"
#include "runtime/core/Value.h"

namespace host::args {

inline bool present(const runtime::ValueList& a, std::size_t i) {
    return i < a.size() && !a[i].isNullish();
}

inline std::string text(const runtime::ValueList& a, std::size_t i = 0,
                        const std::string& fallback = "") {
    return present(a, i) ? a[i].toString() : fallback;
}

inline double number(const runtime::ValueList& a, std::size_t i) {
    return present(a, i) ? a[i].toNumber() : 0;
}

// A whole number; its fraction goes (towards zero), and it is held within 32 bits.
inline int whole(const runtime::ValueList& a, std::size_t i) {
    return hostbase::wholeNumber(number(a, i));
}

inline bool flag(const runtime::ValueList& a, std::size_t i) {
    return present(a, i) && a[i].toBool();
}

// A callback of the caller as the host's services take it; none when the argument is no
// function.
inline std::function<void(const std::string&)> callback(const runtime::ValueList& a,
                                                        std::size_t i) {
    if (i >= a.size() || !a[i].asFunction()) return nullptr;
    return [fn = a[i]](const std::string& reply) { (void)fn.call({runtime::Value(reply)}); };
}

// A callback that takes one value.
inline std::function<void(const runtime::Value&)> valueCallback(const runtime::ValueList& a,
                                                                std::size_t i) {
    if (i >= a.size() || !a[i].asFunction()) return nullptr;
    return [fn = a[i]](const runtime::Value& v) { (void)fn.call({v}); };
}

}  // namespace host::args
