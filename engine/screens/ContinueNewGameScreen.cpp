#include "engine/screens/ContinueNewGameScreen.h"

#include "engine/core/Constants.h"
#include "engine/flow/FlowRules.h"

namespace engine {

namespace {

std::string table() {
    const bool b = Constants::variant() == GameVariant::B;
    return assetXml("g", b ? "msg_deco" : "tutorial", "", 512, 300) +
           assetXml("sb_btn", "NewGameBtn", "NewGame", 392, 400) +
           assetXml("sb_btn", "ContinueBtn", "Continue", 632, 400);
}

std::vector<ScreenText> screenTexts() {
    const FlowRules& r = flowRules();
    const bool b = Constants::variant() == GameVariant::B;
    return {{ContinueNewGameScreen::kQuestion, r.titleFont, b ? 40u : 40u, b ? r.light : r.ink,
             false, 512, 150, 520}};
}

}  // namespace

ContinueNewGameScreen::ContinueNewGameScreen(std::shared_ptr<const runtime::SymbolLibrary> library)
    : DialogScreen("ContinueNewGameScreen", table(), screenTexts(), std::move(library)) {}

}  // namespace engine
