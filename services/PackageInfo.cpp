/*
 * Splits a row at its tabs into owned strings, so the result does not depend on the row's buffer.
 */
#include "services/PackageInfo.h"

namespace services {

PackageInfo PackageInfo::parseFromTabbedRow(std::string_view row) {
    const auto tab = row.find('\t');
    if (tab == std::string_view::npos) return {std::string(row), std::nullopt};
    const auto rest = row.substr(tab + 1);
    // Without a second tab, find gives npos and substr keeps the whole rest; a row ending at its
    // first tab gets an empty label.
    return {std::string(row.substr(0, tab)), std::string(rest.substr(0, rest.find('\t')))};
}

}  // namespace services
