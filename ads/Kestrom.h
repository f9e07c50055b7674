#pragma once
// The publisher's ad connector. Nothing happens without its extension.
#include <memory>
#include <string>
#include <string_view>

#include "hostbase/NativeExtension.h"

namespace ads {

class Kestrom {
  public:
    static constexpr const char* kExtensionId = "com.vyk.kestrom";

    static Kestrom& getInstance();

    bool available() { return extension_.available(); }
    void enableLocalNotificationWithDelay(std::string_view title, std::string_view message,
                                          int delaySeconds);
    void reportGameEvent(std::string_view eventName);
    // Calls a connector function; false when the connector is absent or the call fails.
    bool call(std::string_view function, const runtime::ValueList& args = {});

  private:
    Kestrom() = default;
    hostbase::NativeExtension extension_{kExtensionId, ""};
};

}  // namespace ads
