#include "runtime/render/LayerCache.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"
#include "runtime/text/TextField.h"

namespace runtime {
namespace {

// Frames a layer stays without being used, counted in frames drawn.
constexpr std::uint64_t kKeptFrames = 120;

// The last change of what o draws, its children's included; with `own`, its own place,
// colours and filters too (the root's are in the key). None when a mask is in it.
std::optional<std::uint64_t> drawnAt(const DisplayObject& o, bool own) {
    if (o.mask()) return std::nullopt;
    std::uint64_t at = own ? o.changedAt() : 0;
    if (const Graphics* g = o.drawnGraphics()) at = std::max(at, g->changedAt());
    if (const auto* b = o.drawnBitmap(); b && b->bitmapData())
        at = std::max(at, b->bitmapData()->changedAt());
    // A bitmap's picture or smoothing and a text's words change with the object's own stamp.
    if (o.drawnBitmap() || o.drawnText()) at = std::max(at, o.changedAt());
    const auto* c = o.drawnContainer();
    if (!c) return at;
    at = std::max(at, c->childrenChangedAt());
    for (const auto& child : c->children()) {
        if (!child) continue;
        const auto childAt = drawnAt(*child, true);
        if (!childAt) return std::nullopt;
        at = std::max(at, *childAt);
    }
    return at;
}

bool sameKey(const LayerCache::Key& a, const LayerCache::Key& b) {
    return a.serial == b.serial && a.content == b.content && a.filters == b.filters &&
           a.ct == b.ct && a.phase == b.phase;
}

bool contains(const Rectangle& outer, const Rectangle& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

}  // namespace

std::optional<LayerCache::Key> LayerCache::keyFor(const DisplayObject& o, const ColorTransform& ct,
                                                  const Matrix& device) {
    const auto content = drawnAt(o, false);
    if (!content) return std::nullopt;
    return Key{o.serial(),
               *content,
               o.filters(),
               ct,
               {device.a, device.b, device.c, device.d, device.tx - std::floor(device.tx),
                device.ty - std::floor(device.ty)}};
}

const LayerCache::Layer* LayerCache::find(const DisplayObject& owner, const Key& key,
                                          const Rectangle& needed) {
    const auto it = entries_.find(&owner);
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    if (!sameKey(e.key, key) || !contains(e.layer.rect, needed)) return nullptr;
    e.usedAt = frame_;
    return &e.layer;
}

void LayerCache::keep(const DisplayObject& owner, Key key, Layer layer) {
    entries_[&owner] = Entry{std::move(key), std::move(layer), frame_};
}

void LayerCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();)
        it = frame_ - it->second.usedAt > kKeptFrames ? entries_.erase(it) : std::next(it);
}

}  // namespace runtime
