/*
 * Resets each holder of engine-wide state in turn; the countdown's instance slot is emptied before
 * Constants drops its own timer reference.
 */
#include "engine/core/EngineState.h"

#include "engine/core/Constants.h"
#include "engine/core/Sounds.h"
#include "engine/level/RunningLevel.h"
#include "engine/level/TimeManager.h"
#include "engine/save/SaveData.h"

namespace engine {

void resetEngineState(const GameVariant& variant) {
    TimeManager::resetInstance();
    Constants::init(variant);
    RunningLevel::clear();
    SaveData::gameName.clear();
    Sounds::reset();
}

}  // namespace engine
