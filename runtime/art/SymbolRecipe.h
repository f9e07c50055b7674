#pragma once
// Vector recipes of the art manifest: a "draw" list of commands turned into display objects.
//
// Commands (each an object with "op"); coordinates in the symbol's own pixels:
//   {"op":"rect",      "x","y","w","h"}
//   {"op":"roundRect", "x","y","w","h","r"}           corner radius
//   {"op":"circle",    "x","y","r"}
//   {"op":"ellipse",   "x","y","w","h"}
//   {"op":"polygon",   "points":[x0,y0,x1,y1,...]}    closed
//   {"op":"line",      "points":[x0,y0,x1,y1,...]}    open, stroke only
//   {"op":"text",      "x","y","w","text","font","size","color","bold","italic",
//                      "align":"left|center|right"}   w: box width (default: fits the text)
//   {"op":"emoji",     "x","y","size","text", "rot","sx","sy","alpha","tint","tintAmount"}
//                      a colour emoji glyph centred on (x, y), tinted towards "tint"
// Shapes take "fill": "#rrggbb" (with "alpha") or a gradient
//   {"type":"linear"|"radial","colors":[...],"alphas":[...],"ratios":[0..255],"angle":deg}
// and "line": {"width","color","alpha"}.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/art/SymbolLibrary.h"
#include "runtime/display/Geometry.h"

namespace runtime {

struct SymbolDefinition {
    SymbolInfo info;
    nlohmann::json spec;  // the manifest entry, checked by parseSymbol
};

// Checks an entry and reads its kind, size and registration point. Errors go to `error`.
std::optional<SymbolDefinition> parseSymbol(const std::string& name, const nlohmann::json& entry,
                                            std::string& error);

// "#rrggbb", "0xrrggbb" or a number; `fallback` for anything else.
std::uint32_t parseColor(const nlohmann::json& value, std::uint32_t fallback = 0);

// Checks a draw list; errors name the command's index.
bool checkRecipe(const nlohmann::json& draw, std::string& error);

// The display objects of a draw list, shifted by `offset` (minus the registration point).
std::vector<std::shared_ptr<DisplayObject>> buildRecipe(const nlohmann::json& draw,
                                                        const Point& offset);

}  // namespace runtime
