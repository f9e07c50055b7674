#pragma once
// The desktop's stand-ins for the device extensions that the engagement features use: push
// ("com.quillvane.push": supported, registers with a random token per run, no notification
// ever arrives), sharing ("com.quillvane.share": logs what would be shared) and the lock-screen
// launcher ("com.quillvane.lockscreen": starts, logs its opt-in and settings). The app
// registers them once at start beside the host services' stand-ins; tests register their own.
namespace engagement::desktop {

void installDesktopExtensions();

}  // namespace engagement::desktop
