/*
 * Each accessor builds its extension from an id and a name on the first call and hands out that
 * same object until the program ends.
 */
#include "host/DeviceComponents.h"

namespace host {

hostbase::NativeExtension& ratingPrompt() {
    static hostbase::NativeExtension ext{"com.quillvane.ratebox", "RateBox"};
    return ext;
}

hostbase::NativeExtension& localNotifications() {
    static hostbase::NativeExtension ext{"com.quillvane.localnotifications", "LocalNotifier"};
    return ext;
}

hostbase::NativeExtension& audioExtension() {
    static hostbase::NativeExtension ext{"com.quillvane.audio", "AudioExtension"};
    return ext;
}

}  // namespace host
