#pragma once
// A small screen built from a scene layout table with its own art, to see the screen builder
// at work in the player: a backdrop, a title board, a clip, three kinds of buttons and one
// symbol that the art lacks (drawn as the placeholder). Each button sends its payload.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/BaseScene.h"
#include "engine/core/Text.h"

namespace engine::testing {

class TestScreen : public BaseScene {
  public:
    using PayloadHandler = std::function<void(const std::string& payload)>;

    // onPayload sees every button payload (BUTTON_CLICKED) the screen sends.
    explicit TestScreen(PayloadHandler onPayload = {});

    static std::string_view table();
    static std::string_view artManifest();
    static std::shared_ptr<const runtime::SymbolLibrary> library();

    const std::string& lastPayload() const { return lastPayload_; }
    using BaseScene::part;

  protected:
    void btnClick(runtime::Event& event) override;

  private:
    std::string lastPayload_;
    std::shared_ptr<Text> status_;
};

// The test screen with a status line showing the last payload, ready to add to the stage.
std::shared_ptr<TestScreen> makeTestScreen(TestScreen::PayloadHandler onPayload = {});

}  // namespace engine::testing
