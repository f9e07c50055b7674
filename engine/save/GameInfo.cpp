/*
 * Turns a game's progress into a property map and back, and answers questions that span all its
 * scenes. A new record takes its length from Constants::sceneNumbers, and reading starts from such
 * a record and overwrites what it can, so the running game's constants must be in place first.
 * Writing and reading test the same hasGameMode setting, which keeps the story fields out of both
 * in games without a story.
 */
#include "engine/save/GameInfo.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/save/RecordReading.h"

namespace engine {

GameInfo::GameInfo() : sceneInfo(Constants::sceneNumbers) {}

bool GameInfo::isCompleted() const {
    // Counts the game's own slots: extra ones kept from a longer stored list have no say. With no
    // scenes at all the result is true.
    const std::uint32_t slots = Constants::settings().searchTypeSlots;
    return std::all_of(sceneInfo.begin(), sceneInfo.end(), [slots](const SceneInfo& s) {
        for (std::uint32_t k = 0; k < slots; ++k)
            if (s.doneAt(k) != 1) return false;
        return true;
    });
}

std::uint32_t GameInfo::getTotalScore() const {
    const std::uint32_t slots = Constants::settings().searchTypeSlots;
    // 64 bits hold any sum of 32-bit slots over the game's scenes without overflow.
    std::int64_t total = 0;
    // Negative slots lower the sum, so 150 and -20 give 130; the limits apply to the total and not
    // to single slots.
    for (const SceneInfo& s : sceneInfo)
        for (std::uint32_t k = 0; k < slots; ++k) total += s.scoreAt(k);
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(total, 0, std::numeric_limits<std::uint32_t>::max()));
}

runtime::Value GameInfo::toValue() const {
    runtime::ValueList scenes;
    scenes.reserve(sceneInfo.size());
    for (const SceneInfo& s : sceneInfo) scenes.push_back(s.toValue());
    runtime::Value v = runtime::Value::map();
    v.set("difficultLevel", difficultLevel);
    v.set("sceneInfo", std::move(scenes));
    v.set("isFinishedCasualNormal", isFinishedCasualNormal);
    if (Constants::settings().hasGameMode) {
        v.set("currentSceneNum", currentSceneNum);
        v.set("gameMode", gameMode);
    }
    return v;
}

std::optional<GameInfo> GameInfo::fromValue(const runtime::Value& v) {
    if (!v.isMap()) return std::nullopt;
    const VariantSettings& game = Constants::settings();
    // The empty path makes top-level properties appear in the log under their bare names.
    const PropertyReader reader(v, "");
    // Starts with the running game's defaults, which stay wherever a read below fails.
    GameInfo info;
    // EXPERT is the highest value accepted; a larger stored number leaves the default.
    reader.read("difficultLevel", info.difficultLevel, DifficultLevel::EXPERT);
    reader.read("isFinishedCasualNormal", info.isFinishedCasualNormal);
    if (game.hasGameMode) {
        constexpr auto kMax = std::numeric_limits<std::uint32_t>::max();
        reader.read("currentSceneNum", info.currentSceneNum, kMax);
        reader.read("gameMode", info.gameMode, kMax);
    }

    // One entry per scene of the game: a shorter list is padded with fresh entries, a longer
    // one cut, since no scene index reaches beyond the game's scenes.
    const runtime::Value stored = reader.get("sceneInfo");
    // The list pointer comes from stored, so stored has to stay in scope while the scenes are
    // read.
    const runtime::ValueList* scenes = stored.asList();
    if (!scenes) {
        logStoredProperty("sceneInfo", stored.isUndefined()
                                           ? "is missing; every scene takes its defaults"
                                           : "is not a list; every scene takes its defaults");
        return info;
    }
    if (scenes->size() != info.sceneInfo.size())
        logStoredProperty("sceneInfo", "has " + std::to_string(scenes->size()) + " scenes; " +
                                           (scenes->size() < info.sceneInfo.size()
                                                ? "the missing ones take their defaults"
                                                : "the ones beyond the game's are dropped"));
    // With 10 stored scenes in a game of 12, entries 0 to 9 are read and 10 and 11 stay fresh;
    // with 15 stored, the last three are ignored.
    const std::size_t kept = std::min(scenes->size(), info.sceneInfo.size());
    for (std::size_t i = 0; i < kept; ++i)
        info.sceneInfo[i] = SceneInfo::fromValue((*scenes)[i], game.searchTypeSlots,
                                                 "sceneInfo[" + std::to_string(i) + "]");
    return info;
}

}  // namespace engine
