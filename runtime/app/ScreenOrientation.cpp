/*
 * Holds the current orientation and sends one event per real change, whether the app asks for it,
 * which needs device support, or the device reports it.
 */
#include "runtime/app/ScreenOrientation.h"

#include <utility>
#include "runtime/app/AppEvents.h"

#include "runtime/core/Log.h"

namespace runtime {

bool StageOrientation::isValid(std::string_view o) {
    return o == DEFAULT || o == ROTATED_LEFT || o == ROTATED_RIGHT || o == UPSIDE_DOWN;
}

std::shared_ptr<ScreenOrientation> ScreenOrientation::instance() {
    static const auto orientation = std::make_shared<ScreenOrientation>();
    return orientation;
}

bool ScreenOrientation::setOrientation(std::string_view orientation) {
    if (!supported_) {
        logWarning("App", "this device does not change orientation");
        return false;
    }
    if (!StageOrientation::isValid(orientation)) {
        logWarning("App", "not an orientation: \"" + std::string(orientation) + "\"");
        return false;
    }
    change(orientation);
    // Also true when this orientation was already set and no event was sent.
    return true;
}

void ScreenOrientation::notifyDeviceOrientation(std::string_view orientation) {
    if (!StageOrientation::isValid(orientation)) return;
    change(orientation);
}

bool ScreenOrientation::change(std::string_view orientation) {
    if (orientation == orientation_) return false;
    // The new value is stored before the dispatch, so a listener that reads the orientation here
    // gets the same one as in afterOrientation.
    std::string before = std::exchange(orientation_, std::string(orientation));
    OrientationEvent event(std::move(before), orientation_);
    dispatchEvent(event);
    return true;
}

void ScreenOrientation::reset() {
    removeAllEventListeners();
    supported_ = false;
    // Set directly, not through change, so a reset sends no event.
    orientation_ = StageOrientation::DEFAULT;
}

}  // namespace runtime
