#pragma once
// The application as the platform sees it: its descriptor, the lifecycle notices
// ("activate", "deactivate", "exiting", "invoke"), device keys ("keyDown"/"keyUp", the
// back key cancelable with preventDefault), exit and the idle mode.
//
// The platform layer (the window, or a test) reports what happens with the notify* calls;
// app code listens and acts.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/app/ApplicationDescriptor.h"
#include "runtime/events/EventDispatcher.h"

namespace runtime {

namespace SystemIdleMode {
inline constexpr const char* NORMAL = "normal";
inline constexpr const char* KEEP_AWAKE = "keepAwake";
}  // namespace SystemIdleMode

class NativeApplication : public EventDispatcher {
  public:
    static std::shared_ptr<NativeApplication> instance();
    NativeApplication();

    void setDescriptor(ApplicationDescriptor descriptor) { descriptor_ = std::move(descriptor); }
    const std::optional<ApplicationDescriptor>& descriptor() const { return descriptor_; }
    std::string applicationId() const { return descriptor_ ? descriptor_->id : std::string(); }

    // Lifecycle notices from the platform.
    void notifyActivate();
    void notifyDeactivate();
    bool active() const { return active_; }
    // An invoke with its arguments; held until the first "invoke" listener when none listens.
    void notifyInvoke(std::vector<std::string> arguments, std::string reason = "standard");

    // A device key from the platform: dispatches a cancelable keyDown. For the back key, when
    // no listener prevents the default, the default back action runs. True: prevented.
    bool notifyKeyDown(std::uint32_t keyCode);
    bool notifyBackKey();
    // The system's back action; by default it exits the app, as on the device.
    void setDefaultBackAction(std::function<void()> action);

    // Exits: dispatches "exiting", then the exit handler runs (by default it only records
    // the request; the app's main loop ends on exitRequested()).
    void exit(int code = 0);
    bool exitRequested() const { return exitCode_.has_value(); }
    int exitCode() const { return exitCode_.value_or(0); }
    void setExitHandler(std::function<void(int)> handler);

    // "normal" or "keepAwake"; anything else is logged and ignored.
    void setSystemIdleMode(std::string_view mode);
    const std::string& systemIdleMode() const { return idleMode_; }

    void reset();  // tests: back to the state at start

  protected:
    void listenersChanged(const std::string& type) override;

  private:
    void deliverPendingInvokes();
    std::optional<ApplicationDescriptor> descriptor_;
    bool active_ = true;
    std::vector<std::pair<std::vector<std::string>, std::string>> pendingInvokes_;
    std::function<void()> backAction_;
    std::function<void(int)> exitHandler_;
    std::optional<int> exitCode_;
    std::string idleMode_ = SystemIdleMode::NORMAL;
};

}  // namespace runtime
