#pragma once
// The desktop's stand-ins for the device's native extensions that the host services use:
// device id ("com.vyk.juto"), wrapper tools ("com.brisklet.wrappertools"), referral
// ("com.vyk.extensions.referral"), the two analytics services and the four game services
// (DesktopGameServices.h). The app registers them once
// at start on the desktop; tests register fakes instead.
//
// What they keep lives in the user's data folder (runtime::storageRoot()): "device-id", the
// stable random id of this machine, and, when an installer left one, "install-referrer", the
// raw referrer text of the install.
namespace services::desktop {

void installDesktopExtensions();

}  // namespace services::desktop
