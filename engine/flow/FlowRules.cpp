#include "engine/flow/FlowRules.h"

#include <algorithm>

#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"

namespace engine {

namespace {

const FlowRules kA{{{4, 0, 800, 1600}, {9, 4, 2000, 4000}, {14, 9, 3500, 6800}},
                   false,
                   false,
                   true,
                   false,
                   3,
                   "Velmora",
                   "_TraceMe",
                   "_AdobeHebrew",
                   "_AdobeHebrew",
                   "_AdobeHebrew",
                   30,
                   0x4A2A0C,
                   0xFBE9B7};
const FlowRules kB{{{4, 0, 2400, 4800}, {9, 4, 4800, 9600}},
                   false,
                   false,
                   false,
                   true,
                   4,
                   "Tarrowind",
                   "_TektonProBoldCond",
                   "_TektonProBoldCond",
                   "_TektonProBoldCond",
                   "_TektonProBold",
                   30,
                   0x0B2545,
                   0xF4F1DE};
const FlowRules kC{{{4, 0, 800, 1600}, {9, 4, 2000, 4000}},
                   true,
                   true,
                   true,
                   false,
                   3,
                   "Ossenby",
                   "_Komix",
                   "_Komix",
                   "_Komix",
                   "_Komix",
                   22,
                   0x3B1F5C,
                   0xFFFFFF};

}  // namespace

const FlowRules& flowRules(GameVariant variant) {
    switch (variant) {
        case GameVariant::B:
            return kB;
        case GameVariant::C:
            return kC;
        case GameVariant::A:
            break;
    }
    return kA;
}

const FlowRules& flowRules() {
    return flowRules(Constants::variant());
}

int bonusSeconds(int secondsLeftCounter) {
    return std::max(0, secondsLeftCounter + 1);
}

int bonusFactor(std::uint32_t difficultLevel) {
    if (difficultLevel == DifficultLevel::NORMAL) return 2;
    if (difficultLevel == DifficultLevel::EXPERT) return Constants::settings().expertBonusFactor;
    return 0;
}

}  // namespace engine
