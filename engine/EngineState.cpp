/*
 * Clears shared engine state left by an earlier game and loads the given variant's constants
 * before a module starts.
 */
#include "engine/EngineState.h"

#include "engine/Constants.h"
#include "engine/RunningLevel.h"
#include "engine/SaveData.h"
#include "engine/Sounds.h"
#include "engine/TimeManager.h"

namespace engine {

void resetEngineState(GameVariant variant) {
    TimeManager::resetInstance();
    Constants::init(variant);
    RunningLevel::clear();
    SaveData::gameName.clear();
    Sounds::reset();
}

}  // namespace engine
