#pragma once
// The overlay engine's registration and game locations. The manager is created by the first
// static call.
#include <memory>
#include <string>
#include <vector>

#include "engagement/XMLOverlay.h"

namespace engagement {

class OverlayManager {
  public:
    static void registerOverlay(const std::string& item);
    static void checkOverlaysWithGameLocation(const std::string& location);
    static void onActivate() {}

    static const std::vector<std::shared_ptr<XMLOverlay>>& overlays();
    static void resetForTests();
};

}  // namespace engagement
