#include "engine/screens/DifficultLevelScreen.h"

#include <string>

#include "engine/core/Constants.h"
#include "engine/flow/BaseController.h"
#include "engine/flow/FlowRules.h"

namespace engine {

namespace {

std::string table() {
    if (Constants::variant() == GameVariant::B)
        return assetXml("g", "msg_deco", "", 512, 300) +
               assetXml("sb_btn", "CasualBtn", "Casual", 300, 190) +
               assetXml("sb_btn", "NormalBtn", "Normal", 300, 320) +
               assetXml("sb_btn", "ExpertBtn", "Expert", 300, 450);
    return assetXml("g", "tutorialbig", "", 512, 300) +
           assetXml("sb_btn", "CasualBtn", "Casual", 292, 520) +
           assetXml("sb_btn", "NormalBtn", "Normal", 512, 520) +
           assetXml("sb_btn", "ExpertBtn", "Expert", 732, 520);
}

const std::string& helpBlock() {
    static const std::string help = std::string("CASUAL: ") + DifficultLevelScreen::kCasualHelp +
                                    "\n\nNORMAL: " + DifficultLevelScreen::kNormalHelp +
                                    "\n\nEXPERT: " + DifficultLevelScreen::kExpertHelp;
    return help;
}

std::vector<ScreenText> screenTexts() {
    const FlowRules& r = flowRules();
    if (Constants::variant() == GameVariant::B)
        return {{"Difficulty Level", r.titleFont, 50, r.light, true, 512, 62},
                {DifficultLevelScreen::kCasualHelp, r.textFont, 22, r.light, false, 610, 160, 400},
                {DifficultLevelScreen::kNormalHelp, r.textFont, 22, r.light, false, 610, 280, 400},
                {DifficultLevelScreen::kExpertHelp, r.textFont, 22, r.light, false, 610, 420, 400}};
    return {{"Difficulty Level", r.titleFont, 52, r.ink, false, 512, 52},
            {helpBlock(), r.textFont, 20, r.ink, true, 512, 130, 640}};
}

}  // namespace

bool expertAvailable() {
    const BaseController* c = BaseController::instance();
    return c && c->gameInfo && Constants::isFinishedCasualNormal;
}

DifficultLevelScreen::DifficultLevelScreen(std::shared_ptr<const runtime::SymbolLibrary> library)
    : DialogScreen("DifficultLevelScreen", table(), screenTexts(), std::move(library)) {
    if (!expertAvailable()) {
        lock("Expert", 0.8, 0xCCCCCC);
        expertLocked_ = true;
    }
}

}  // namespace engine
