#pragma once
// The referral extension on the desktop. Its device id is the hashed form (as the wrapper
// tools make it) of the machine's stable device id; the package name is the descriptor's id.
// The install referrer is the raw text an installer left in a file ("utm_source=x&..."):
// "getReferral" answers "raw_referrer" and that text, then each of its decoded pairs; the
// referral tag is its utm_source. Without the file the referrer is empty and the tag "".
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "runtime/extensions/ExtensionBackend.h"
#include "services/desktop/DesktopDeviceId.h"

namespace services::desktop {

class DesktopReferral : public runtime::ExtensionBackend {
  public:
    DesktopReferral(std::shared_ptr<DesktopDeviceId> deviceId, std::filesystem::path referrerFile)
        : deviceId_(std::move(deviceId)), referrerFile_(std::move(referrerFile)) {}
    runtime::Value call(std::string_view function, const runtime::ValueList& args) override;

  private:
    std::optional<std::string> rawReferrer() const;

    std::shared_ptr<DesktopDeviceId> deviceId_;
    std::filesystem::path referrerFile_;
};

}  // namespace services::desktop
