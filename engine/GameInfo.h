#pragma once
// A game's whole progress: the arcade difficulty, one SceneInfo per scene, the Expert flag
// and, in games with a story, the story position.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/SceneInfo.h"
#include "runtime/core/Value.h"

namespace engine {

class GameInfo : public runtime::Object {
  public:
    static constexpr const char* kAlias = "GameInfo";

    GameInfo();  // defaults for the running game: one fresh SceneInfo per scene

    std::uint32_t difficultLevel = 0;
    std::vector<SceneInfo> sceneInfo;
    bool isFinishedCasualNormal = false;
    std::uint32_t currentSceneNum = 0;  // games A and B
    std::uint32_t gameMode = 0;         // games A and B; always 0

    // Every search-type slot of every scene is done.
    bool isCompleted() const;
    // Sum of the score slots of every scene. A slot below 0 counts as 0, so the total never
    // wraps around into a huge value.
    std::uint32_t getTotalScore() const;

    // The stored properties in their order; games without a story leave out the story fields.
    runtime::Value toValue() const;
    // nullopt when the value is not a whole record of the running game (missing or mistyped
    // properties, fewer scenes or slots than the game has, a difficulty out of range).
    static std::optional<GameInfo> fromValue(const runtime::Value& v);

    std::string className() const override { return kAlias; }
};

}  // namespace engine
