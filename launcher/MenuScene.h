#pragma once
// The category screen: the intro clip "menu_a" runs for 2 s, then the pack menu layout
// "Json/categoryView.txt" builds the three game tiles, the logo, the play markers and the
// more-games tile. A game tile starts its game (its marker hidden and the tile tinted while
// the game loads); the more-games tile asks the host for more games.
#include <memory>
#include <string>
#include <string_view>

#include "launcher/BaseContenerView.h"
#include "runtime/display/MovieClip.h"

namespace launcher {

class MenuScene : public BaseContenerView {
  public:
    static constexpr const char* kLayoutFile = "Json/categoryView.txt";
    static constexpr const char* kIntroSymbol = "menu_a";
    static constexpr double kIntroSeconds = 2;

    MenuScene();
    ~MenuScene() override;

    void gameStarted() override;
    void gameFailed(const std::string& fileName) override;

    // The intro clip while it is up; null once the screen is built.
    const std::shared_ptr<runtime::MovieClip>& intro() const { return _intro; }

  protected:
    void graphicsAdded() override;
    void onBtnClick(CustomEvent& event) override;

  private:
    void startGame(std::string_view tile, std::string_view fileName, std::string_view marker);
    void showMarkersAndClearTints();
    void setVisible(std::string_view child, bool visible);

    std::shared_ptr<runtime::MovieClip> _intro;
};

}  // namespace launcher
