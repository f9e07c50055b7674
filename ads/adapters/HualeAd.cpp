/*
 * Shows the network's interstitials and more-games screen, and answers the back key with its quit
 * prompt. The constructor publishes the adapter in active_ so that the static showMoreGame() can
 * reach its SDK. The destructor undoes both the publication and the key listener.
 */
#include "ads/adapters/HualeAd.h"

#include <exception>

#include "hostbase/settings/DebugConsole.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/core/Log.h"
#include "runtime/events/KeyboardEvent.h"

namespace ads {

HualeAd* HualeAd::active_ = nullptr;

HualeAd::HualeAd() : AdNetworkAdapter("huale", "hua", Registers::Interstitial) {
    hostbase::textDebug("Huale Ad System Created");
    active_ = this;
    keyListener_ = runtime::NativeApplication::instance()->addEventListener(
        runtime::KeyboardEvent::KEY_DOWN, [this](runtime::Event& e) {
            const auto* key = dynamic_cast<runtime::KeyboardEvent*>(&e);
            if (!key || key->keyCode != kBackKeyCode) return;
            // Both calls are needed: the first cancels the default back action, the second keeps
            // the key from listeners that come later.
            e.preventDefault();
            e.stopImmediatePropagation();
            ++quitPrompts_;
            sdk_.tryCall("showQuitPrompt");
        });
}

HualeAd::~HualeAd() {
    // If a second adapter has since taken over active_, destroying the first must leave it in
    // place.
    if (active_ == this) active_ = nullptr;
    if (keyListener_ != 0)
        (void)runtime::NativeApplication::instance()->removeEventListener(keyListener_);
}

void HualeAd::showAd(const std::string& location) {
    hostbase::textDebug("Showing HualeAd.");
    AdNetworkBase::showAd(location);
    (void)sdk_.tryCall("showAd", {runtime::Value(2), runtime::Value(102)});
}

bool HualeAd::showMoreGame() {
    if (!active_) return false;
    try {
        return active_->sdk_.call("showMoreGame").has_value();
    } catch (const std::exception& e) {
        runtime::logWarning("HualeAd", std::string("the more-games screen failed: ") + e.what());
        return false;
    }
}

}  // namespace ads
