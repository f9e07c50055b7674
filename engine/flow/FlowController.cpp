/*
 * Leads the player from the menu through mode, difficulty, map and search type to a scene and
 * back. Each screen sends a payload string to its handler, which updates Constants and gameInfo
 * and opens the next step; unknown payloads are ignored. Games with box dialogs ask their
 * questions through a single MsgBox, the others through one screen per question. A level in
 * _currentScene can outlast a visit to the menu, with its countdown paused, until it is resumed or
 * ended.
 */
#include "engine/flow/FlowController.h"

#include "bridge/Commands.h"
#include "engine/GameMain.h"
#include "engine/core/Constants.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/GameMode.h"
#include "engine/core/HoType.h"
#include "engine/flow/FlowRules.h"
#include "engine/level/TimeManager.h"
#include "engine/save/SaveData.h"
#include "engine/screens/BaseCutScene.h"
#include "engine/screens/ContinueNewGameScreen.h"
#include "engine/screens/DifficultLevelScreen.h"
#include "engine/screens/GameModeScreen.h"
#include "engine/screens/Mapa.h"
#include "engine/screens/Menu.h"
#include "engine/screens/ModeSelectScreen.h"
#include "engine/screens/MsgBox.h"
#include "engine/screens/PointSummary.h"
#include "engine/screens/TimeUpScreen.h"
#include "runtime/core/Log.h"

namespace engine {

namespace {

// An event of another type gives an empty string, which no handler accepts.
std::string payloadOf(runtime::Event& event) {
    const auto* e = dynamic_cast<const CustomEvents*>(&event);
    return e ? e->_data.toString() : std::string();
}

// A true result also means that the timer exists, so callers may use it without a check.
bool timedPlay() {
    return Constants::difficultLevel != DifficultLevel::CASUAL && Constants::timer;
}

std::uint32_t difficultyOf(const std::string& payload) {
    if (payload == "Normal") return DifficultLevel::NORMAL;
    if (payload == "Expert") return DifficultLevel::EXPERT;
    // Any other text ends up as CASUAL, so callers check the payload first.
    return DifficultLevel::CASUAL;
}

}  // namespace

FlowController::FlowController(const FrontScreenContent& front, const FlowContent& flow,
                               const SceneCatalogue* scenes)
    : BaseController(front, &flow), flow_(flow), plays_(*this, scenes) {}

FlowController::~FlowController() = default;

bool FlowController::story() const {
    // In a game without a story this is false whatever gameMode holds.
    return Constants::settings().hasGameMode && Constants::gameMode == GameMode::STORY;
}

// Adds the screen to the parent, then passes the payload of each click to the given member
// function. The weak pointer keeps a screen from owning the controller that holds it. The caller
// must store the result in the matching member, through which the screen is later destroyed; a
// null parent leaves it unshown but listening.
template <class Screen, class Handler>
std::shared_ptr<Screen> FlowController::openOn(runtime::DisplayObjectContainer* parent,
                                               std::shared_ptr<Screen> screen, Handler handler) {
    if (parent) parent->addChild(screen);
    std::weak_ptr<FlowController> self = sharedAs<FlowController>();
    screen->addEventListener(CustomEvents::BUTTON_CLICKED, [self, handler](runtime::Event& e) {
        if (const auto c = self.lock()) (c.get()->*handler)(payloadOf(e));
    });
    return screen;
}

std::shared_ptr<MsgBox> FlowController::openBox(std::string_view title, std::uint32_t type,
                                                std::string_view text, bool onMenu) {
    // There is one box at a time: the previous one goes before the next is made.
    closeMsgBox();
    runtime::DisplayObjectContainer* parent = root();
    // A box placed on the menu leaves the screen together with it; without a menu it goes on the
    // root.
    if (onMenu && _menu) parent = _menu.get();
    _msgBox = openOn(parent, std::make_shared<MsgBox>(title, type, text),
                     &FlowController::onMsgBoxBtnClicked);
    return _msgBox;
}

std::shared_ptr<BaseScene> FlowController::dialog() const {
    // These pointers are cleared when a screen is answered, so the first one set is still open.
    // The message box is not among them.
    for (const std::shared_ptr<BaseScene>& s :
         {std::static_pointer_cast<BaseScene>(_timeUpScreen),
          std::static_pointer_cast<BaseScene>(_modeSelectScreen),
          std::static_pointer_cast<BaseScene>(_difficultLevelScreen),
          std::static_pointer_cast<BaseScene>(_continueNewGameScreen),
          std::static_pointer_cast<BaseScene>(_gameModeScreen)})
        if (s) return s;
    return nullptr;
}

void FlowController::setCurrentSceneNum(std::uint32_t n) {
    BaseController::setCurrentSceneNum(n);
    // In arcade play the cut scene is left alone; playCutScene selects the dialogue again before
    // it plays.
    if (story() && _cutScene) _cutScene->setCurrentDialog(n);
}

// A level left for the menu keeps its countdown stopped there: no time-up over the menu.
void FlowController::startMenu() {
    if (_currentScene && timedPlay()) Constants::timer->pauseTime();
    BaseController::startMenu();
}

bool FlowController::holdsCountdown() const {
    // A level must be running with no point summary open. The menu and the map then count only
    // while they have a parent, since _menu stays set after destroyMenu.
    if (!_currentScene || plays_.pointSummary()) return false;
    return (_menu && _menu->parent()) || (_map && _map->parent());
}

void FlowController::resumeHeldCountdown() {
    // The isPause test makes this harmless for a countdown that is already running.
    if (timedPlay() && Constants::timer->isPause()) Constants::timer->resumeTime();
}

// Play in the main menu.
void FlowController::onPlayClick() {
    if (!flowRules().boxDialogs) {
        BaseController::onPlayClick();
        _gameModeScreen = openOn(root(), std::make_shared<GameModeScreen>(),
                                 &FlowController::onGameModeScreenClick);
        return;
    }
    // With box dialogs the menu stays underneath. If there is a record, a running scene is kept
    // until the player answers, because Continue may return to it; without one the scene ends and
    // the difficulty is asked.
    gameInfo = SaveData::loadData();
    if (gameInfo) {
        Constants::isFinishedCasualNormal = gameInfo->isFinishedCasualNormal;
        openBox(MsgBox::kContinueTitle, MsgBox::kContinueOffer, "", true);
        return;
    }
    endRunningScene();
    showMode();
}

void FlowController::onGameModeScreenClick(const std::string& payload) {
    if (payload == "StoryMode") {
        Constants::gameMode = GameMode::STORY;
        onPlayClickStory();
    } else if (payload == "ArcadeMode") {
        Constants::gameMode = GameMode::ARCADE;
        onPlayClickArcade();
    } else if (payload == "ReturnToMenu") {
        startMenu();
    } else {
        return;
    }
    // Reached by the three known payloads only; any other leaves the screen open for another
    // click.
    destroyAndForget(_gameModeScreen);
}

// One player for the whole run: a later story start takes the same one back to the top.
void FlowController::initCutScene() {
    if (!_cutScene) {
        _cutScene = std::make_shared<BaseCutScene>(&flow_.dialogues);
        std::weak_ptr<FlowController> self = sharedAs<FlowController>();
        // Added once, together with the player. Adding it at every story start would run
        // csFinished several times for one cut scene.
        _cutScene->addEventListener(CustomEvents::CUTSCENE_FINISHED, [self](runtime::Event&) {
            if (const auto c = self.lock()) c->csFinished();
        });
    }
    if (GameMain* main = root()) main->addChild(_cutScene);
    _cutScene->hideDialogScene();
}

void FlowController::playCutScene() {
    if (!_cutScene) return;
    _cutScene->setCurrentDialog(currentSceneNum());
    _cutScene->showDialogScene();
    _cutScene->playDialog();
}

void FlowController::onPlayClickStory() {
    initCutScene();
    endRunningScene();
    if (auto saved = SaveData::loadData()) {
        gameInfo = std::move(saved);
        // initCutScene has already run, so this also selects the dialogue of the saved scene.
        setCurrentSceneNum(gameInfo->currentSceneNum);
        // At scene 0 there is nothing to continue and the dialogue starts at once; a saved 3 asks
        // the player first.
        if (currentSceneNum() > 0) {
            _continueNewGameScreen = openOn(root(), std::make_shared<ContinueNewGameScreen>(),
                                            &FlowController::onContinueNewGameScreenClick);
            return;
        }
    } else {
        gameInfo = std::make_shared<GameInfo>();
        setCurrentSceneNum(0);
    }
    playCutScene();
}

void FlowController::onPlayClickArcade() {
    endRunningScene();
    if (auto saved = SaveData::loadData()) {
        gameInfo = std::move(saved);
        Constants::isFinishedCasualNormal = gameInfo->isFinishedCasualNormal;
        // Only the first scene is examined: one finished search type there is enough to offer
        // Continue. With three slots, k runs through 0, 1 and 2. The record must hold at least one
        // scene for front().
        const SceneInfo& first = gameInfo->sceneInfo.front();
        bool played = false;
        for (std::uint32_t k = 0; k < Constants::settings().searchTypeSlots; ++k)
            played = played || first.doneAt(k) == 1;
        if (played) {
            _continueNewGameScreen = openOn(root(), std::make_shared<ContinueNewGameScreen>(),
                                            &FlowController::onContinueNewGameScreenClick);
            return;
        }
    } else {
        gameInfo = std::make_shared<GameInfo>();
    }
    showMode();
}

void FlowController::onContinueNewGameScreenClick(const std::string& payload) {
    if (payload == "NewGame")
        playNewGame();
    else if (payload == "Continue")
        continueGame();
    else
        return;
    destroyAndForget(_continueNewGameScreen);
}

// A new story goes back to scene 0 and its dialogue. A new arcade run first asks for the
// difficulty, and the saved record stays until playGame replaces it.
void FlowController::playNewGame() {
    if (flowRules().boxDialogs) closeMsgBox();
    endRunningScene();
    if (story()) {
        setCurrentSceneNum(0);
        playCutScene();
        return;
    }
    showMode();
}

void FlowController::continueGame() {
    if (!gameInfo) gameInfo = std::make_shared<GameInfo>();
    if (story()) {
        BaseController::continueGame();
        if (currentSceneNum() > Constants::sceneNumbers) setCurrentSceneNum(0);
        playCutScene();
        return;
    }
    Constants::continueArcade(gameInfo->difficultLevel);
    if (flowRules().boxDialogs) closeMsgBox();  // it goes with the menu
    BaseController::continueGame();
    // A level left for the menu is still held and goes on from its paused countdown; otherwise the
    // player picks a scene on the map.
    if (!_currentScene)
        showMap();
    else
        resumeHeldCountdown();
}

void FlowController::showMode() {
    if (!flowRules().boxDialogs) {
        _difficultLevelScreen = openOn(root(), std::make_shared<DifficultLevelScreen>(),
                                       &FlowController::onDifficultLevelScreenClicked);
        return;
    }
    const auto box =
        openBox("DIFFICULTY LEVEL", MsgBox::kDifficulty, MsgBox::kDifficultyHelp, true);
    // The box comes with an Expert button in either case; it is locked here while
    // expertAvailable() is false.
    if (!expertAvailable()) box->lockButton("Expert", 0.8, 0xCCCCCC);
}

void FlowController::onDifficultLevelScreenClicked(const std::string& payload) {
    if (payload != "Casual" && payload != "Normal" && payload != "Expert") return;
    // Must come before playGame, which copies the chosen difficulty from Constants into the new
    // record.
    Constants::chooseDifficulty(difficultyOf(payload));
    destroyAndForget(_difficultLevelScreen);
    playGame();
}

// A new arcade run keeps the story position and the Expert flag, and nothing else.
void FlowController::playGame() {
    if (flowRules().boxDialogs) closeMsgBox();
    BaseController::playGame();
    const bool hasStory = Constants::settings().hasGameMode;
    // The story position is taken from the old record before that is destroyed: a story at scene 5
    // is still at 5 in the new one.
    if (hasStory) setCurrentSceneNum(gameInfo ? gameInfo->currentSceneNum : 0);
    (void)SaveData::destroySO();
    auto fresh = std::make_shared<GameInfo>();
    if (hasStory) fresh->currentSceneNum = currentSceneNum();
    fresh->sceneInfo.front().isEnable = true;
    fresh->difficultLevel = Constants::difficultLevel;
    // The flag comes from Constants, where the play handlers put it when they loaded the old
    // record.
    fresh->isFinishedCasualNormal = Constants::isFinishedCasualNormal;
    gameInfo = std::move(fresh);
    saveProgress();
    showMap();
}

void FlowController::showMap() {
    reportGameState(bridge::GAMESTATE_LEVEL_SELECT);
    if (!gameInfo) gameInfo = std::make_shared<GameInfo>();
    auto map = std::make_shared<Mapa>(&flow_.map);
    map->setUpMap(gameInfo->sceneInfo);
    _map = openOn(root(), std::move(map), &FlowController::onMapBtnClicked);
}

void FlowController::closeMap() {
    destroyAndForget(_map);
}

void FlowController::onMapBtnClicked(const std::string& payload) {
    if (payload == "menu") {
        closeMap();
        startMenu();
        return;
    }
    // Scene buttons are "ho" and a number counted from 1: "ho3" gives 3 and so scene index 2. "ho"
    // alone is too short, and "hox" reads as 0 and is dropped by the range test.
    if (payload.size() < 3 || payload.rfind("ho", 0) != 0) return;
    const int number = std::atoi(payload.c_str() + 2);
    if (number < 1 || static_cast<std::uint32_t>(number) > Constants::sceneNumbers) return;
    // Must be read before setCurrentSceneNum overwrites it. Without a running scene, 100 stands
    // for no scene, which holds as long as there are no more than 100 scenes.
    const std::uint32_t previous = _currentScene ? currentSceneNum() : 100;
    setCurrentSceneNum(static_cast<std::uint32_t>(number - 1));
    // Choosing the scene that is already running goes back into it, without asking for a search
    // type again.
    if (currentSceneNum() == previous) {
        closeMap();
        resumeHeldCountdown();
        return;
    }
    // Another scene was chosen, so the running one ends now, even if the player then backs out.
    // The map stays open under the question until a search type is picked.
    endRunningScene();
    if (flowRules().boxDialogs)
        openBox("GAME MODE", MsgBox::kSearchType, "HOW DO YOU WANT TO PLAY?", false);
    else
        _modeSelectScreen = openOn(root(), std::make_shared<ModeSelectScreen>(),
                                   &FlowController::onModeSelectScreenClick);
}

void FlowController::onModeSelectScreenClick(const std::string& payload) {
    if (payload == "ReturnToMap") {
        // Only the question goes; the map is still there beneath it.
        destroyAndForget(_modeSelectScreen);
        return;
    }
    const auto type = HoType::fromPayload(payload);
    if (!type) return;
    Constants::hoType = *type;
    destroyAndForget(_modeSelectScreen);
    closeMap();
    startHoScene(currentSceneNum());
}

// The story goes from the dialogue straight into its scene, with no map and no question about the
// search type.
void FlowController::csFinished() {
    if (_cutScene) _cutScene->hideDialogScene();
    startHoScene(currentSceneNum());
}

void FlowController::onSceneFinished(runtime::Event& event) {
    plays_.onSceneFinished(event);
}

// The timed-out scene stays in _currentScene while the question is open; either answer ends it
// through endRunningScene.
void FlowController::onTimeEnd() {
    if (flowRules().boxDialogs) {
        openBox("TIME UP", MsgBox::kTimeUp, "", false);
        return;
    }
    _timeUpScreen =
        openOn(root(), std::make_shared<TimeUpScreen>(), &FlowController::onTimeUpScreenClick);
}

void FlowController::onTimeUpScreenClick(const std::string& payload) {
    if (payload == "PlayAgain") {
        resumeGame();
    } else if (payload == "TimeUpReturnToMenu") {
        if (flowRules().boxDialogs) closeMsgBox();
        // Has to precede startMenu: a scene still held there would be paused, and a later Continue
        // would resume it.
        endRunningScene();
        startMenu();
    } else {
        return;
    }
    destroyAndForget(_timeUpScreen);
}

// The scene is not picked up where it stopped: the running play is ended and the same scene number
// starts afresh.
void FlowController::resumeGame() {
    if (flowRules().boxDialogs) closeMsgBox();
    endRunningScene();
    startHoScene(currentSceneNum());
}

// Handles every kind of box by payload alone, so a payload must mean the same in each box that
// uses it.
void FlowController::onMsgBoxBtnClicked(const std::string& payload) {
    if (payload == "NewGame") {
        playNewGame();
    } else if (payload == "Continue") {
        continueGame();
    } else if (payload == "ReturnToMenu") {
        // Closing the box is enough, as the offer to continue lies on top of the menu.
        closeMsgBox();
    } else if (payload == "Casual" || payload == "Normal" || payload == "Expert") {
        Constants::chooseDifficulty(difficultyOf(payload));
        playGame();
    } else if (payload == "PlayAgain" || payload == "TimeUpReturnToMenu") {
        onTimeUpScreenClick(payload);
    } else if (const auto type = HoType::fromPayload(payload)) {
        Constants::hoType = *type;
        closeMap();
        startHoScene(currentSceneNum());
    }
}

void FlowController::closeMsgBox() {
    destroyAndForget(_msgBox);
}

// A running scene play ends at once: it earns and saves nothing.
void FlowController::endRunningScene() {
    if (!_currentScene) return;
    // The listener goes first, so that nothing the old scene sends while being destroyed is taken
    // for a finished play.
    plays_.unlistenScene();
    destroyAndForget(_currentScene);
}

void FlowController::destroy() {
    // The flow's own screens are destroyed and forgotten one by one before BaseController::destroy
    // strips the root of whatever is left and removes the sounds.
    closeMap();
    destroyAndForget(_gameModeScreen);
    destroyAndForget(_continueNewGameScreen);
    destroyAndForget(_difficultLevelScreen);
    destroyAndForget(_modeSelectScreen);
    destroyAndForget(_timeUpScreen);
    plays_.closePointSummary();
    closeMsgBox();
    plays_.unlistenScene();
    BaseController::destroy();
}

}  // namespace engine
