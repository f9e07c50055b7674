#pragma once
// Engine settings and engine-wide state of one game module. The fixed settings come from the
// running game's variant; the rest is state that the controller, the level, the items, the
// panel and the screens share while the game runs. Nothing is saved.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/VariantSettings.h"
#include "engine/level/PlayRules.h"

namespace engine {

struct GameVariant;
class TimeManager;

class Constants {
  public:
    Constants() = delete;

    // Puts every setting and every state member back at its load value for the variant, which
    // stays the running game's (it must outlive the module). A game module calls it once when
    // it is loaded.
    static void init(const GameVariant& variant);
    // The running game's variant (before init, the engine's defaults).
    static const GameVariant& variant();
    static const VariantSettings& settings();
    static const PlayRules& rules();

    // A whole number drawn uniformly from min to max, both included (runtime::random()).
    static double getRandom(double min, double max);

    // Difficulty choice: difficultLevel, GAME_TIME and hintDelay as the difficulty table says.
    static void chooseDifficulty(std::uint32_t level);
    // Arcade Continue: the saved difficulty with the continue row of the table.
    static void continueArcade(std::uint32_t savedLevel);

    // Fixed settings.
    static double SCENE_WIDTH;
    static double SCENE_HEIGHT;
    static double ZOOM_SCALE_MIN;
    static double ZOOM_SCALE_MAX;
    static double NUMBER_HO_ITEMS;
    static double TIME_TO_NEXT;
    static int GAME_TIME;
    static double hintDelay;
    static std::uint32_t sceneNumbers;

    // State.
    static std::uint32_t gameMode;  // games with story and arcade play
    static std::string extras;      // games with extras
    static std::uint32_t hoType;
    static std::uint32_t difficultLevel;
    static std::shared_ptr<TimeManager> timer;
    static int scorePoints;
    static double CURRENT_ZOOM_SCALE;
    static bool isSound;
    static bool isSfx;
    static bool isFirstPlay;
    static bool isTutorial;
    static bool isFinishedCasualNormal;
};

}  // namespace engine
