#pragma once
// The place of every scene of the three games: what its backdrop shows, which item groups
// fit it, what decorates it and which foreground pieces stand in front.
#include <functional>
#include <string>
#include <vector>

#include "gameart/Painter.h"

namespace gameart {

// A foreground piece: a part of the picture that covers what lies behind it.
struct Piece {
    std::string kind;   // "table", "curtain_left", "leaves_right" ... (see drawPiece)
    double x, y, w, h;  // its box in the scene
    std::string colour;
};

struct Theme {
    std::string title;
    std::vector<std::string> itemGroups;
    std::vector<std::string> decoGroups;
    std::function<void(Painter&)> paint;  // walls or sky, floor or ground, furniture
    double floorY;                        // where the floor (or ground) begins
    std::vector<Piece> pieces;            // deco_N_1, deco_N_2 (as many as the scene has)
};

// The themes of a game by art number (index 0 is art number 1).
const std::vector<Theme>& themesOf(const std::string& game);

// Draws a foreground piece in its own box (origin at the box's top-left corner).
void drawPiece(Painter& p, const Piece& piece);

}  // namespace gameart
