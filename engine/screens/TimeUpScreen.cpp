#include "engine/screens/TimeUpScreen.h"

#include "engine/core/Constants.h"
#include "engine/flow/FlowRules.h"

namespace engine {

namespace {

std::string table() {
    if (Constants::variant() == GameVariant::B)
        return assetXml("g", "msg_deco", "", 512, 300) +
               assetXml("sb_btn", "ReturnToMenu", "TimeUpReturnToMenu", 512, 300) +
               assetXml("sb_btn", "PlayAgainBtn", "PlayAgain", 512, 410);
    return assetXml("g", "tutorial", "", 512, 300) +
           assetXml("sb_btn", "PlayAgainBtn", "PlayAgain", 620, 400) +
           assetXml("sb_btn", "CommonMapBtn", "TimeUpReturnToMenu", 340, 400, 1.2);
}

std::vector<ScreenText> screenTexts() {
    const FlowRules& r = flowRules();
    const bool b = Constants::variant() == GameVariant::B;
    return {{"TIME UP", r.titleFont, 80, b ? r.light : r.ink, b, 512, b ? 110.0 : 140.0}};
}

}  // namespace

TimeUpScreen::TimeUpScreen(std::shared_ptr<const runtime::SymbolLibrary> library)
    : DialogScreen("TimeUpScreen", table(), screenTexts(), std::move(library)) {}

}  // namespace engine
