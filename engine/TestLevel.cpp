/*
 * Plays one level in a loop for a chosen mode, search type and difficulty. The registered static
 * method parses the names and calls openTestLevel, which writes the choice to Constants, builds
 * the level and listens for its end. Either ending event leads to replayLater, which destroys the
 * level after a pause and opens a new one with the same choice. The table text stays in gTable
 * between rounds.
 */
#include "engine/TestLevel.h"

#include <string>

#include "engine/BaseController.h"
#include "engine/Constants.h"
#include "engine/CustomEvents.h"
#include "engine/DifficultLevel.h"
#include "engine/GameMain.h"
#include "engine/GameMode.h"
#include "engine/HoType.h"
#include "engine/Menu.h"
#include "engine/PanelHo.h"
#include "engine/TimeManager.h"
#include "runtime/core/Log.h"
#include "runtime/module/Module.h"
#include "runtime/time/Tween.h"

namespace engine {

namespace {

constexpr double kReplaySeconds = 2;

// The table of the module's test level (one per module).
std::string gTable;

// The level is held weakly during the wait, so the pending call does not keep it alive. A level
// that is gone or off the display by then is not replayed.
void replayLater(const std::weak_ptr<TestLevel>& weak, LevelChoice choice) {
    runtime::Tween::delayedCall(kReplaySeconds, [weak, choice] {
        const auto level = weak.lock();
        if (!level || !level->parent()) return;
        level->destroy();
        openTestLevel(gTable, choice);
    });
}

}  // namespace

std::optional<LevelChoice> parseLevelChoice(std::string_view mode, std::string_view search,
                                            std::string_view difficulty) {
    LevelChoice choice;
    // A known name can still be refused: without hasGameMode "story" falls through to the error
    // branch, as "anagram" does below in a game that lacks it.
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
    } else if (search == "anagram" && HoType::hasAnagram(Constants::variant())) {
        choice.hoType = HoType::ANAGRAM;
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
    // BaseScene's createScene walks the parsed table, so the table has to be set first.
    setTable(table);
    createScene();
}

std::shared_ptr<TestLevel> openTestLevel(std::string_view table, const LevelChoice& choice) {
    // A replay passes gTable itself, recognised by its data pointer, and then there is nothing to
    // copy.
    if (table.data() != gTable.data()) gTable = std::string(table);
    if (Constants::settings().hasGameMode) Constants::gameMode = choice.gameMode;
    // The level's constructor already builds the scene, so the choice is put in place before the
    // level is made.
    Constants::hoType = choice.hoType;
    Constants::chooseDifficulty(choice.difficulty);
    // Only a menu that is on display is destroyed; without a controller the level opens all the
    // same.
    if (BaseController* controller = BaseController::instance())
        if (const auto& menu = controller->menu(); menu && menu->parent()) menu->destroy();
    auto level = std::make_shared<TestLevel>(gTable);
    // The listeners are stored on the level itself, so a shared pointer captured in them would
    // form a cycle and the level would never be freed.
    std::weak_ptr<TestLevel> weak = level;
    level->addEventListener(CustomEvents::SCENE_FINISHED, [weak, choice](runtime::Event&) {
        runtime::logInfo("TestLevel", "level finished with " +
                                          std::to_string(Constants::scorePoints) + " points");
        // Puts the shared zoom back to 1, so that the next round does not start with the scale of
        // a zoomed-in finish.
        Constants::CURRENT_ZOOM_SCALE = 1;
        replayLater(weak, choice);
    });
    level->addEventListener(CustomEvents::TIME_END, [weak, choice](runtime::Event&) {
        runtime::logInfo("TestLevel", "time is up");
        replayLater(weak, choice);
    });
    if (GameMain* main = GameMain::instance()) main->addChild(level);
    // There is no map to open over a test level: the map button leaves the clock running.
    if (level->_panel) {
        const char* mapPayload = Constants::variant() == GameVariant::C ? "menu_btn" : "map_btn";
        // Capturing the bare pointer is enough, as it points to a string literal that lives as
        // long as the code.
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

void registerTestLevel(runtime::ModuleContext& ctx, std::string_view table) {
    const auto cls = ctx.classSpace()->defineClass(kTestLevelClass);
    if (!cls) return;
    // The registered method runs long after this call, when the caller's view may no longer be
    // valid, so it captures its own string.
    const std::string copy(table);
    cls->defineStaticMethod("open", [copy](const runtime::ValueList& args) -> runtime::Value {
        // A missing argument and one that is not a string both take the fallback, so open()
        // without arguments plays arcade, images, normal. A string that is not a known name is
        // refused instead.
        const auto text = [&](std::size_t i, const char* fallback) {
            return i < args.size() && args[i].isString() ? args[i].toString()
                                                         : std::string(fallback);
        };
        const auto choice =
            parseLevelChoice(text(0, "arcade"), text(1, "images"), text(2, "normal"));
        if (!choice) return false;
        return openTestLevel(copy, *choice) != nullptr;
    });
}

}  // namespace engine
