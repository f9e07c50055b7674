// The scene-play half of the flow controller: start, finish, score, gates, summary, messages.
#include <exception>
#include <string>

#include "bridge/Commands.h"
#include "bridge/QVGameAPIStatics.h"
#include "engine/GameMain.h"
#include "engine/core/Constants.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/DifficultLevel.h"
#include "engine/flow/FlowController.h"
#include "engine/flow/FlowRules.h"
#include "engine/level/BaseHO.h"
#include "engine/level/PanelHo.h"
#include "engine/level/SceneCatalogue.h"
#include "engine/level/TimeManager.h"
#include "engine/level/TimerTextField.h"
#include "engine/screens/BaseCutScene.h"
#include "engine/screens/EndScreen.h"
#include "engine/screens/Mapa.h"
#include "engine/screens/Messages.h"
#include "engine/screens/MsgBox.h"
#include "engine/screens/PointSummary.h"
#include "runtime/core/Log.h"

namespace engine {

namespace {

std::string number(std::uint32_t n) {
    return std::to_string(n);
}

}  // namespace

// Only a game with play modes gets the end screen, at the index equal to the scene count: with 20
// scenes numbered 0 to 19, that is 20. Other indices go to the catalogue, and callers must expect
// null.
std::shared_ptr<BaseScene> FlowController::makeScene(std::uint32_t index) const {
    if (Constants::settings().hasGameMode && index == Constants::sceneNumbers)
        return std::make_shared<EndScreen>();
    if (!scenes_) {
        runtime::logError("Controller", "the game has no scene classes");
        return nullptr;
    }
    // The sign is checked first because the cast would make a negative place look like a large
    // valid index.
    for (const auto& [art, place] : scenes_->sceneIndex)
        if (place >= 0 && static_cast<std::uint32_t>(place) == index) return scenes_->build(art);
    runtime::logError("Controller", "no scene at index " + number(index));
    return nullptr;
}

void FlowController::startHoScene(std::uint32_t index) {
    reportGameState(bridge::GAMESTATE_PLAYING);
    // Built before anything is closed or replaced, but a null result is acted on only after the
    // box and the map are gone. The previous scene then remains current.
    auto scene = makeScene(index);
    if (flowRules().boxDialogs) closeMsgBox();
    closeMap();
    if (!scene) return;
    // The stored ids are only good for the scene that issued them, so they are used up before
    // _currentScene changes.
    unlistenScene();
    _currentScene = std::move(scene);
    listenToScene();
    if (GameMain* main = root()) main->addChild(_currentScene);
}

// Expects a current scene and no listeners left from an earlier one, since both ids are
// overwritten. Each handler locks its weak pointer for the length of the call, which keeps the
// controller alive while it handles the event.
void FlowController::listenToScene() {
    std::weak_ptr<FlowController> self = sharedAs<FlowController>();
    finishedListener_ =
        _currentScene->addEventListener(CustomEvents::SCENE_FINISHED, [self](runtime::Event& e) {
            if (const auto c = self.lock()) c->onSceneFinished(e);
        });
    timeEndListener_ =
        _currentScene->addEventListener(CustomEvents::TIME_END, [self](runtime::Event&) {
            if (const auto c = self.lock()) c->onTimeEnd();
        });
}

// Works without a current scene too; the ids are then just cleared.
void FlowController::unlistenScene() {
    if (_currentScene) {
        if (finishedListener_ != 0) (void)_currentScene->removeEventListener(finishedListener_);
        if (timeEndListener_ != 0) (void)_currentScene->removeEventListener(timeEndListener_);
    }
    finishedListener_ = 0;
    timeEndListener_ = 0;
}

// Two conditions must hold: the total reaches the threshold of the difficulty, and each scene of
// the block has been played. With an expert threshold of 3000, a total of 2999 returns false
// before any scene is looked at. Missing progress or a gate number outside 1 to the gate count
// also gives false.
bool FlowController::checkSet(std::uint32_t gate) const {
    const auto& gates = flowRules().gates;
    if (!gameInfo || gate < 1 || gate > gates.size()) return false;
    const ScoreGate& g = gates[gate - 1];
    const std::uint32_t total = gameInfo->getTotalScore();
    if ((Constants::difficultLevel == DifficultLevel::EXPERT && total < g.expert) ||
        (Constants::difficultLevel == DifficultLevel::NORMAL && total < g.normal))
        return false;
    const std::uint32_t slots = Constants::settings().searchTypeSlots;
    // One finished search type per scene is enough. The second bound keeps the loop inside the
    // progress list, and an empty block counts as played.
    for (std::uint32_t i = g.first; i < g.scene && i < gameInfo->sceneInfo.size(); ++i) {
        bool any = false;
        for (std::uint32_t k = 0; k < slots; ++k)
            any = any || gameInfo->sceneInfo[i].doneAt(k) == 1;
        if (!any) return false;
    }
    return true;
}

// Stricter than checkSet, which accepts one or more: search types done as 1, 0, 0 pass, while 1,
// 1, 0 and 0, 0, 0 fail. An empty range passes.
bool FlowController::checkSceneIsOneComplete(std::uint32_t from, std::uint32_t to) const {
    if (!gameInfo) return false;
    const std::uint32_t slots = Constants::settings().searchTypeSlots;
    for (std::uint32_t i = from; i < to && i < gameInfo->sceneInfo.size(); ++i) {
        std::uint32_t done = 0;
        for (std::uint32_t k = 0; k < slots; ++k) done += gameInfo->sceneInfo[i].doneAt(k) == 1;
        if (done != 1) return false;
    }
    return true;
}

// Records an arcade scene play: search type done, time bonus, score, next scene, gates.
void FlowController::scoreArcadePlay() {
    // Without an entry for the scene nothing is recorded, and the caller still goes on to save and
    // show the summary.
    const std::uint32_t index = currentSceneNum();
    if (!gameInfo || index >= gameInfo->sceneInfo.size()) {
        runtime::logError("Controller", "no progress entry for scene " + number(index));
        return;
    }
    const std::uint32_t level = Constants::difficultLevel;
    // The bonus depends on the counter, so the countdown is halted first. CASUAL earns no bonus
    // and leaves the timer alone.
    if (level != DifficultLevel::CASUAL && Constants::timer) Constants::timer->stopTime();
    SceneInfo& e = gameInfo->sceneInfo[index];
    const std::uint32_t k = Constants::hoType;
    // For search type 2 a list of length 1 grows to 3, with 0 in the new places.
    if (e.hoType.size() <= k) e.hoType.resize(k + 1, 0);
    if (e.score.size() <= k) e.score.resize(k + 1, 0);
    e.hoType[k] = 1;
    if (level != DifficultLevel::CASUAL) {
        // The counter is reached through the running scene's panel, and any missing link gives -1,
        // hence 0 seconds. A counter of 9 gives 10 seconds, worth 20 points on NORMAL.
        const BaseHO* running = BaseHO::instance();
        const TimerTextField* counter =
            running && running->_panel ? running->_panel->timerTextField() : nullptr;
        // The seconds left never count below 0, so the bonus is never negative.
        Constants::scorePoints += bonusSeconds(counter ? counter->_sTime : -1) * bonusFactor(level);
    }
    // Asked after this search type is marked, so the play that completes the run counts.
    // showDialogMap reads the flag in Constants; the copy goes into the progress.
    if (level != DifficultLevel::EXPERT && gameInfo->isCompleted()) {
        Constants::isFinishedCasualNormal = true;
        gameInfo->isFinishedCasualNormal = true;
    }
    e.score[k] = Constants::scorePoints;
    // The last scene has no successor to enable, which the bound takes care of.
    if (index + 1 < Constants::sceneNumbers) gameInfo->sceneInfo[index + 1].isEnable = true;
    if (level == DifficultLevel::CASUAL) return;
    const auto& gates = flowRules().gates;
    // Overrides the line that enabled the next scene whenever that scene has a gate. Gates are
    // judged anew after each play above CASUAL, so a scene's enabled state follows the present
    // result of checkSet.
    for (std::uint32_t g = 1; g <= gates.size(); ++g)
        gameInfo->sceneInfo[gates[g - 1].scene].isEnable = checkSet(g);
}

void FlowController::onSceneFinished(runtime::Event& event) {
    Constants::CURRENT_ZOOM_SCALE = 1;
    reportGameState(bridge::GAMESTATE_LEVEL_END);
    // scoreArcadePlay raises scorePoints by the time bonus, so the points of the play itself are
    // kept aside here for the summary.
    const int itemScore = Constants::scorePoints;
    if (_currentScene && finishedListener_ != 0)
        (void)_currentScene->removeEventListener(finishedListener_);
    // Removed and cleared at once, so a repeated finish event from this scene is not handled
    // twice.
    finishedListener_ = 0;
    const bool arcade = !story();
    if (!gameInfo) gameInfo = std::make_shared<GameInfo>();
    if (arcade) {
        scoreArcadePlay();
    } else {
        // Both the controller's number and the one in the progress move on, and both before
        // saveProgress. Finishing chapter 3 saves 4.
        setCurrentSceneNum(currentSceneNum() + 1);
        gameInfo->currentSceneNum = currentSceneNum();
    }
    saveProgress();
    if (arcade) {
        showPointSummary(itemScore);
    } else {
        const auto* e = dynamic_cast<const CustomEvents*>(&event);
        const auto finished = e ? e->dataAs<BaseScene>() : nullptr;
        // Worked out while the scene still exists, because endRunningScene comes next. Without any
        // scene the empty name does not match, and the story goes on to a cut scene.
        const bool last = (finished        ? finished->name()
                           : _currentScene ? _currentScene->name()
                                           : "") == "LastScene";
        endRunningScene();
        if (last) {
            reportGameState(bridge::GAMESTATE_GAME_END);
            setCurrentSceneNum(0);
            startMenu();
            // Leaves before the request at the end, so the return to the menu asks for no
            // interstitial here.
            return;
        }
        playCutScene();
    }
    if (!flowRules().adAfterMapPass) requestInterstitial();
}

void FlowController::showPointSummary(int itemScore) {
    _pointSummary = std::make_shared<PointSummary>(itemScore);
    if (GameMain* main = root()) main->addChild(_pointSummary);
    // A weak pointer again, since the controller owns the summary that stores this handler.
    std::weak_ptr<FlowController> self = sharedAs<FlowController>();
    summaryListener_ =
        _pointSummary->addEventListener(CustomEvents::BUTTON_CLICKED, [self](runtime::Event&) {
            if (const auto c = self.lock()) c->onPointSummaryClicked();
        });
}

void FlowController::onPointSummaryClicked() {
    if (_pointSummary) {
        if (summaryListener_ != 0) (void)_pointSummary->removeEventListener(summaryListener_);
        summaryListener_ = 0;
        // Clearing the member before destroy() means that pointSummary() is already null during
        // the teardown, while the local pointer holds the object until the block ends.
        const auto summary = _pointSummary;
        _pointSummary.reset();
        summary->destroy();
    }
    Constants::isTutorial = false;
    // The finished scene stayed up behind the summary and is ended only now, before the map opens.
    endRunningScene();
    showDialogMap();
}

// Both marks are filled in whatever the message; a text without them is unchanged. With no
// progress the total reads 0.
void FlowController::showMessage(const Message& message, std::uint32_t points) {
    const std::uint32_t total = gameInfo ? gameInfo->getTotalScore() : 0;
    const std::string text = fillIn(message.text, points, total);
    const auto screen = makeMessage(message.title, text);
    _messageTextScreen = screen;
    if (GameMain* main = root()) main->addChild(screen);
}

void FlowController::showDialogMap() {
    showMap();
    const std::uint32_t level = Constants::difficultLevel;
    const FlowRules& rules = flowRules();
    const MapMessages& says = rules.messages;
    auto& scenes = gameInfo->sceneInfo;
    if (level != DifficultLevel::CASUAL) {
        const Message* message = nullptr;
        std::uint32_t points = 0;
        // The loop picks a message and shows it only afterwards, so several gates still lead to
        // one message. The points are those of the current difficulty: a shut gate asking 1000 on
        // NORMAL and 3000 on EXPERT names 3000 on EXPERT.
        for (const ScoreGate& g : rules.gates) {
            SceneInfo& gate = scenes[g.scene];
            if (gate.isEnable && !gate.isMsg) {
                message = &says.gateOpen;
                gate.isMsg = true;
            } else if (checkSceneIsOneComplete(g.first, g.scene) && !gate.isMsg) {
                message = &says.gateTutorial;
                points = level == DifficultLevel::NORMAL ? g.normal : g.expert;
            }
        }
        if (message) showMessage(*message, points);
    }
    // An unfinished run ends here, so its interstitial request has to be made before the return.
    if (!gameInfo->isCompleted()) {
        if (rules.adAfterMapPass) requestInterstitial();
        return;
    }
    SceneInfo& last = scenes.back();
    if (level == DifficultLevel::CASUAL || level == DifficultLevel::NORMAL) {
        // The mark is set after showing, so later visits to the map stay silent on CASUAL and
        // NORMAL. The EXPERT message appears on each pass with a completed run.
        if (Constants::isFinishedCasualNormal && !last.isMsg) {
            showMessage(level == DifficultLevel::CASUAL ? says.casualDone : says.normalDone);
            last.isMsg = true;
        }
    } else {
        showMessage(says.expertDone);
    }
    reportGameState(bridge::GAMESTATE_GAME_END);
    if (rules.adAfterMapPass) requestInterstitial();
}

void FlowController::requestInterstitial() {
    // The log entry is written only if the request did not throw.
    try {
        bridge::statics::show3rdPartyAd();
        bridge::statics::log("show3rdPartyAd()");
    } catch (const std::exception& e) {
        runtime::logError("Controller", std::string("cannot ask for an interstitial: ") + e.what());
    }
}

}  // namespace engine
