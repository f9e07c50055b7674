#pragma once
// The app controller: owns the game host, answers the app's lifecycle notices (deactivate,
// activate, the back key), opens and closes the more-games page and quits. In a testing store
// context it opens the desktop test console and sends both host logs there.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/GameWrapper.h"
#include "host/TestHarness.h"
#include "hostbase/context/AppContext.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/time/Loop.h"

namespace runtime {
class KeyboardEvent;
class Stage;
class TextField;
}  // namespace runtime

namespace host {

using hostbase::AppContext;

class AppController {
  public:
    static constexpr double kResumeDelayMs = 250;

    AppController(std::shared_ptr<runtime::Stage> stage, runtime::Rectangle screenRect,
                  std::shared_ptr<AppContext> context);
    virtual ~AppController();
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

    virtual void start();
    virtual void onMainKeyDown(runtime::KeyboardEvent& event);
    void simulateBackButton();
    virtual void loadGame(const std::string& gameURL);
    void pauseGame();
    void quitGame();
    virtual void showMoreGames(const std::string& catName = "", const std::string& newBaseUrl = "");
    virtual void closeMoreGames();
    void quitApp();
    void notifyGame(const std::string& type);
    void onDeactivate();
    void onActivate();
    void activateGame();
    virtual void onGameQuit();
    // The game host could not load the module it was asked for (already logged).
    virtual void onGameLoadFailed() {}
    void onGameEvent(const std::string& command);

    virtual std::string modeName() const = 0;
    bool started() const { return started_; }
    const std::shared_ptr<GameWrapper>& gameWrapper() const { return gameWrapper_; }
    const std::shared_ptr<AppContext>& context() const { return context_; }
    const std::unique_ptr<TestHarness>& harness() const { return harness_; }
    bool isStageActive() const { return isStageActive_; }
    bool showingMoreGames() const { return showingMoreGames_; }
    const std::shared_ptr<runtime::Sprite>& moreGamesShim() const { return moreGamesShim_; }
    const std::shared_ptr<runtime::Sprite>& resumeOverlaySprite() const { return resumeOverlay_; }
    bool resumePending() const { return resumeTimer_ != 0; }

    GameWrapper::LogFunction log;

  protected:
    void closeMoreGamesPage();
    // The hosted bridge's back-key flag; nullopt without a hosted game or when its bridge
    // class has no such flag.
    std::optional<bool> gameHandlesBackButton() const;

    std::weak_ptr<runtime::Stage> stage_;
    runtime::Rectangle screenRect_;
    std::shared_ptr<AppContext> context_;
    std::shared_ptr<GameWrapper> gameWrapper_;
    std::unique_ptr<TestHarness> harness_;
    bool started_ = false;

  private:
    void showResumeOverlay(runtime::Stage& stage);

    bool isStageActive_ = true;
    bool showingMoreGames_ = false;
    std::shared_ptr<runtime::Sprite> moreGamesShim_;
    std::shared_ptr<runtime::Sprite> resumeOverlay_;
    std::shared_ptr<runtime::TextField> resumeText_;
    runtime::Loop::Handle resumeTimer_ = 0;
    runtime::ListenerId activateListener_ = 0;
    runtime::ListenerId deactivateListener_ = 0;
    runtime::ListenerId keyListener_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SingleAppController : public AppController {
  public:
    using AppController::AppController;
    std::string modeName() const override { return "single"; }
    void start() override;
    void onGameQuit() override;
};

}  // namespace host
