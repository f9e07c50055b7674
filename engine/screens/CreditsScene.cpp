/*
 * Joins each credit list into one newline-separated string, then builds the board from the
 * content's table and puts the title and the text columns above it. A click on a button ends in
 * btnClick, which destroys the scene and asks the running controller for the menu.
 */
#include "engine/screens/CreditsScene.h"

#include "engine/flow/BaseController.h"
#include "engine/screens/Settings.h"

namespace engine {

namespace {

std::string lines(const std::vector<std::string_view>& credits) {
    std::string text;
    for (const std::string_view line : credits) {
        // The break goes in only once there is text, so empty leading entries leave no blank line:
        // {"", "A"} gives "A", while {"A", "", "B"} keeps its gap.
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

}  // namespace

CreditsScene::CreditsScene(const FrontScreenContent& content,
                           std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseScene(std::move(library)),
      _leftTxt(lines(content.leftCredits)),
      _rightTxt(lines(content.rightCredits)) {
    setName("CreditsScene");
    setTable(content.creditsTable);
    createScene();
    _tf_1 = makeScreenText(content.creditsTitle, content.creditsTitle.text);
    addChild(_tf_1);
    if (content.oneColumn) {
        // The break between the lists is unconditional: with an empty left list the column opens
        // with a blank line.
        _tf_2 = makeScreenText(content.creditsColumn, _leftTxt + "\n" + _rightTxt);
        addChild(_tf_2);
        return;
    }
    _tf_2 = makeScreenText(content.creditsColumn, _leftTxt);
    _tf_3 = makeScreenText(content.creditsColumn2, _rightTxt);
    addChild(_tf_2);
    addChild(_tf_3);
}

void CreditsScene::btnClick(runtime::Event&) {
    destroy();
    // The controller is looked up statically, so nothing of the destroyed scene is needed here;
    // with no controller the click only destroys the scene.
    if (BaseController* controller = BaseController::instance()) controller->startMenu();
}

}  // namespace engine
