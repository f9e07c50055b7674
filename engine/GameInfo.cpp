/*
 * Turns a game's progress into a stored value and back, and sums it up as completion and total
 * score. The running variant's settings decide how many slots count and whether the story fields
 * are present, so Constants must be initialised for the right game before a record is made, read
 * or written.
 */
#include "engine/GameInfo.h"

#include <algorithm>
#include <limits>

#include "engine/Constants.h"
#include "engine/DifficultLevel.h"
#include "engine/RecordReading.h"

namespace engine {

namespace {

std::optional<std::uint32_t> readUInt(const runtime::Value& v, std::uint32_t max) {
    const auto n = wholeNumberIn(v, 0, max);
    if (!n) return std::nullopt;
    return static_cast<std::uint32_t>(*n);
}

}  // namespace

GameInfo::GameInfo() : sceneInfo(Constants::sceneNumbers) {}

bool GameInfo::isCompleted() const {
    const std::uint32_t slots = Constants::settings().searchTypeSlots;
    return std::all_of(sceneInfo.begin(), sceneInfo.end(), [slots](const SceneInfo& s) {
        // Just the variant's own slots are checked, and a slot counts as done at exactly 1.
        for (std::uint32_t k = 0; k < slots; ++k)
            if (s.doneAt(k) != 1) return false;
        return true;
    });
}

std::uint32_t GameInfo::getTotalScore() const {
    const std::uint32_t slots = Constants::settings().searchTypeSlots;
    // Adding in 64 bits lets the sum pass the 32-bit limit before it is capped: scores of
    // 2147483647, 2147483647 and 5 make 4294967299, which is returned as 4294967295.
    std::uint64_t total = 0;
    for (const SceneInfo& s : sceneInfo)
        for (std::uint32_t k = 0; k < slots; ++k)
            total += static_cast<std::uint64_t>(std::max<std::int32_t>(s.scoreAt(k), 0));
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(total, std::numeric_limits<std::uint32_t>::max()));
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
    const auto difficulty = readUInt(v.get("difficultLevel"), DifficultLevel::EXPERT);
    const runtime::Value finished = v.get("isFinishedCasualNormal");
    const runtime::ValueList* scenes = v.get("sceneInfo").asList();
    // More scenes than the game has are accepted, and the loop below reads them too, so they count
    // in the score and in completion.
    if (!difficulty || !finished.isBool() || !scenes || scenes->size() < game.sceneNumbers)
        return std::nullopt;

    GameInfo info;
    info.difficultLevel = *difficulty;
    info.isFinishedCasualNormal = finished.toBool();
    // The constructor has already filled in fresh scenes; without the clear the stored ones would
    // land after them.
    info.sceneInfo.clear();
    info.sceneInfo.reserve(scenes->size());
    for (const runtime::Value& scene : *scenes) {
        auto s = SceneInfo::fromValue(scene, game.searchTypeSlots);
        // One unreadable scene rejects the whole record, so a caller never gets a partly read one.
        if (!s) return std::nullopt;
        info.sceneInfo.push_back(std::move(*s));
    }
    if (game.hasGameMode) {
        constexpr auto kMax = std::numeric_limits<std::uint32_t>::max();
        const auto sceneNum = readUInt(v.get("currentSceneNum"), kMax);
        const auto mode = readUInt(v.get("gameMode"), kMax);
        if (!sceneNum || !mode) return std::nullopt;
        info.currentSceneNum = *sceneNum;
        info.gameMode = *mode;
    }
    return info;
}

}  // namespace engine
