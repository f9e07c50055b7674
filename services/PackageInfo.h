#pragma once
// One installed app: its package id and label, from a row "id<TAB>label" of the installed
// package list.
#include <optional>
#include <string>
#include <string_view>

namespace services {

struct PackageInfo {
    std::string packageId;
    std::optional<std::string> label;  // none when the row has no tab

    // packageId: the text before the first tab; label: the text between the first and the
    // second tab.
    static PackageInfo parseFromTabbedRow(std::string_view row);
};

}  // namespace services
