#pragma once
// Device components the host starts and the games reach through it; none of them exists on
// the desktop.
#include "services/NativeExtension.h"

namespace host {

services::NativeExtension& ratingPrompt();
services::NativeExtension& localNotifications();
services::NativeExtension& audioExtension();

}  // namespace host
