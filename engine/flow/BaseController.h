#pragma once
// The games' flow-controller base: the running controller through which screens and levels
// reach the flow. It keeps the progress record and the scene index, owns the main menu with
// its settings and credits screens, the quit, and the way game states reach the host.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/flow/FlowContent.h"
#include "engine/save/GameInfo.h"
#include "engine/screens/FrontScreenContent.h"
#include "runtime/events/EventDispatcher.h"

namespace engine {

class BaseScene;
class CreditsScene;
class GameMain;
class Menu;
class Settings;
class ntpTimeUtility;

class BaseController : public runtime::EventDispatcher {
  public:
    // Starts the music; a game that reads its record at the start also reads it (a new one
    // when there is none).
    explicit BaseController(const FrontScreenContent& content, const FlowContent* flow = nullptr);
    ~BaseController() override;

    // The controller last constructed (null when none is alive).
    static BaseController* instance() { return _instance; }

    virtual void startMenu();
    virtual void showMap() {}
    virtual void startCredits();
    // Removes every child of the root, then the sounds.
    virtual void destroy();

    std::uint32_t currentSceneNum() const { return _currentSceneNum; }
    virtual void setCurrentSceneNum(std::uint32_t n) { _currentSceneNum = n; }

    // The game state, then its fixed log line ("reportGameState -> GAMESTATE_...").
    static void reportGameState(std::string_view state);

    std::shared_ptr<GameInfo> gameInfo;

    // Writes the live record. A failed write leaves the save due: the record is written again
    // at the next chance (the next save, the host's pause, the quit) until it succeeds.
    void saveProgress();
    // Writes the live record again when the last save failed.
    void saveIfDue();
    bool saveDue() const { return saveDue_; }

    const std::shared_ptr<Menu>& menu() const { return _menu; }
    const std::shared_ptr<Settings>& settings() const { return _settings; }
    const std::shared_ptr<CreditsScene>& credits() const { return _credits; }
    const FrontScreenContent& content() const { return content_; }
    const FlowContent* flowContent() const { return flow_; }
    // True while the flow keeps a running level's countdown stopped under another screen (the
    // menu or the map), so that a resume from the host leaves it stopped.
    virtual bool holdsCountdown() const { return false; }

  protected:
    virtual void onMenuBtnClicked(runtime::Event& event);
    virtual void onPlayClick();
    virtual void onPlayClickStory() {}
    virtual void onPlayClickArcade() {}
    virtual void playGame();
    virtual void continueGame();
    virtual void playNew();
    virtual void onSceneFinished(runtime::Event& event) {}
    virtual void startSettings();
    // Stops the sounds and the countdown, lets the bridge go and takes the root off its parent.
    virtual void onQuitClick();

    void destroyMenu();
    static GameMain* root();

    // A network time client, in the games that have one; no flow of the games starts it.
    // Creating it again discards the one before; either of its events discards it.
    void createTimeUtility();
    void discardTimeUtility();
    const std::shared_ptr<ntpTimeUtility>& timeUtility() const { return timeUtility_; }

    std::shared_ptr<BaseScene> _currentScene;
    std::shared_ptr<Menu> _menu;
    std::shared_ptr<Settings> _settings;
    std::shared_ptr<CreditsScene> _credits;

  private:
    static BaseController* _instance;
    const FrontScreenContent& content_;
    const FlowContent* flow_;
    std::uint32_t _currentSceneNum = 0;
    bool saveDue_ = false;
    std::shared_ptr<ntpTimeUtility> timeUtility_;
    runtime::ListenerId timeReceivedId_ = 0;
    runtime::ListenerId timeoutId_ = 0;
};

}  // namespace engine
