/*
 * Looks up the running game's flow rules and does the small sums and text filling for time bonuses
 * and messages, without keeping any state of its own.
 */
#include "engine/flow/FlowRules.h"

#include <algorithm>
#include <string>

#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/GameVariant.h"

namespace engine {

namespace {

// The search goes on behind the inserted value, so a value containing the mark would not be
// replaced again without end.
void replaceAll(std::string& text, std::string_view mark, const std::string& value) {
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}

}  // namespace

const FlowRules& flowRules() {
    return Constants::variant().flow;
}

// A counter of 41 gives 42 seconds; -1 gives 0.
int bonusSeconds(int secondsLeftCounter) {
    return std::max(0, secondsLeftCounter + 1);
}

int bonusFactor(std::uint32_t difficultLevel) {
    if (difficultLevel == DifficultLevel::NORMAL) return 2;
    if (difficultLevel == DifficultLevel::EXPERT) return Constants::settings().expertBonusFactor;
    return 0;
}

std::string fillIn(std::string_view text, std::uint32_t points, std::uint32_t total) {
    std::string out(text);
    replaceAll(out, "{points}", std::to_string(points));
    replaceAll(out, "{total}", std::to_string(total));
    return out;
}

}  // namespace engine
