#pragma once
// Finds the part of the stage to redraw: each drawn piece (an object's own content, or a
// filtered or masked object as one layer) is kept with the pixels it covered when last drawn;
// a piece that changed since (it or an ancestor, its drawing, its pixels, its place) damages
// where it was and where it is, one that is no longer drawn where it was. A container with
// nothing changed in it or above it since the last walk keeps its pieces without a visit.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Geometry.h"
#include "runtime/render/DamageRegion.h"

namespace runtime {

class BitmapData;
class DisplayObject;

// The colours an object draws with: its own colour transform and alpha, then the inherited.
ColorTransform drawnColor(const DisplayObject& o, const ColorTransform& inherited);
// Whether the renderer draws nothing of the object (and its children) under these colours.
bool drawsNothing(const DisplayObject& o, const ColorTransform& ct);
// The pixels of a picture that drawing it can show: its inked pixels and one around them,
// which sampling reaches.
Rectangle inkedArea(const BitmapData& data);
// The device pixels the object's own content (no children) may touch; empty when none.
Rectangle contentArea(const DisplayObject& o, const Matrix& device);
// The device pixels a filtered or masked object's layer covers, from its place in the list.
Rectangle layerArea(const DisplayObject& o, const Matrix& device, const Matrix& parentDevice);
// The latest change anywhere in the subtree (objects, drawings, pixels, lists of children).
std::uint64_t subtreeChangedAt(const DisplayObject& o);

class DamageTracker {
  public:
    // Walks the stage (drawn at identity) and adds to region what changed after the display
    // revision `since`, and what moved or left since the last walk. Every piece counts as new
    // when `since` is 0.
    void collect(const DisplayObject& stage, std::uint64_t since, DamageRegion& region);
    // Whether the first piece of the last walk is an opaque bitmap that covers every pixel of
    // a width x height frame, so the frame needs no background.
    bool opaqueBackdrop() const { return backdrop_ != nullptr; }
    // That bitmap, or null.
    const DisplayObject* backdrop() const { return backdrop_; }
    // The first piece of the last walk when it is an object's own content (not a layer).
    const DisplayObject* firstPiece() const { return firstPiece_; }
    std::size_t pieces() const { return records_.size(); }
    // The pixels an object drew with its children when last walked (inside a container kept
    // without a visit, the walk before); null for one never walked. Asked only of objects the
    // frame draws, which the walk reached or kept.
    const PixelRect* drawnBounds(const DisplayObject& o) const {
        const auto it = bounds_.find(&o);
        return it == bounds_.end() ? nullptr : &it->second.rect;
    }

  private:
    struct Record {
        std::uint64_t serial = 0;
        PixelRect rect;
        std::uint64_t walk = 0;
    };
    // Returns the pixels the object and its children draw.
    PixelRect visit(const DisplayObject& o, const Matrix& parentDevice,
                    const ColorTransform& inherited, std::uint64_t inheritedStamp);
    PixelRect note(const DisplayObject& o, const Rectangle& area, std::uint64_t stamp);
    void checkBackdrop(const DisplayObject& o, const Matrix& device, const ColorTransform& ct);

    // Keeps a container's pieces from the last walk, if nothing changed in or above it.
    bool keep(const DisplayObject& o, std::uint64_t stamp, PixelRect& drawn);

    std::unordered_map<const DisplayObject*, Record> records_;  // nodes stay put
    struct Drawn {
        PixelRect rect;
        std::uint64_t walk = 0;  // the last walk that reached or kept it
        // Its pieces: [first, first + count) of that walk's pieces.
        std::size_t first = 0, count = 0;
        std::size_t objects = 0;  // walked in it, itself included
        // Whether its first piece was the frame's first, then that piece (null for a layer)
        // and whether it was the backdrop.
        bool firstKnown = false;
        const DisplayObject* firstPiece = nullptr;
        bool firstBackdrop = false;
        bool masked = false;  // a masked object in it: its mask may change elsewhere
    };
    std::unordered_map<const DisplayObject*, Drawn> bounds_;
    std::vector<Record*> pieces_, next_;  // of the last walk and of this one, in drawing order
    bool keeping_ = false;                // whether this walk may keep containers
    bool masked_ = false;                 // a masked object walked in the current container
    std::size_t visited_ = 0;
    std::size_t lastVisited_ = 0;
    std::uint64_t walk_ = 0;
    std::uint64_t since_ = 0;
    DamageRegion* region_ = nullptr;
    bool first_ = true;
    const DisplayObject* backdrop_ = nullptr;
    const DisplayObject* firstPiece_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace runtime
