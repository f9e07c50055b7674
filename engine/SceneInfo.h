#pragma once
// Progress of one scene: open on the map, its message shown, and per search type whether it
// was finished and with what score.
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/core/Value.h"

namespace engine {

class SceneInfo {
  public:
    SceneInfo();  // the running game's slot count, everything 0 or false
    explicit SceneInfo(std::uint32_t slots);

    bool isEnable = false;
    bool isMsg = false;
    std::vector<std::uint32_t> hoType;  // 1 once the search type was finished here
    std::vector<std::int32_t> score;    // score of the last finished play of the type

    // Slot k of either array; a slot the arrays do not hold reads 0.
    std::uint32_t doneAt(std::size_t slot) const;
    std::int32_t scoreAt(std::size_t slot) const;

    runtime::Value toValue() const;
    // A plain record with the four properties; nullopt when one is missing or of the wrong
    // kind, or when an array holds fewer than minSlots slots.
    static std::optional<SceneInfo> fromValue(const runtime::Value& v, std::uint32_t minSlots);

    bool operator==(const SceneInfo&) const = default;
};

}  // namespace engine
