#pragma once
// A message of the flow or a tip, shown the game's way: on a message box, or on a message
// screen with its title and text or with the text alone.
#include <memory>
#include <string_view>

namespace engine {

class BaseScene;

struct Message {
    std::string_view title{};
    std::string_view text{};
};

// The message's screen, not yet shown. A tutorial tip holds a running countdown while it
// shows (a message box always does).
std::shared_ptr<BaseScene> makeMessage(const Message& message, bool tutorial = false);
std::shared_ptr<BaseScene> makeMessage(std::string_view title, std::string_view text,
                                       bool tutorial = false);

}  // namespace engine
