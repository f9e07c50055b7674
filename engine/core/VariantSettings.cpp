/*
 * Picks countdown length and hint recharge by difficulty: fixed values for a fresh choice, the
 * game's own for a continued run. Whatever is not EXPERT, CASUAL included, takes the normal
 * values.
 */
#include "engine/core/VariantSettings.h"

#include "engine/core/DifficultLevel.h"

namespace engine {

CountdownSettings chosenCountdown(std::uint32_t difficultLevel) {
    return difficultLevel == DifficultLevel::EXPERT ? CountdownSettings{30, 20}
                                                    : CountdownSettings{60, 10};
}

CountdownSettings continuedCountdown(const VariantSettings& game,
                                     std::uint32_t savedDifficultLevel) {
    return savedDifficultLevel == DifficultLevel::EXPERT ? game.continueExpert
                                                         : game.continueNormal;
}

}  // namespace engine
