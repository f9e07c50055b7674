#pragma once
// What a game puts into the screens of its flow: the story's dialogue (with a story) and its
// level map's table with the places of the marks. The screens are the engine's.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// A map mark's place. With dialog screens: x, y and rotation on the map, one per scene and
// slot; with box dialogs: dx, dy and step from the scene's enter button, one per scene.
struct MarkPlace {
    double a;
    double b;
    double c;
};

struct MapContent {
    std::string_view table;  // the map's scene layout table
    std::span<const MarkPlace> marks;
    double scoreX = 512;  // the middle of the total score text's top edge
    double scoreY = 10;
    std::uint32_t scoreColour = 0;
};

// The dialogue of a story: per chapter its lines in order.
using Dialogues = std::vector<std::vector<std::string_view>>;

struct FlowContent {
    MapContent map;
    Dialogues dialogues;  // empty in a game without a story
};

}  // namespace engine
