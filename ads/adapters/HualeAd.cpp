#include "ads/adapters/HualeAd.h"

#include "runtime/app/NativeApplication.h"
#include "runtime/events/KeyboardEvent.h"

namespace ads {

HualeAd::HualeAd() : AdNetworkAdapter("huale", "hua", Registers::Interstitial) {
    keyListener_ = runtime::NativeApplication::instance()->addEventListener(
        runtime::KeyboardEvent::KEY_DOWN, [this](runtime::Event& e) {
            const auto* key = dynamic_cast<runtime::KeyboardEvent*>(&e);
            if (!key || key->keyCode != kBackKeyCode) return;
            e.preventDefault();
            e.stopImmediatePropagation();
            ++quitPrompts_;
            sdk_.tryCall("showQuitPrompt");
        });
}

HualeAd::~HualeAd() {
    if (keyListener_ != 0)
        (void)runtime::NativeApplication::instance()->removeEventListener(keyListener_);
}

}  // namespace ads
