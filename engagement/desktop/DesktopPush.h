#pragma once
// The push extension on the desktop, and the one tests script. It answers push as supported
// and switched on (both can be changed), and each start of the service registers the device:
// with the token given (on the desktop a random one per run), or, when told to fail, with an
// error id and message. Notifications arrive only when a test hands one in.
//
//   auto push = DesktopPush::install();
//   push->failRegistration("3", "no network");
//   push->receive({.title = "News", .data = {{"link", "https://x.example"}}}, false);
//   push->dismissAlert(notification);
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/extensions/ExtensionBackend.h"

namespace engagement::desktop {

class DesktopPush : public runtime::ExtensionBackend {
  public:
    struct Notification {
        std::string payload{};
        double badge = 0;
        std::string title{};
        std::map<std::string, std::string> data{};  // the custom data
    };

    explicit DesktopPush(std::string token = randomToken()) : token_(std::move(token)) {}
    // Registers this stand-in as the push extension; returns it for scripting.
    static std::shared_ptr<DesktopPush> install(std::string token = randomToken());
    static std::string randomToken();

    runtime::Value call(std::string_view function, const runtime::ValueList& args) override;

    void setSupported(bool supported) { supported_ = supported; }
    void setNotificationsAvailable(bool available) { available_ = available; }
    // The outcome of the next starts.
    void registerWithToken(std::string token);
    void failRegistration(std::string errorId, std::string message);

    // A notification: in the foreground it only arrives; otherwise the player opened it and
    // it brought the app back.
    void receive(const Notification& notification, bool foreground);
    void dismissAlert(const Notification& notification);

    // The arguments of each start of the service.
    const std::vector<runtime::ValueList>& starts() const { return starts_; }

  private:
    void emit(const char* type, const Notification& notification);

    std::string token_;
    std::optional<std::pair<std::string, std::string>> failure_;  // error id, message
    bool supported_ = true;
    bool available_ = true;
    std::vector<runtime::ValueList> starts_;
};

}  // namespace engagement::desktop
