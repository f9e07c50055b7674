#pragma once
// One ad network as the managers hold it.
#include <string>

namespace hostapi {

class IAdProvider {
  public:
    virtual ~IAdProvider() = default;
    virtual std::string getName() const = 0;
};

}  // namespace hostapi
