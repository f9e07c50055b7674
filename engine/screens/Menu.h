#pragma once
// The main menu: built from its game's table, it sends its buttons' payloads ("0" play,
// "1" settings, "2" credits, "4" quit) as BUTTON_CLICKED. With the logo intro the cover
// fades out, the logo grows in and bounces, and only then do the buttons show.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BaseScene.h"
#include "runtime/time/Tween.h"

namespace engine {

class Menu : public BaseScene {
  public:
    static constexpr double kIntroSeconds = 0.9;

    explicit Menu(std::string_view table, bool logoIntro = false,
                  std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    ~Menu() override;

    void destroy() override;
    using BaseScene::part;

  protected:
    void btnClick(runtime::Event& event) override;

  private:
    void playIntro();
    void step(const std::shared_ptr<runtime::DisplayObject>& target, double delay, double seconds,
              std::map<std::string, double> props, std::function<void()> then);
    void showButtons();
    void stopIntro();

    std::vector<runtime::TweenId> tweens_;
};

}  // namespace engine
