#pragma once
// The two analytics services on the desktop: hits and events go to the app's log at debug
// level, under "analytics", by name only; the tracking id and the key are never written.
#include "runtime/extensions/ExtensionBackend.h"

namespace services::desktop {

// "isSupported" (true) and "trackView" (tracking id, screen name).
class DesktopGoogleAnalytics : public runtime::ExtensionBackend {
  public:
    runtime::Value call(std::string_view function, const runtime::ValueList& args) override;
};

// "startSession" (a key that is not empty), "logEvent" (name, parameters optional) and
// "endSession".
class DesktopFlurry : public runtime::ExtensionBackend {
  public:
    runtime::Value call(std::string_view function, const runtime::ValueList& args) override;

  private:
    bool session_ = false;
};

}  // namespace services::desktop
