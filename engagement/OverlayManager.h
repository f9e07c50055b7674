#pragma once
// The one registry of the host's overlays: the start-up registers those that launch setting
// `ovr` names, every game location is passed to each of them, and the overlay actions that
// the host offers to overlay definitions are bound here ("setVar", "openApp", "closeOverlay"
// and "close", "rewardedVideoFail", "rewardedVideoSuccess"). The manager is made by the first
// use of any static operation.
//
// The names `_instance`, `overlayList` and the three static operations are the overlay
// protocol's own.
#include <memory>
#include <string>
#include <vector>

#include "engagement/ActionManager.h"
#include "engagement/XMLOverlay.h"

namespace engagement {

class OverlayManager {
  public:
    // One registration item: a name, or a name, a vertical and a horizontal alignment
    // separated by ",".
    static void registerOverlay(const std::string& oName);
    static void checkOverlaysWithGameLocation(const std::string& gameLocation);
    static void onActivate() {}

    static const std::vector<std::shared_ptr<XMLOverlay>>& overlays();
    // Tests: no manager (its actions unregistered), no overlays, an empty asset library.
    static void resetForTests();

    OverlayManager();
    ~OverlayManager();
    OverlayManager(const OverlayManager&) = delete;
    OverlayManager& operator=(const OverlayManager&) = delete;

  private:
    static OverlayManager& instance();
    void closeOverlay(const ActionArguments& args);

    std::vector<std::shared_ptr<XMLOverlay>> overlayList;
    std::vector<std::pair<std::string, ActionHandlerId>> actions_;
};

}  // namespace engagement
