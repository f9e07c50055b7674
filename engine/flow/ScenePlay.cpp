/*
 * Runs a scene play from its start to the way on. startHoScene builds the scene, makes it the
 * controller's current one and listens for its finish and its time-up. A finished arcade play is
 * scored and saved, then goes through the point summary to the map and its messages; a finished
 * story play advances the chapter, is saved, and leads to a cut scene or, after the last scene, to
 * the menu. The current scene and the progress belong to the controller, so both classes work on
 * the same state.
 */
#include "engine/flow/ScenePlay.h"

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
#include "engine/screens/EndScreen.h"
#include "engine/screens/Messages.h"
#include "engine/screens/PointSummary.h"
#include "runtime/core/Log.h"

namespace engine {

namespace {

std::string number(std::uint32_t n) {
    return std::to_string(n);
}

}  // namespace

ScenePlay::ScenePlay(FlowController& flow, const SceneCatalogue* scenes)
    : flow_(flow), scenes_(scenes) {}

ScenePlay::~ScenePlay() = default;

// In a game with play modes, the index one past the last scene stands for the end screen. It is
// tested before the catalogue, so it needs no entry there. A null result means that no scene could
// be found, and the reason is in the log.
std::shared_ptr<BaseScene> ScenePlay::makeScene(std::uint32_t index) const {
    if (Constants::settings().hasGameMode && index == Constants::sceneNumbers)
        return std::make_shared<EndScreen>();
    if (!scenes_) {
        runtime::logError("Controller", "the game has no scene classes");
        return nullptr;
    }
    // Negative places are skipped before the cast, because -1 would turn into a huge unsigned
    // index.
    for (const auto& [art, place] : scenes_->sceneIndex)
        if (place >= 0 && static_cast<std::uint32_t>(place) == index) return scenes_->build(art);
    runtime::logError("Controller", "no scene at index " + number(index));
    return nullptr;
}

void ScenePlay::startHoScene(std::uint32_t index) {
    BaseController::reportGameState(bridge::GAMESTATE_PLAYING);
    auto scene = makeScene(index);
    // Box and map close even if no scene could be made; the current scene and its listeners then
    // stay as they were.
    if (flowRules().boxDialogs) flow_.closeMsgBox();
    flow_.closeMap();
    if (!scene) return;
    // Must run before the assignment below: the listener ids belong to the old scene, which is
    // still the current one here.
    unlistenScene();
    flow_._currentScene = std::move(scene);
    listenToScene();
    if (GameMain* main = GameMain::instance()) main->addChild(flow_._currentScene);
}

// The controller owns this scene play: while it lives, so does the scene play.
void ScenePlay::listenToScene() {
    // The handlers hold the controller weakly. A shared pointer would make a ring, as the
    // controller owns the scene and the scene keeps its handlers.
    std::weak_ptr<FlowController> self = flow_.sharedAs<FlowController>();
    BaseScene& scene = *flow_._currentScene;
    finishedListener_ =
        scene.addEventListener(CustomEvents::SCENE_FINISHED, [self](runtime::Event& e) {
            if (const auto c = self.lock()) c->onSceneFinished(e);
        });
    timeEndListener_ =
        scene.addEventListener(CustomEvents::TIME_END, [self, this](runtime::Event&) {
            if (self.lock()) onTimeEnd();
        });
}

// Drops its own listener before passing the event on, so one scene start leads to at most one
// time-up. The finish listener stays in place.
void ScenePlay::onTimeEnd() {
    if (flow_._currentScene && timeEndListener_ != 0)
        (void)flow_._currentScene->removeEventListener(timeEndListener_);
    timeEndListener_ = 0;
    flow_.onTimeEnd();
}

void ScenePlay::unlistenScene() {
    if (flow_._currentScene) {
        if (finishedListener_ != 0)
            (void)flow_._currentScene->removeEventListener(finishedListener_);
        if (timeEndListener_ != 0) (void)flow_._currentScene->removeEventListener(timeEndListener_);
    }
    // An id of 0 means not listening, so a second call finds nothing to remove.
    finishedListener_ = 0;
    timeEndListener_ = 0;
}

// Gates count from 1, so gate 2 reads gates[1], and an unknown gate stays shut. With a normal
// threshold of 1000, a total of 999 fails on NORMAL and 1000 passes on to the block check. CASUAL
// has no threshold and depends on the block alone.
bool ScenePlay::checkSet(std::uint32_t gate) const {
    const auto& gates = flowRules().gates;
    if (!flow_.gameInfo || gate < 1 || gate > gates.size()) return false;
    const ScoreGate& g = gates[gate - 1];
    const std::uint32_t total = flow_.gameInfo->getTotalScore();
    if ((Constants::difficultLevel == DifficultLevel::EXPERT && total < g.expert) ||
        (Constants::difficultLevel == DifficultLevel::NORMAL && total < g.normal))
        return false;
    const std::uint32_t slots = Constants::settings().searchTypeSlots;
    // The gate's own scene is not part of its block: with first 0 and scene 6, scenes 0 to 5 each
    // need at least one search type done.
    for (std::uint32_t i = g.first; i < g.scene && i < flow_.gameInfo->sceneInfo.size(); ++i) {
        bool any = false;
        for (std::uint32_t k = 0; k < slots; ++k)
            any = any || flow_.gameInfo->sceneInfo[i].doneAt(k) == 1;
        if (!any) return false;
    }
    return true;
}

bool ScenePlay::checkSceneIsOneComplete(std::uint32_t from, std::uint32_t to) const {
    if (!flow_.gameInfo) return false;
    const std::uint32_t slots = Constants::settings().searchTypeSlots;
    for (std::uint32_t i = from; i < to && i < flow_.gameInfo->sceneInfo.size(); ++i) {
        std::uint32_t done = 0;
        // The comparison adds 0 or 1, so a scene with two search types done counts 2 and fails the
        // test, as does an untouched one.
        for (std::uint32_t k = 0; k < slots; ++k)
            done += flow_.gameInfo->sceneInfo[i].doneAt(k) == 1;
        if (done != 1) return false;
    }
    return true;
}

// Records an arcade scene play: search type done, time bonus, score, next scene, gates.
void ScenePlay::scoreArcadePlay() {
    const std::uint32_t index = flow_.currentSceneNum();
    if (!flow_.gameInfo || index >= flow_.gameInfo->sceneInfo.size()) {
        runtime::logError("Controller", "no progress entry for scene " + number(index));
        return;
    }
    const std::uint32_t level = Constants::difficultLevel;
    // The clock stops before its counter is read for the bonus below.
    if (level != DifficultLevel::CASUAL && Constants::timer) Constants::timer->stopTime();
    SceneInfo& e = flow_.gameInfo->sceneInfo[index];
    const std::uint32_t k = Constants::hoType;
    // Both lists grow on demand up to this search type; the slots added start at 0.
    if (e.hoType.size() <= k) e.hoType.resize(k + 1, 0);
    if (e.score.size() <= k) e.score.resize(k + 1, 0);
    // Set ahead of the completion and gate checks below, so that they run on progress that
    // includes this play.
    e.hoType[k] = 1;
    if (level != DifficultLevel::CASUAL) {
        // A counter at 29 on NORMAL adds 30 * 2 = 60 points. Without a running scene, panel or
        // counter, -1 stands in and adds nothing.
        const BaseHO* running = BaseHO::instance();
        const TimerTextField* counter =
            running && running->_panel ? running->_panel->timerTextField() : nullptr;
        // The seconds left never count below 0, so the bonus is never negative.
        Constants::scorePoints += bonusSeconds(counter ? counter->_sTime : -1) * bonusFactor(level);
    }
    if (level != DifficultLevel::EXPERT && flow_.gameInfo->isCompleted()) {
        Constants::isFinishedCasualNormal = true;
        flow_.gameInfo->isFinishedCasualNormal = true;
    }
    // Stored once the bonus is in, and before checkSet asks for the total score. It replaces the
    // earlier score of this search type.
    e.score[k] = Constants::scorePoints;
    if (index + 1 < Constants::sceneNumbers) flow_.gameInfo->sceneInfo[index + 1].isEnable = true;
    if (level == DifficultLevel::CASUAL) return;
    const auto& gates = flowRules().gates;
    // Comes after the next scene is enabled, because the gate has the last word: if scene 5 is
    // finished and a gate guards scene 6, the line above opens 6 and this loop shuts it again
    // unless the gate's rule holds.
    for (std::uint32_t g = 1; g <= gates.size(); ++g)
        flow_.gameInfo->sceneInfo[gates[g - 1].scene].isEnable = checkSet(g);
}

void ScenePlay::onSceneFinished(runtime::Event& event) {
    Constants::CURRENT_ZOOM_SCALE = 1;
    BaseController::reportGameState(bridge::GAMESTATE_LEVEL_END);
    // Taken before scoring adds the time bonus, so the summary receives the points without it.
    const int itemScore = Constants::scorePoints;
    if (flow_._currentScene && finishedListener_ != 0)
        (void)flow_._currentScene->removeEventListener(finishedListener_);
    finishedListener_ = 0;
    const bool arcade = !flow_.story();
    if (!flow_.gameInfo) flow_.gameInfo = std::make_shared<GameInfo>();
    if (arcade) {
        scoreArcadePlay();
    } else {
        // The chapter moves on before the save, so the saved progress names the next scene and not
        // the one just finished.
        flow_.setCurrentSceneNum(flow_.currentSceneNum() + 1);
        flow_.gameInfo->currentSceneNum = flow_.currentSceneNum();
    }
    flow_.saveProgress();
    if (arcade) {
        showPointSummary(itemScore);
    } else {
        // The scene carried by the event is preferred, with the current scene as fallback. Its
        // name is read before endRunningScene takes the scene down.
        const auto* e = dynamic_cast<const CustomEvents*>(&event);
        const auto finished = e ? e->dataAs<BaseScene>() : nullptr;
        const bool last = (finished              ? finished->name()
                           : flow_._currentScene ? flow_._currentScene->name()
                                                 : "") == "LastScene";
        flow_.endRunningScene();
        if (last) {
            BaseController::reportGameState(bridge::GAMESTATE_GAME_END);
            flow_.setCurrentSceneNum(0);
            flow_.startMenu();
            return;
        }
        flow_.playCutScene();
    }
    // Games that set the flag make their arcade request in showDialogMap instead. The story's end
    // has already returned and makes none here.
    if (!flowRules().adAfterMapPass) requestInterstitial();
}

void ScenePlay::showPointSummary(int itemScore) {
    _pointSummary = std::make_shared<PointSummary>(itemScore);
    if (GameMain* main = GameMain::instance()) main->addChild(_pointSummary);
    std::weak_ptr<FlowController> self = flow_.sharedAs<FlowController>();
    summaryListener_ = _pointSummary->addEventListener(CustomEvents::BUTTON_CLICKED,
                                                       [self, this](runtime::Event&) {
                                                           if (self.lock()) onPointSummaryClicked();
                                                       });
}

void ScenePlay::closePointSummary() {
    destroyAndForget(_pointSummary);
}

void ScenePlay::onPointSummaryClicked() {
    if (_pointSummary) {
        if (summaryListener_ != 0) (void)_pointSummary->removeEventListener(summaryListener_);
        summaryListener_ = 0;
        // The local copy keeps the summary alive while the member is emptied first, so code run by
        // destroy() finds no summary up.
        const auto summary = _pointSummary;
        _pointSummary.reset();
        summary->destroy();
    }
    Constants::isTutorial = false;
    flow_.endRunningScene();
    showDialogMap();
}

void ScenePlay::showMessage(const Message& message, std::uint32_t points) {
    const std::uint32_t total = flow_.gameInfo ? flow_.gameInfo->getTotalScore() : 0;
    const std::string text = fillIn(message.text, points, total);
    const auto screen = makeMessage(message.title, text);
    _messageTextScreen = screen;
    if (GameMain* main = GameMain::instance()) main->addChild(screen);
}

// The map opens first, so that a message is added after it. Needs existing progress, which
// onSceneFinished creates if there is none.
void ScenePlay::showDialogMap() {
    flow_.showMap();
    const std::uint32_t level = Constants::difficultLevel;
    const FlowRules& rules = flowRules();
    const MapMessages& says = rules.messages;
    auto& scenes = flow_.gameInfo->sceneInfo;
    if (level != DifficultLevel::CASUAL) {
        const Message* message = nullptr;
        std::uint32_t points = 0;
        // One message at most goes up for the gates, and a later gate's replaces an earlier one's.
        // An opened gate is marked as told; the notice for a shut gate sets no mark, so it returns
        // while each scene of the block has exactly one search type done.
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
    if (!flow_.gameInfo->isCompleted()) {
        if (rules.adAfterMapPass) requestInterstitial();
        return;
    }
    // The last scene's message mark doubles as the mark for the completion message, which CASUAL
    // and NORMAL therefore show once. EXPERT does not look at it.
    SceneInfo& last = scenes.back();
    if (level == DifficultLevel::CASUAL || level == DifficultLevel::NORMAL) {
        if (Constants::isFinishedCasualNormal && !last.isMsg) {
            showMessage(level == DifficultLevel::CASUAL ? says.casualDone : says.normalDone);
            last.isMsg = true;
        }
    } else {
        showMessage(says.expertDone);
    }
    BaseController::reportGameState(bridge::GAMESTATE_GAME_END);
    if (rules.adAfterMapPass) requestInterstitial();
}

// A standard exception from the bridge ends in the log, so a failed request does not break off the
// flow.
void ScenePlay::requestInterstitial() {
    try {
        bridge::statics::show3rdPartyAd();
        bridge::statics::log("show3rdPartyAd()");
    } catch (const std::exception& e) {
        runtime::logError("Controller", std::string("cannot ask for an interstitial: ") + e.what());
    }
}

}  // namespace engine
