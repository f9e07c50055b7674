#pragma once
// The settings screen: the music switch (clip button "1") and the effects switch ("2"),
// each on frame 1 when on and frame 2 when off, and the way back ("0"). It acts on the
// switches itself and sends no payload; nothing it changes is saved.
#include <memory>
#include <string_view>

#include "engine/core/BaseScene.h"
#include "engine/core/Text.h"
#include "engine/screens/FrontScreenContent.h"
#include "runtime/display/MovieClip.h"

namespace engine {

class Settings : public BaseScene {
  public:
    static constexpr const char* BACK = "0";
    static constexpr const char* MUSIC = "1";
    static constexpr const char* EFFECTS = "2";

    Settings(std::string_view table, const ScreenText& title,
             std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);

    using BaseScene::part;
    const std::shared_ptr<runtime::MovieClip>& musicButton() const { return _musicBtn; }
    const std::shared_ptr<runtime::MovieClip>& soundButton() const { return _soundBtn; }

  protected:
    void btnClick(runtime::Event& event) override;

  private:
    void toggleMusic();
    void toggleEffects();

    std::shared_ptr<runtime::MovieClip> _musicBtn;
    std::shared_ptr<runtime::MovieClip> _soundBtn;
    std::shared_ptr<Text> tf_1;
};

// A text of a screen, made and placed as the content says.
std::shared_ptr<Text> makeScreenText(const ScreenText& spec, std::string_view text);

}  // namespace engine
