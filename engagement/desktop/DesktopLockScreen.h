#pragma once
// The lock-screen launcher extension on the desktop, and the one tests script. There is no lock
// screen here: it starts (unless told to fail), logs what the launcher would show, and answers
// each opt-in with the status event "optInResult" and the answer set ("declined" unless told
// otherwise). Every call is recorded with its arguments.
//
//   auto launcher = DesktopLockScreen::install();
//   launcher->failStart("no launcher in this build");
//   launcher->calls();  // {"start", {"com.quillvane.pack"}}, {"showOptIn", {}}, ...
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/extensions/ExtensionBackend.h"

namespace engagement::desktop {

class DesktopLockScreen : public runtime::ExtensionBackend {
  public:
    struct Call {
        std::string function;
        runtime::ValueList args;
    };

    // Registers this stand-in as the lock-screen extension; returns it for scripting.
    static std::shared_ptr<DesktopLockScreen> install();

    runtime::Value call(std::string_view function, const runtime::ValueList& args) override;

    // The next starts throw with this message.
    void failStart(std::string message) { startFailure_ = std::move(message); }
    void answerOptIn(std::string answer) { optInAnswer_ = std::move(answer); }

    const std::vector<Call>& calls() const { return calls_; }
    // The functions called, in order, as "name(arg,...)".
    std::vector<std::string> callLines() const;

  private:
    std::optional<std::string> startFailure_;
    std::string optInAnswer_ = "declined";
    std::vector<Call> calls_;
};

}  // namespace engagement::desktop
