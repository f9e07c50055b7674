#pragma once
// What the dialog screens share: a board and buttons from the screen's own scene layout
// table, its texts above them, the design space centred on the scene, and every button's
// payload sent as BUTTON_CLICKED. The dialogs decide nothing; the controller acts on them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BaseScene.h"
#include "engine/core/Text.h"
#include "engine/screens/FrontScreenContent.h"
#include "engine/screens/ScreenStyles.h"

namespace engine {

// One entry of a screen's table, written out as an "asset" element.
std::string assetXml(std::string_view type, std::string_view name, std::string_view btnName,
                     double x, double y, double scale = 1);

// Tints a button towards a colour (at 1: a full tint) and stops its clicks.
void lockButton(runtime::DisplayObject& button, double fraction, std::uint32_t colour);

// Puts a clear sheet over the whole scene under a placed screen's children: a tap beside its
// board is the screen's own and never reaches what lies beneath it.
void coverScene(runtime::DisplayObjectContainer& screen);

class DialogScreen : public BaseScene {
  public:
    using BaseScene::part;
    const std::vector<std::shared_ptr<Text>>& texts() const { return texts_; }

  protected:
    // table: the entries without the <data> root; texts go above them in order.
    DialogScreen(std::string_view name, const std::string& table,
                 const std::vector<ScreenText>& texts,
                 std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    DialogScreen(std::string_view name, const DialogLayout& layout,
                 std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    void btnClick(runtime::Event& event) override;
    // Tints a button and stops its clicks.
    void lock(std::string_view button, double fraction, std::uint32_t colour);

    std::vector<std::shared_ptr<Text>> texts_;
};

}  // namespace engine
