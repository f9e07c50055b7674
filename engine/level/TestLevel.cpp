/*
 * Opens a single level straight from a choice of mode, search type and difficulty, and keeps
 * replaying it. Both openers write the choice into Constants, build the level, then hand it to
 * showAndReplay with a function that calls the same opener again; a finish or a time-up runs that
 * function after a delay. registerTestLevel exposes the openers as static methods, which parse
 * their text arguments first and return false when nothing was opened.
 */
#include "engine/level/TestLevel.h"

#include <functional>
#include <string>

#include "engine/GameMain.h"
#include "engine/core/Constants.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/GameMode.h"
#include "engine/core/HoType.h"
#include "engine/flow/BaseController.h"
#include "engine/level/PanelHo.h"
#include "engine/level/SceneCatalogue.h"
#include "engine/level/TimeManager.h"
#include "engine/screens/Menu.h"
#include "runtime/core/Log.h"
#include "runtime/module/Module.h"
#include "runtime/time/Tween.h"

namespace engine {

namespace {

constexpr double kReplaySeconds = 2;

// The table of the module's test level (one per module).
std::string gTable;

using Reopen = std::function<void()>;

// The level is held weakly and looked up again after the delay: if it has died or been taken off
// its parent by then, nothing is replayed. The delayed call owns a copy of reopen, so destroying
// the level first cannot take the function away.
void replayLater(const std::weak_ptr<BaseHO>& weak, Reopen reopen) {
    runtime::Tween::delayedCall(kReplaySeconds, [weak, reopen] {
        const auto level = weak.lock();
        if (!level || !level->parent()) return;
        level->destroy();
        reopen();
    });
}

// Has to run before the level is built, because scene constructors read these globals. A menu
// still on screen is destroyed so that it does not stay up with the level.
void applyChoice(const LevelChoice& choice) {
    if (Constants::settings().hasGameMode) Constants::gameMode = choice.gameMode;
    Constants::hoType = choice.hoType;
    Constants::chooseDifficulty(choice.difficulty);
    if (BaseController* controller = BaseController::instance())
        if (const auto& menu = controller->menu(); menu && menu->parent()) menu->destroy();
}

// Shows the level on the game's root and plays it again after each finish or time-up.
void showAndReplay(const std::shared_ptr<BaseHO>& level, Reopen reopen) {
    // The listeners belong to the level, so a shared pointer captured in them would make it own
    // itself and never be freed.
    std::weak_ptr<BaseHO> weak = level;
    level->addEventListener(CustomEvents::SCENE_FINISHED, [weak, reopen](runtime::Event&) {
        runtime::logInfo("TestLevel", "level finished with " +
                                          std::to_string(Constants::scorePoints) + " points");
        Constants::CURRENT_ZOOM_SCALE = 1;
        replayLater(weak, reopen);
    });
    level->addEventListener(CustomEvents::TIME_END, [weak, reopen](runtime::Event&) {
        runtime::logInfo("TestLevel", "time is up");
        replayLater(weak, reopen);
    });
    if (GameMain* main = GameMain::instance()) main->addChild(level);
}

}  // namespace

// Checks mode, search type and difficulty in that order and stops at the first unknown word with a
// log entry. The words are matched exactly, in lower case. "arcade" is accepted in a game without
// play modes too, where applyChoice then leaves the mode alone.
std::optional<LevelChoice> parseLevelChoice(std::string_view mode, std::string_view search,
                                            std::string_view difficulty) {
    LevelChoice choice;
    if (mode == "story" && Constants::settings().hasGameMode) {
        choice.gameMode = GameMode::STORY;
    } else if (mode == "arcade") {
        choice.gameMode = GameMode::ARCADE;
    } else {
        runtime::logError("TestLevel", "no play mode \"" + std::string(mode) + "\" in this game");
        return std::nullopt;
    }
    if (search == "images") {
        choice.hoType = HoType::IMAGES;
    } else if (search == "shapes") {
        choice.hoType = HoType::SHAPES;
    } else if (search == "words") {
        choice.hoType = HoType::WORDS;
    } else if (search == "anagram" && HoType::hasAnagram()) {
        choice.hoType = HoType::ANAGRAM;
    } else if (search == "frenzy") {  // no screen or runner offers it: nothing to find
        choice.hoType = HoType::frenzy();
    } else {
        runtime::logError("TestLevel",
                          "no search type \"" + std::string(search) + "\" in this game");
        return std::nullopt;
    }
    if (difficulty == "casual") {
        choice.difficulty = DifficultLevel::CASUAL;
    } else if (difficulty == "normal") {
        choice.difficulty = DifficultLevel::NORMAL;
    } else if (difficulty == "expert") {
        choice.difficulty = DifficultLevel::EXPERT;
    } else {
        runtime::logError("TestLevel", "no difficulty \"" + std::string(difficulty) + "\"");
        return std::nullopt;
    }
    return choice;
}

TestLevel::TestLevel(std::string_view table, std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseHO(std::move(library)) {
    setName("testLevel");
    setTable(table);
    createScene();
}

std::shared_ptr<TestLevel> openTestLevel(std::string_view table, const LevelChoice& choice) {
    // On a replay the table is a view of gTable itself, so the pointers match and the copy is
    // skipped. Otherwise gTable is replaced, and only gTable is used from here on, as the replay
    // function reads it when it runs.
    if (table.data() != gTable.data()) gTable = std::string(table);
    applyChoice(choice);
    auto level = std::make_shared<TestLevel>(gTable);
    showAndReplay(level, [choice] { openTestLevel(gTable, choice); });
    // There is no map to open over a test level: the map button leaves the clock running.
    if (level->_panel) {
        // The payload that stands for the map differs by game, so it is chosen once here and
        // captured by the listener.
        const char* mapPayload = Constants::rules().mapOnMenuButton ? "menu_btn" : "map_btn";
        level->_panel->addEventListener(
            CustomEvents::BUTTON_CLICKED, [mapPayload](runtime::Event& e) {
                const auto* clicked = dynamic_cast<const CustomEvents*>(&e);
                if (!clicked || clicked->_data.toString() != mapPayload) return;
                runtime::logInfo("TestLevel", "no map over a test level");
                if (Constants::timer && Constants::timer->isPause()) Constants::timer->resumeTime();
            });
    }
    return level;
}

std::shared_ptr<BaseHO> openScene(const SceneCatalogue& scenes, int art,
                                  const LevelChoice& choice) {
    // A torch scene needs its plain class registered as well, even in story play, where build
    // would pick the torch one.
    if (!scenes.plain.contains(art)) {
        runtime::logError("TestLevel", "no scene of art number " + std::to_string(art));
        return nullptr;
    }
    // In story play a scene with a storyType overwrites the search type set here while it is being
    // constructed.
    applyChoice(choice);
    // The scene number is set before build, since a scene may read it during construction to end
    // the first-play tips. With the order 7, 3, 5, art 3 gives number 1; an art outside the order
    // leaves the number as it was.
    if (BaseController* controller = BaseController::instance())
        if (const auto index = scenes.sceneIndex.find(art); index != scenes.sceneIndex.end())
            controller->setCurrentSceneNum(static_cast<std::uint32_t>(index->second));
    auto level = scenes.build(art);
    if (!level) return nullptr;
    // The replay function keeps only this pointer, so the catalogue has to outlive the level and
    // its replays.
    const SceneCatalogue* catalogue = &scenes;
    showAndReplay(level, [catalogue, art, choice] { openScene(*catalogue, art, choice); });
    return level;
}

void registerTestLevel(runtime::ModuleContext& ctx, std::string_view table,
                       const SceneCatalogue* scenes) {
    const auto cls = ctx.classSpace()->defineClass(kTestLevelClass);
    if (!cls) return;
    // The methods can be called long after this function returns, so they capture their own copy
    // of the table and not the view.
    const std::string copy(table);
    if (scenes)
        cls->defineStaticMethod(
            "openScene", [scenes](const runtime::ValueList& args) -> runtime::Value {
                const auto text = [&](std::size_t i, const char* fallback) {
                    // A missing or non-string argument takes the fallback, while an unknown word
                    // is refused by parseLevelChoice. A call with 7 and "story" opens art 7 in
                    // story play with images at normal difficulty.
                    return i < args.size() && args[i].isString() ? args[i].toString()
                                                                 : std::string(fallback);
                };
                // Without arguments the art number is 0, which addPlain never assigns, as it
                // counts from 1.
                const int art = args.empty() ? 0 : static_cast<int>(args[0].toNumber());
                const auto choice =
                    parseLevelChoice(text(1, "arcade"), text(2, "images"), text(3, "normal"));
                if (!choice) return false;
                return openScene(*scenes, art, *choice) != nullptr;
            });
    cls->defineStaticMethod("open", [copy](const runtime::ValueList& args) -> runtime::Value {
        const auto text = [&](std::size_t i, const char* fallback) {
            return i < args.size() && args[i].isString() ? args[i].toString()
                                                         : std::string(fallback);
        };
        const auto choice =
            parseLevelChoice(text(0, "arcade"), text(1, "images"), text(2, "normal"));
        if (!choice) return false;
        // The captured copy has its own buffer, so the pointer test in openTestLevel fails and
        // gTable is filled afresh on each call.
        return openTestLevel(copy, *choice) != nullptr;
    });
}

}  // namespace engine
