#pragma once
// What a game hands the engine about itself: every setting, rule, style, font and text in
// which the games on this engine differ. The engine names no game; each game module defines
// its own variant and passes it in its module spec.
#include "engine/core/GameFonts.h"
#include "engine/core/VariantSettings.h"
#include "engine/flow/FlowRules.h"
#include "engine/level/PanelStyle.h"
#include "engine/level/PlayRules.h"
#include "engine/screens/ScreenStyles.h"

namespace engine {

struct GameVariant {
    VariantSettings settings{};
    PlayRules rules{};
    PanelStyle panel{};
    FlowRules flow{};
    ScreenStyles screens{};
    GameFonts fonts{};
};

}  // namespace engine
