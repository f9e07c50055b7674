#pragma once
// The sharing extension on the desktop: there is no share sheet, so it writes to the app's log
// what would be shared and, for a picture, where its file lies.
#include "runtime/extensions/ExtensionBackend.h"

namespace engagement::desktop {

class DesktopSharing : public runtime::ExtensionBackend {
  public:
    runtime::Value call(std::string_view function, const runtime::ValueList& args) override;
};

}  // namespace engagement::desktop
