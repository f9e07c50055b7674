#pragma once
// Device components the host starts and the games reach through it; none of them exists on
// the desktop.
#include "hostbase/NativeExtension.h"

namespace host {

hostbase::NativeExtension& ratingPrompt();
hostbase::NativeExtension& localNotifications();
hostbase::NativeExtension& audioExtension();

}  // namespace host
