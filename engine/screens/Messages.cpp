/*
 * Chooses between the message box and the message screen by the game's flow rules.
 */
#include "engine/screens/Messages.h"

#include "engine/flow/FlowRules.h"
#include "engine/screens/MessageTextScreeen.h"
#include "engine/screens/MsgBox.h"

namespace engine {

std::shared_ptr<BaseScene> makeMessage(const Message& message, bool tutorial) {
    return makeMessage(message.title, message.text, tutorial);
}

std::shared_ptr<BaseScene> makeMessage(std::string_view title, std::string_view text,
                                       bool tutorial) {
    const FlowRules& rules = flowRules();
    if (rules.boxDialogs) return std::make_shared<MsgBox>(title, MsgBox::kClickToClose, text);
    if (rules.titledMessages) return std::make_shared<MessageTextScreeen>(title, text, tutorial);
    // With no second text the constructor uses its smaller title size, and the message is drawn in
    // the title font while its own title is dropped.
    return std::make_shared<MessageTextScreeen>(text, "", tutorial);
}

}  // namespace engine
