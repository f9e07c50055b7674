#pragma once
// The device-id extension on the desktop: the machine's stable device id, the package name
// from the application descriptor, and "log" to the app's log.
#include <memory>

#include "runtime/extensions/ExtensionBackend.h"
#include "services/desktop/DesktopDeviceId.h"

namespace services::desktop {

class DesktopJuto : public runtime::ExtensionBackend {
  public:
    explicit DesktopJuto(std::shared_ptr<DesktopDeviceId> deviceId)
        : deviceId_(std::move(deviceId)) {}
    runtime::Value call(std::string_view function, const runtime::ValueList& args) override;

  private:
    std::shared_ptr<DesktopDeviceId> deviceId_;
};

// The descriptor's id; the empty text when the app has no descriptor.
std::string descriptorPackageName();
// The values' texts joined by " ".
std::string joinedTexts(const runtime::ValueList& args);
[[noreturn]] void notOnTheDesktop(std::string_view function);

}  // namespace services::desktop
