#pragma once
// The device's screen orientation. Where the device cannot turn (the desktop, unless a test
// says otherwise) the orientation stays "default" and setOrientation is ignored.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/events/EventDispatcher.h"

namespace runtime {

namespace StageOrientation {
inline constexpr const char* DEFAULT = "default";
inline constexpr const char* ROTATED_LEFT = "rotatedLeft";
inline constexpr const char* ROTATED_RIGHT = "rotatedRight";
inline constexpr const char* UPSIDE_DOWN = "upsideDown";
inline constexpr const char* UNKNOWN = "unknown";
bool isValid(std::string_view orientation);
}  // namespace StageOrientation

// Dispatches "orientationChange" (an OrientationEvent) after each change.
class ScreenOrientation : public EventDispatcher {
  public:
    static std::shared_ptr<ScreenOrientation> instance();

    bool supportsOrientationChange() const { return supported_; }
    void setSupportsOrientationChange(bool supported) { supported_ = supported; }

    const std::string& orientation() const { return orientation_; }
    // The app turns the screen; false (logged) when unsupported or not an orientation.
    [[nodiscard]] bool setOrientation(std::string_view orientation);
    // The platform reports that the device turned.
    void notifyDeviceOrientation(std::string_view orientation);

    void reset();  // tests

  private:
    bool change(std::string_view orientation);
    bool supported_ = false;
    std::string orientation_ = StageOrientation::DEFAULT;
};

}  // namespace runtime
