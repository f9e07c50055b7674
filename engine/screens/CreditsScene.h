#pragma once
// The credits screen: a board, a title and the credits in one or two columns. Any of its
// buttons leads back to a new main menu; it sends no payload.
#include <memory>
#include <string>

#include "engine/core/BaseScene.h"
#include "engine/core/Text.h"
#include "engine/screens/FrontScreenContent.h"

namespace engine {

class CreditsScene : public BaseScene {
  public:
    explicit CreditsScene(const FrontScreenContent& content,
                          std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);

    using BaseScene::part;
    const std::string& leftText() const { return _leftTxt; }
    const std::string& rightText() const { return _rightTxt; }

  protected:
    void btnClick(runtime::Event& event) override;

  private:
    std::string _leftTxt;
    std::string _rightTxt;
    std::shared_ptr<Text> _tf_1;
    std::shared_ptr<Text> _tf_2;
    std::shared_ptr<Text> _tf_3;  // null with one column
};

}  // namespace engine
