#include "host/DeviceComponents.h"

namespace host {

services::NativeExtension& ratingPrompt() {
    static services::NativeExtension ext{"com.quillvane.ratebox", "RateBox"};
    return ext;
}

services::NativeExtension& localNotifications() {
    static services::NativeExtension ext{"com.quillvane.localnotifications", "LocalNotifier"};
    return ext;
}

services::NativeExtension& audioExtension() {
    static services::NativeExtension ext{"com.quillvane.audio", "AudioExtension"};
    return ext;
}

}  // namespace host
