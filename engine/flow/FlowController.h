#pragma once
// The game flow of the games on one controller: the play-mode choice, the Continue offer, the
// difficulty and the new arcade run, the map and its way back into a running scene play, the
// search-type choice, the story chapters with their cut scenes and the time-up dialog. Its
// ScenePlay runs the scene plays. A game opens one screen per dialog or, with box dialogs,
// its message box. Each game's Controller gives its content and its scene classes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/flow/BaseController.h"
#include "engine/flow/ScenePlay.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace engine {

class BaseCutScene;
class ContinueNewGameScreen;
class DifficultLevelScreen;
class GameModeScreen;
class Mapa;
class ModeSelectScreen;
class MsgBox;
class PointSummary;
class TimeUpScreen;
struct SceneCatalogue;

class FlowController : public BaseController {
  public:
    FlowController(const FrontScreenContent& front, const FlowContent& flow,
                   const SceneCatalogue* scenes);
    ~FlowController() override;

    void startMenu() override;
    void showMap() override;
    void destroy() override;
    void setCurrentSceneNum(std::uint32_t n) override;
    bool holdsCountdown() const override;

    // Starts the scene of an index of the game's scene order.
    void startHoScene(std::uint32_t index) { plays_.startHoScene(index); }
    // The score gate rule for gate 1, 2 or 3.
    bool checkSet(std::uint32_t gate) const { return plays_.checkSet(gate); }
    // Every scene from `from` to `to` - 1 has exactly one search type done.
    bool checkSceneIsOneComplete(std::uint32_t from, std::uint32_t to) const {
        return plays_.checkSceneIsOneComplete(from, to);
    }

    // What is up, for the player and the tests.
    const std::shared_ptr<BaseScene>& currentScene() const { return _currentScene; }
    const std::shared_ptr<Mapa>& map() const { return _map; }
    const std::shared_ptr<PointSummary>& pointSummary() const { return plays_.pointSummary(); }
    const std::shared_ptr<BaseCutScene>& cutScene() const { return _cutScene; }
    const std::shared_ptr<MsgBox>& msgBox() const { return _msgBox; }
    const std::shared_ptr<BaseScene>& messageScreen() const { return plays_.messageScreen(); }
    // The dialog screen on top, if any.
    std::shared_ptr<BaseScene> dialog() const;

  protected:
    void onPlayClick() override;
    void onPlayClickStory() override;
    void onPlayClickArcade() override;
    void continueGame() override;
    void playGame() override;
    void onSceneFinished(runtime::Event& event) override;

  private:
    // The scene play calls back for the way on.
    friend class ScenePlay;

    // Navigation.
    void onGameModeScreenClick(const std::string& payload);
    void initCutScene();
    void onContinueNewGameScreenClick(const std::string& payload);
    void playNewGame();
    void showMode();
    void onDifficultLevelScreenClicked(const std::string& payload);
    void onMapBtnClicked(const std::string& payload);
    void onModeSelectScreenClick(const std::string& payload);
    void csFinished();
    void onTimeEnd();
    void onTimeUpScreenClick(const std::string& payload);
    void resumeGame();
    void onMsgBoxBtnClicked(const std::string& payload);
    void playCutScene();
    void closeMsgBox();
    void closeMap();
    void endRunningScene();
    void resumeHeldCountdown();
    bool story() const;
    template <class Screen, class Handler>
    std::shared_ptr<Screen> openOn(runtime::DisplayObjectContainer* parent,
                                   std::shared_ptr<Screen> screen, Handler handler);
    std::shared_ptr<MsgBox> openBox(std::string_view title, std::uint32_t type,
                                    std::string_view text, bool onMenu);

    const FlowContent& flow_;
    ScenePlay plays_;
    std::shared_ptr<Mapa> _map;
    std::shared_ptr<GameModeScreen> _gameModeScreen;
    std::shared_ptr<ContinueNewGameScreen> _continueNewGameScreen;
    std::shared_ptr<DifficultLevelScreen> _difficultLevelScreen;
    std::shared_ptr<ModeSelectScreen> _modeSelectScreen;
    std::shared_ptr<TimeUpScreen> _timeUpScreen;
    std::shared_ptr<MsgBox> _msgBox;
    std::shared_ptr<BaseCutScene> _cutScene;
};

}  // namespace engine
