#pragma once
// The stage's display settings. The stage holds them as values; their names ("showAll",
// "TL", "high", "rotatedLeft") are read once at the edge, where an unknown name is logged.
#include <optional>
#include <string_view>

namespace runtime {

enum class ScaleMode { ShowAll, NoScale, ExactFit, NoBorder };
// Center is the empty name; the others are "T", "B", "L", "R", "TL", "TR", "BL", "BR".
enum class StageAlign {
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};
enum class StageQuality { Low, Medium, High, Best };
enum class Orientation { Default, RotatedLeft, RotatedRight, UpsideDown, Unknown };

// Names in any case. An unknown name is logged and gives nothing.
std::optional<ScaleMode> parseScaleMode(std::string_view name);
std::optional<StageAlign> parseStageAlign(std::string_view name);
std::optional<StageQuality> parseStageQuality(std::string_view name);
std::optional<Orientation> parseOrientation(std::string_view name);

std::string_view nameOf(ScaleMode mode);
std::string_view nameOf(StageAlign align);
std::string_view nameOf(StageQuality quality);
std::string_view nameOf(Orientation orientation);

}  // namespace runtime
