#pragma once
// One direct store link: the package id (or short app id) it is asked for by, and the link.
#include <string>

namespace hostbase {

struct AppPurchasePageLinks {
    std::string packageName;
    std::string url;
};

}  // namespace hostbase
