/*
 * Looks a platform's name up by its id.
 */
#include "hostbase/context/PlatformType.h"

#include <array>

namespace hostbase {

std::string PlatformType::platformToString(int id) {
    // The position is the id, so the order must follow the constants in the header: id 8 gives
    // "snappcloud", and 17 is already out of range.
    static constexpr std::array<const char*, 17> kNames = {
        "nook",       "amazon",  "desktop",    "samsung", "appworld", "nabi",
        "googleplay", "ark",     "snappcloud", "ios",     "meep",     "mobiroo",
        "tstore",     "synapsy", "appebee",    "mobile8", "opera"};
    if (id < 0 || id >= static_cast<int>(kNames.size())) return "unknown";
    return kNames[static_cast<std::size_t>(id)];
}

}  // namespace hostbase
