/*
 * Keeps the list of overlays and connects it to the action table. Registration parses an item into
 * an overlay and appends it; a game location is then passed down the list in that order. The
 * constructor binds the actions, so they exist from the first call that reaches instance(), and
 * the close actions work on the same list.
 */
#include "engagement/OverlayManager.h"

#include "engagement/AssetLibrary.h"
#include "engagement/OverlayVariables.h"
#include "hostbase/GameHost.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/DebugConsole.h"
#include "hostbase/settings/SettingText.h"
#include "runtime/core/Log.h"

namespace engagement {
namespace {

constexpr const char* kTag = "OverlayManager";

// Gives access to the holder without filling it, so resetForTests can see that no manager exists
// instead of making one.
std::unique_ptr<OverlayManager>& _instance() {
    static std::unique_ptr<OverlayManager> manager;
    return manager;
}

// An overlay's name is its pack's file name: a plain name, never a path.
bool plainName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." &&
           name != "..";
}

hostapi::IRewardAdManager* rewarded(const char* action) {
    auto* manager = hostbase::QVGameWrapperStatics::rewardAdManager.get();
    if (!manager) runtime::logError(kTag, std::string(action) + ": no rewarded-video manager");
    return manager;
}

}  // namespace

OverlayManager& OverlayManager::instance() {
    auto& manager = _instance();
    if (!manager) manager = std::make_unique<OverlayManager>();
    return *manager;
}

OverlayManager::OverlayManager() {
    using A = ActionManager;
    // Records the id of each registration under its name; resetForTests needs both to unregister.
    const auto bind = [this](const std::string& name, ActionHandler handler) {
        actions_.emplace_back(name, A::registerAction(name, std::move(handler)));
    };
    bind("setVar", [](const ActionArguments& args) {
        OverlayVariables::store(A::argument(args, 0), A::argument(args, 1));
    });
    bind("openApp", [](const ActionArguments& args) {
        const std::string& id = A::argument(args, 0);
        hostbase::textDebug("Opening app:" + id);
        // The game host picks the link and opens it through the store's link handler.
        if (auto* host = hostbase::gameHost())
            host->onOpenAppPurchasePage(id);
        else
            runtime::logError(kTag, "openApp: no game host to open the store page of " + id);
    });
    // One handler under two names: each name gets a registration and an id of its own.
    const ActionHandler close = [this](const ActionArguments& args) { closeOverlay(args); };
    bind("closeOverlay", close);
    bind("close", close);
    bind("rewardedVideoFail", [](const ActionArguments&) {
        if (auto* manager = rewarded("rewardedVideoFail")) manager->videoFail();
    });
    bind("rewardedVideoSuccess", [](const ActionArguments&) {
        if (auto* manager = rewarded("rewardedVideoSuccess")) manager->videoSuccess();
    });
}

OverlayManager::~OverlayManager() = default;

// Closes every overlay of that name, so two registrations of one name both close; an unknown name
// does nothing. closedByUser is set first so that it already holds while close runs.
void OverlayManager::closeOverlay(const ActionArguments& args) {
    const std::string& name = ActionManager::argument(args, 0);
    for (const auto& overlay : overlayList) {
        if (overlay->overlayName != name) continue;
        overlay->closedByUser = true;
        overlay->close();
    }
}

void OverlayManager::registerOverlay(const std::string& oName) {
    auto& self = instance();
    hostbase::textDebug("registering overlay:" + oName);
    // name[,yAlign,xAlign]; fields after the third are ignored.
    const auto fields = hostbase::splitText(oName, ',');
    const std::string& name = fields[0];
    // A bad name is only reported: the overlay is still created and listed.
    if (!plainName(name))
        runtime::logError(kTag, "the overlay name \"" + name +
                                    "\" names no asset pack: that overlay will never show");
    auto overlay = XMLOverlay::create(name);
    // The item gives the vertical alignment first, setAlign takes the horizontal one first.
    // "promo,top,left" calls setAlign("left", "top"), "promo,top" calls setAlign(USE_DEFAULT,
    // "top"), and "promo" leaves the alignment untouched.
    if (fields.size() > 1)
        overlay->setAlign(fields.size() > 2 ? fields[2] : XMLOverlay::USE_DEFAULT, fields[1]);
    self.overlayList.push_back(std::move(overlay));
}

void OverlayManager::checkOverlaysWithGameLocation(const std::string& gameLocation) {
    auto& self = instance();
    hostbase::textDebug("Check overlay with location of:" + gameLocation);
    for (const auto& overlay : self.overlayList) overlay->checkOverlay(gameLocation);
}

const std::vector<std::shared_ptr<XMLOverlay>>& OverlayManager::overlays() {
    return instance().overlayList;
}

void OverlayManager::resetForTests() {
    if (auto& manager = _instance()) {
        // Must come before the reset: the close handlers capture the manager's address.
        for (const auto& [name, id] : manager->actions_) ActionManager::unregister(name, id);
        manager.reset();
    }
    AssetLibrary::resetForTests();
}

}  // namespace engagement
