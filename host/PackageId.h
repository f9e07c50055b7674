#pragma once
// What may be pasted into a store link as another app's package id.
#include <algorithm>
#include <cctype>
#include <string>

namespace host {

// Letters, digits, ".", "_" and "-" only, and at least one of them.
inline bool isPackageId(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '.' || c == '_' || c == '-';
    });
}

}  // namespace host
