#pragma once
// Character formatting of a text field. Unset members (std::nullopt) leave the format
// underneath unchanged when formats are merged, as in setTextFormat on a range.
#include <cstdint>
#include <optional>
#include <string>

namespace runtime {

struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;          // pixels
    std::optional<std::uint32_t> color;  // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> align;     // "left", "center", "right", "justify"
    std::optional<double> letterSpacing;  // pixels between characters
    std::optional<double> leading;        // pixels between lines

    TextFormat() = default;
    TextFormat(std::string font, double size, std::uint32_t color = 0, bool bold = false,
               bool italic = false, std::string align = "left");

    // The format a new field starts with: every member set.
    static TextFormat defaults();

    // Copies every member that `over` sets.
    void merge(const TextFormat& over);
    // Clears every member that differs from `other` (the common format of a range).
    void intersect(const TextFormat& other);

    bool operator==(const TextFormat&) const = default;
};

}  // namespace runtime
