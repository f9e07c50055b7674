#pragma once
// Progress of one scene: open on the map, its message shown, and per search type whether it
// was finished and with what score.
#include <cstdint>
#include <string>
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
    // A plain record with the four properties, read by name: a property that is missing or
    // of the wrong type, and anything that is no record at all, takes its default (logged
    // under path). Arrays hold at least the game's slots; longer ones are kept as stored.
    static SceneInfo fromValue(const runtime::Value& v, std::uint32_t slots,
                               const std::string& path);

    bool operator==(const SceneInfo&) const = default;
};

}  // namespace engine
