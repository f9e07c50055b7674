/*
 * Converts the stage's display settings between enum values and their text names. One constant
 * table per enum serves both directions: parse() scans it from name to value and lookUp() from
 * value to name. The public functions only pick the table and, for parsing, the word that a
 * warning uses for the setting. The tables never change, so the functions can be called in any
 * order.
 */
#include "runtime/display/StageModes.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "runtime/core/Log.h"

namespace runtime {
namespace {

// N has to equal the number of rows. Too many rows do not compile, but too few do, and the array
// then ends in value-initialized pairs that both scans would also visit.
template <typename E, std::size_t N>
using NameTable = std::array<std::pair<E, std::string_view>, N>;

constexpr NameTable<ScaleMode, 4> kScaleModes{{{ScaleMode::ShowAll, "showAll"},
                                               {ScaleMode::NoScale, "noScale"},
                                               {ScaleMode::ExactFit, "exactFit"},
                                               {ScaleMode::NoBorder, "noBorder"}}};
constexpr NameTable<StageAlign, 9> kAligns{{{StageAlign::Center, ""},
                                            {StageAlign::Top, "T"},
                                            {StageAlign::Bottom, "B"},
                                            {StageAlign::Left, "L"},
                                            {StageAlign::Right, "R"},
                                            {StageAlign::TopLeft, "TL"},
                                            {StageAlign::TopRight, "TR"},
                                            {StageAlign::BottomLeft, "BL"},
                                            {StageAlign::BottomRight, "BR"}}};
constexpr NameTable<StageQuality, 4> kQualities{{{StageQuality::Low, "low"},
                                                 {StageQuality::Medium, "medium"},
                                                 {StageQuality::High, "high"},
                                                 {StageQuality::Best, "best"}}};
constexpr NameTable<Orientation, 5> kOrientations{{{Orientation::Default, "default"},
                                                   {Orientation::RotatedLeft, "rotatedLeft"},
                                                   {Orientation::RotatedRight, "rotatedRight"},
                                                   {Orientation::UpsideDown, "upsideDown"},
                                                   {Orientation::Unknown, "unknown"}}};

// The length check comes first so that the loop can index b with a's positions. "tl" equals "TL",
// while "T" and "TL" differ at once by size.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // negative for bytes above 127, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

template <typename E, std::size_t N>
std::optional<E> parse(const NameTable<E, N>& table, std::string_view what, std::string_view name) {
    for (const auto& [value, n] : table)
        if (sameIgnoringCase(n, name)) return value;
    // An unknown name is not an error for the caller: parseStageQuality("ultra") logs unknown
    // quality "ultra" and returns nullopt, and the caller decides what to keep.
    logWarning("Stage", "unknown " + std::string(what) + " \"" + std::string(name) + "\"");
    return std::nullopt;
}

// The returned view points into a string literal of the table, so it stays valid for the whole
// run.
template <typename E, std::size_t N>
std::string_view lookUp(const NameTable<E, N>& table, E value) {
    for (const auto& [v, n] : table)
        if (v == value) return n;
    // Reached only by a value without a row, for example an enumerator added to the enum but not
    // to its table.
    return {};
}

}  // namespace

std::optional<ScaleMode> parseScaleMode(std::string_view name) {
    return parse(kScaleModes, "scale mode", name);
}
std::optional<StageAlign> parseStageAlign(std::string_view name) {
    return parse(kAligns, "align", name);
}
std::optional<StageQuality> parseStageQuality(std::string_view name) {
    return parse(kQualities, "quality", name);
}
std::optional<Orientation> parseOrientation(std::string_view name) {
    return parse(kOrientations, "orientation", name);
}

std::string_view nameOf(ScaleMode mode) {
    return lookUp(kScaleModes, mode);
}
std::string_view nameOf(StageAlign align) {
    return lookUp(kAligns, align);
}
std::string_view nameOf(StageQuality quality) {
    return lookUp(kQualities, quality);
}
std::string_view nameOf(Orientation orientation) {
    return lookUp(kOrientations, orientation);
}

}  // namespace runtime
