#pragma once
// A game's whole progress: the arcade difficulty, one SceneInfo per scene, the Expert flag
// and, in games with a story, the story position.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/save/SceneInfo.h"
#include "runtime/core/Value.h"

namespace engine {

class GameInfo : public runtime::Object {
  public:
    static constexpr const char* kAlias = "GameInfo";

    GameInfo();  // defaults for the running game: one fresh SceneInfo per scene

    std::uint32_t difficultLevel = 0;
    std::vector<SceneInfo> sceneInfo;
    bool isFinishedCasualNormal = false;
    std::uint32_t currentSceneNum = 0;  // games with a story
    std::uint32_t gameMode = 0;         // games with a story; always 0

    // Every search-type slot of every scene is done.
    bool isCompleted() const;
    // Sum of the score slots of every scene, as stored (a slot may be below 0). The total is
    // held at 0 rather than wrapping around into a huge value, and at the 32-bit maximum.
    std::uint32_t getTotalScore() const;

    // The stored properties in their order; games without a story leave out the story fields.
    runtime::Value toValue() const;
    // The stored properties read by name (see PropertyReader): one that is missing or of the
    // wrong type takes its default and is logged, the scene list takes the game's length, and
    // the rest is kept. nullopt only when the value is no record at all.
    static std::optional<GameInfo> fromValue(const runtime::Value& v);

    std::string className() const override { return kAlias; }
};

}  // namespace engine
