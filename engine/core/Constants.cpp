/*
 * Defines the state shared across the engine and fills it from the running game's variant. init
 * sets the load values; later chooseDifficulty or continueArcade replaces the countdown length and
 * hint delay. Settings and rules are not copied as a whole but read through the stored variant
 * pointer.
 */
#include "engine/core/Constants.h"

#include <cmath>

#include "engine/core/DifficultLevel.h"
#include "engine/core/GameMode.h"
#include "engine/core/GameVariant.h"
#include "engine/core/HoType.h"
#include "runtime/time/Random.h"

namespace engine {

namespace {

const GameVariant* gVariant = nullptr;

// The defaults are created on the first call, so a reader that comes before init still gets a
// valid variant.
const GameVariant& running() {
    static const GameVariant defaults;
    return gVariant ? *gVariant : defaults;
}

}  // namespace

double Constants::SCENE_WIDTH = 1024;
double Constants::SCENE_HEIGHT = 600;
double Constants::ZOOM_SCALE_MIN = 1;
double Constants::ZOOM_SCALE_MAX = 2;
double Constants::NUMBER_HO_ITEMS = 9;
double Constants::TIME_TO_NEXT = 1;
int Constants::GAME_TIME = 60;
double Constants::hintDelay = 20;
std::uint32_t Constants::sceneNumbers = 19;
std::uint32_t Constants::gameMode = GameMode::STORY;
std::string Constants::extras;
std::uint32_t Constants::hoType = HoType::IMAGES;
std::uint32_t Constants::difficultLevel = DifficultLevel::CASUAL;
std::shared_ptr<TimeManager> Constants::timer;
int Constants::scorePoints = 0;
double Constants::CURRENT_ZOOM_SCALE = 1;
bool Constants::isSound = true;
bool Constants::isSfx = true;
bool Constants::isFirstPlay = true;
bool Constants::isTutorial = false;
bool Constants::isFinishedCasualNormal = false;

// Every static is assigned again, since values from an earlier run would otherwise remain. A new
// static therefore needs a line here as well as its definition above.
void Constants::init(const GameVariant& variant) {
    gVariant = &variant;
    const VariantSettings& v = variant.settings;
    SCENE_WIDTH = 1024;
    SCENE_HEIGHT = 600;
    ZOOM_SCALE_MIN = 1;
    ZOOM_SCALE_MAX = v.zoomScaleMax;
    NUMBER_HO_ITEMS = v.numberHoItems;
    TIME_TO_NEXT = 1;
    GAME_TIME = v.gameTime;
    hintDelay = v.hintDelay;
    sceneNumbers = v.sceneNumbers;
    gameMode = GameMode::STORY;
    extras.clear();
    hoType = HoType::IMAGES;
    difficultLevel = DifficultLevel::CASUAL;
    timer.reset();
    scorePoints = 0;
    CURRENT_ZOOM_SCALE = 1;
    isSound = true;
    isSfx = true;
    isFirstPlay = true;
    isTutorial = false;
    isFinishedCasualNormal = false;
}

const GameVariant& Constants::variant() {
    return running();
}

const VariantSettings& Constants::settings() {
    return running().settings;
}

const PlayRules& Constants::rules() {
    return running().rules;
}

double Constants::getRandom(double min, double max) {
    const double r = runtime::random();
    // The + 1 makes max reachable: for 1 to 6, a draw of 0.5 gives floor(3.0) + 1 = 4 and 0.99
    // gives floor(5.94) + 1 = 6.
    return std::floor(r * (max - min + 1)) + min;
}

void Constants::chooseDifficulty(std::uint32_t level) {
    difficultLevel = level;
    const CountdownSettings c = chosenCountdown(level);
    GAME_TIME = c.gameTime;
    hintDelay = c.hintDelay;
}

// Unlike chooseDifficulty this also depends on the running game, so the same level can get another
// countdown when a run is continued.
void Constants::continueArcade(std::uint32_t savedLevel) {
    difficultLevel = savedLevel;
    const CountdownSettings c = continuedCountdown(running().settings, savedLevel);
    GAME_TIME = c.gameTime;
    hintDelay = c.hintDelay;
}

}  // namespace engine
