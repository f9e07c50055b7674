#pragma once
// The desktop test console: a utility window with the host log, a status line and one button
// per console command. Without native windows the log text still takes every line. The log
// shows its newest line until the mouse wheel scrolls it back, and follows again once scrolled
// down to the end.
#include <memory>
#include <string>
#include <vector>

#include "hostbase/ui/ICommand.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextFormat.h"

namespace runtime {
class TextField;
class UtilityWindow;
}  // namespace runtime

namespace host {

using hostbase::ICommand;

class TestHarness {
  public:
    static const runtime::TextFormat INFO_FORMAT;
    static const runtime::TextFormat ERROR_FORMAT;
    // The log keeps this many characters, the newest.
    static constexpr std::size_t kLogLimit = 100000;

    void createConsole(const std::vector<std::shared_ptr<ICommand>>& commands);
    // Appends a line; a level other than 0 sets it in ERROR_FORMAT.
    void log(const std::string& msg, int level = 0);

    const std::shared_ptr<runtime::TextField>& logText() const { return logText_; }
    const std::shared_ptr<runtime::TextField>& statusText() const { return status_; }
    const std::shared_ptr<runtime::Sprite>& controls() const { return controls_; }
    const std::shared_ptr<runtime::UtilityWindow>& window() const { return window_; }

  private:
    std::shared_ptr<runtime::TextField> logText_;
    std::shared_ptr<runtime::TextField> status_;
    std::shared_ptr<runtime::Sprite> controls_;
    std::shared_ptr<runtime::UtilityWindow> window_;
    // Shared with the log's listener: the log may outlive the console on a window's stage.
    std::shared_ptr<bool> followNewest_ = std::make_shared<bool>(true);
};

}  // namespace host
