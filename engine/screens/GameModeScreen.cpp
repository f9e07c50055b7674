#include "engine/screens/GameModeScreen.h"

#include "engine/core/Constants.h"
#include "engine/flow/FlowRules.h"

namespace engine {

namespace {

std::string table() {
    if (Constants::variant() == GameVariant::B)
        return assetXml("g", "msg_deco", "", 512, 300) +
               assetXml("g", "tutorial", "", 512, 470, 0.46) +
               assetXml("sb_btn", "btn_story_mode", "StoryMode", 512, 250) +
               assetXml("sb_btn", "btn_arcade_mode", "ArcadeMode", 512, 340) +
               assetXml("sb_btn", "btn_common_menu", "ReturnToMenu", 290, 470);
    return assetXml("g", "tutorial", "", 512, 300) +
           assetXml("sb_btn", "StoryModeBtn", "StoryMode", 392, 300) +
           assetXml("sb_btn", "ArcadeModeBtn", "ArcadeMode", 632, 300) +
           assetXml("sb_btn", "mapa_menu_btn", "ReturnToMenu", 300, 460);
}

std::vector<ScreenText> screenTexts() {
    const FlowRules& r = flowRules();
    if (Constants::variant() == GameVariant::B)
        return {{"Game mode", r.titleFont, 56, r.light, true, 512, 80}};
    return {{"Game Mode", r.titleFont, 56, r.ink, false, 512, 110}};
}

}  // namespace

GameModeScreen::GameModeScreen(std::shared_ptr<const runtime::SymbolLibrary> library)
    : DialogScreen("GameModeScreen", table(), screenTexts(), std::move(library)) {}

}  // namespace engine
