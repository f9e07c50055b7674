// Building display objects from library symbols.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "runtime/art/EmojiPicture.h"
#include "runtime/art/Placeholder.h"
#include "runtime/art/PngData.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/art/SymbolRecipe.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/BitmapCache.h"
#include "runtime/render/PictureDrawing.h"
#include "runtime/render/Surface.h"

namespace runtime {
namespace {

// Compared with the symbols already open, so sixteen may be nested and a seventeenth becomes a
// placeholder.
constexpr std::size_t kMaxDepth = 16;  // symbols inside symbols

using nlohmann::json;

// Shifts the art so that the registration point lands on the symbol's origin: registration (40,
// 20) gives (-40, -20).
Point offsetOf(const SymbolInfo& info) {
    return {-info.regX, -info.regY};
}

void addAll(DisplayObjectContainer& c, const std::vector<std::shared_ptr<DisplayObject>>& v) {
    for (const auto& o : v) c.addChild(o);
}

// Pixels per unit of a rasterised graphic; 0 for one drawn as vectors.
double rasterOf(const SymbolDefinition& d) {
    // Without a positive width and height there is no picture size to work out, so such a graphic
    // stays vectors.
    if (d.info.kind != SymbolKind::Graphic || d.info.width <= 0 || d.info.height <= 0) return 0;
    return std::clamp(d.spec.value("raster", 0.0), 0.0, 4.0);
}

// The recipe drawn once into a picture of k pixels per unit; a large one on other threads when
// `ahead` takes the job.
std::shared_ptr<BitmapData> rasterise(const SymbolDefinition& d, double k,
                                      std::vector<std::unique_ptr<PictureJob>>* ahead) {
    auto art = std::make_shared<Sprite>();
    // Drawn without the registration offset, because create() positions the finished bitmap
    // instead.
    addAll(*art, buildRecipe(d.spec.value("draw", json::array()), {0, 0}));
    // Rounded up so a fractional edge is not cut off: a width of 10.3 at k = 2 is 20.6 and gives
    // 21 pixels.
    const int w = static_cast<int>(std::ceil(d.info.width * k));
    const int h = static_cast<int>(std::ceil(d.info.height * k));
    if (!ahead) return drawPicture(*art, w, h, k);
    // The job stays in the list until finishDrawing() finishes it; before that, the returned
    // pixels may be incomplete.
    ahead->push_back(std::make_unique<PictureJob>(art, w, h, k, PictureJob::machineThreads()));
    return ahead->back()->data();
}

// Every pixel's colour mixed towards `rgb` by `amount`, alpha kept. On straight pixels this is
// the premultiplied mix towards the colour times the pixel's alpha.
void tint(BitmapData& data, std::uint32_t rgb, double amount) {
    if (amount <= 0) return;
    // Each channel's 256 values, mixed once.
    std::uint32_t mixed[3][256];
    // The amount must not exceed 1, or a mixed value could leave 0 to 255 and spill into the next
    // channel. Half way towards 255, the value 100 becomes 177.5, rounded to 178.
    for (int ch = 0; ch < 3; ++ch) {
        const double t = double((rgb >> (16 - 8 * ch)) & 0xFF);
        for (int c = 0; c < 256; ++c)
            mixed[ch][c] = static_cast<std::uint32_t>(std::lround(c + (t - c) * amount));
    }
    std::uint32_t* px = data.data();
    const std::size_t n = data.pixels().size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t p = px[i];
        // Fully transparent pixels are left as they are, so they take on no colour.
        if ((p >> 24) == 0) continue;
        px[i] = (p & 0xFF000000u) | mixed[0][(p >> 16) & 0xFF] << 16 |
                mixed[1][(p >> 8) & 0xFF] << 8 | mixed[2][p & 0xFF];
    }
    // The pixels were written through a raw pointer, so the change has to be reported by hand.
    data.markChanged();
}

}  // namespace

// The state of one createSymbol() call, passed by reference through all nested create() and
// createState() calls, so that the limits hold for the whole tree and not for each symbol alone.
struct SymbolLibrary::Build {
    std::vector<std::string> path;  // the symbols being built, outermost first
    std::size_t objects = 0;

    // Exactly kMaxObjects is still allowed.
    bool exhausted() const { return objects > kMaxObjects; }
    // Counts objects made; false once there are too many.
    bool made(std::size_t n) {
        objects += n;
        return !exhausted();
    }
    // With A and B open and A as the last name, this gives "A > B > A".
    std::string chain(std::string_view last) const {
        std::string out;
        for (const auto& name : path) out += name + " > ";
        return out + std::string(last);
    }
};

std::shared_ptr<DisplayObject> SymbolLibrary::createSymbol(std::string_view name) const {
    Build build;
    auto symbol = create(name, build);
    // Checked once the tree is back, since running out deep inside only makes the inner calls
    // return early. The partial tree is dropped and a single placeholder takes its place.
    if (!build.exhausted()) return symbol;
    symbol.reset();
    logError("art", "symbol \"" + std::string(name) + "\" would build more than " +
                        std::to_string(kMaxObjects) + " objects");
    const SymbolInfo* known = info(name);
    return makePlaceholder(name, known ? known->width : 100, known ? known->height : 40);
}

// Tries the caches, then an override PNG, the symbol's own file, the rasterised recipe and the
// emoji glyph. Each source is used only while data is still null, so an override that fails to
// load falls back to the symbol's own art. The result is shared between instances and must not be
// changed by callers. Null is not cached, so a later call tries again.
std::shared_ptr<BitmapData> SymbolLibrary::picture(const SymbolDefinition& d) const {
    if (const auto it = pictures_.find(d.info.name); it != pictures_.end()) return it->second;
    // Rasterised art is large: kept only while an instance shows it.
    const bool raster = rasterOf(d) > 0 && !overridePng(d.info.name);
    if (raster)
        if (const auto it = rasters_.find(d.info.name); it != rasters_.end())
            if (auto live = it->second.lock()) return live;
    std::shared_ptr<BitmapData> data;
    if (const auto png = overridePng(d.info.name)) data = loadPngData(*png);
    if (!data && d.info.kind == SymbolKind::Bitmap) {
        if (const auto file = artFile(d.spec.value("file", std::string())))
            data = loadPngData(*file);
    }
    if (!data && rasterOf(d) > 0)
        data = rasterise(d, rasterOf(d), drawingAhead_ > 0 ? &jobs_ : nullptr);
    if (!data && d.info.kind == SymbolKind::Item) {
        const double asked = d.spec.value("size", d.info.width > 0 ? d.info.width : 64.0);
        const int size = static_cast<int>(std::clamp(asked, 1.0, 2048.0));
        data = emojiPicture(d.spec.value("emoji", std::string()), size,
                            parseColor(d.spec.value("color", json("#404040")), 0x404040));
        // The drawn glyph is shared: a tinted item gets its own copy.
        if (data && d.spec.contains("tint")) {
            data = data->clone();
            tint(*data, parseColor(d.spec["tint"]),
                 std::clamp(d.spec.value("tintAmount", 1.0), 0.0, 1.0));
        }
    }
    // Rasters are held by weak pointers, and assignment replaces an expired one. The other
    // pictures are owned by the cache and stay after their last instance is gone.
    if (data && raster)
        rasters_[d.info.name] = data;
    else if (data)
        pictures_.emplace(d.info.name, data);
    return data;
}

// While at least one guard is alive, picture() queues rasterised recipes as jobs instead of
// drawing them on the spot. Guards nest through the counter, and one made with a null library does
// nothing.
SymbolLibrary::DrawingAhead::DrawingAhead(const SymbolLibrary* library) : library_(library) {
    if (library_) ++library_->drawingAhead_;
}

// The source is left with null, so the count is lowered once and not twice.
SymbolLibrary::DrawingAhead::DrawingAhead(DrawingAhead&& other) noexcept
    : library_(std::exchange(other.library_, nullptr)) {}

SymbolLibrary::DrawingAhead::~DrawingAhead() {
    // Only the last guard finishes the queued jobs. The library must outlive its guards.
    if (library_ && --library_->drawingAhead_ == 0) library_->finishDrawing();
}

void SymbolLibrary::finishDrawing() const {
    for (const auto& job : jobs_) job->finish();
    jobs_.clear();
}

std::shared_ptr<BitmapData> SymbolLibrary::createBitmapData(std::string_view name) const {
    const auto it = symbols_.find(name);
    if (it == symbols_.end()) {
        logError("art", "no symbol \"" + std::string(name) + "\" in the library");
        return nullptr;
    }
    const SymbolDefinition& d = *it->second;
    // An override PNG lets a symbol of another kind count as a picture.
    if (d.info.kind != SymbolKind::Bitmap && d.info.kind != SymbolKind::Item &&
        !overridePng(d.info.name)) {
        logError("art", "symbol \"" + std::string(name) + "\" is not a picture");
        return nullptr;
    }
    const auto data = picture(d);
    // A copy, so the caller may change its pixels without altering the shared picture.
    return data ? data->clone() : nullptr;
}

// A state is either another symbol, built through create() with all its checks, or a recipe drawn
// into a new sprite. The key must exist, as indexing a const json with a missing key is undefined:
// parseSymbol() ensures "up" and create() tests for the others.
std::shared_ptr<DisplayObject> SymbolLibrary::createState(const SymbolDefinition& d,
                                                          const char* state, Build& build) const {
    const json& s = d.spec[state];
    if (s.is_string()) return create(s.get<std::string>(), build);
    auto sprite = std::make_shared<Sprite>();
    const auto drawn = buildRecipe(s["draw"], offsetOf(d.info));
    // The extra one counts the sprite itself. Over the limit it stays empty.
    if (build.made(drawn.size() + 1)) addAll(*sprite, drawn);
    return sprite;
}

// Builds one symbol, calling itself for button states and frames that name others. An unknown,
// self-containing, too deeply nested or sound symbol becomes a placeholder, so one bad reference
// does not stop the rest of the tree.
std::shared_ptr<DisplayObject> SymbolLibrary::create(std::string_view name, Build& build) const {
    // Past the limit nothing more is built: the caller throws the result away.
    if (!build.made(1)) return std::make_shared<Sprite>();
    const auto it = symbols_.find(name);
    const SymbolInfo* known = it == symbols_.end() ? nullptr : &it->second->info;
    // Looks only at the symbols still open, so the same symbol may be used many times side by
    // side.
    const bool inItself = std::find(build.path.begin(), build.path.end(), name) != build.path.end();
    if (!known || inItself || build.path.size() >= kMaxDepth || known->kind == SymbolKind::Sound) {
        const std::string why = !known     ? "is not in the library"
                                : inItself ? "names itself (" + build.chain(name) + ")"
                                : build.path.size() >= kMaxDepth
                                    ? "lies more than " + std::to_string(kMaxDepth) +
                                          " symbols deep (" + build.chain(name) + ")"
                                    : "is a sound, not a display object";
        logError("art", "symbol \"" + std::string(name) + "\" " + why);
        return makePlaceholder(name, known ? known->width : 100, known ? known->height : 40);
    }
    const SymbolDefinition& d = *it->second;
    const Point offset = offsetOf(d.info);
    build.path.emplace_back(name);
    // Takes the name off the path on every return below. Left there, it would make the next use of
    // the symbol look like a cycle.
    struct Leave {
        Build& build;
        ~Leave() { build.path.pop_back(); }
    } leave{build};

    if (d.info.kind == SymbolKind::Button) {
        const auto up = createState(d, "up", build);
        // Missing states fall back in turn: over to up, down to over, hit to up. With only "up"
        // and "over" given, the pressed button shows "over", and one object serves several states.
        const auto over = d.spec.contains("over") ? createState(d, "over", build) : up;
        const auto down = d.spec.contains("down") ? createState(d, "down", build) : over;
        const auto hit = d.spec.contains("hit") ? createState(d, "hit", build) : up;
        auto button = std::make_shared<SimpleButton>(up, over, down, hit);
        button->setName(std::string(name));
        return button;
    }

    auto clip = std::make_shared<MovieClip>();
    clip->setName(std::string(name));
    const bool picture = d.info.kind == SymbolKind::Bitmap || d.info.kind == SymbolKind::Item;
    // A plain graphic comes here when it is rasterised or has an override PNG; frame clips never
    // do.
    if (picture || rasterOf(d) > 0 ||
        (d.info.kind == SymbolKind::Graphic && overridePng(d.info.name))) {
        // The local flag hides the method of the same name, hence the explicit this.
        const auto data = this->picture(d);
        if (!data) {
            logError("art", "symbol \"" + std::string(name) + "\" has no picture");
            return makePlaceholder(name, d.info.width, d.info.height);
        }
        auto bitmap = std::make_shared<Bitmap>(data, d.spec.value("smoothing", true));
        bitmap->setPosition(offset.x, offset.y);
        // A picture of another size (an art pack's PNG) fills the symbol's box.
        if (d.info.width > 0 && d.info.height > 0 &&
            (data->width() != d.info.width || data->height() != d.info.height)) {
            // This also undoes the raster factor: a 50 x 20 symbol at 2 pixels per unit has a 100
            // x 40 picture, scaled by 0.5.
            bitmap->setScaleX(d.info.width / data->width());
            bitmap->setScaleY(d.info.height / data->height());
        }
        clip->addChild(bitmap);
        return clip;
    }
    if (d.info.kind == SymbolKind::Graphic) {
        const auto drawn = buildRecipe(d.spec.value("draw", json::array()), offset);
        if (build.made(drawn.size())) addAll(*clip, drawn);
        return clip;
    }
    // A frame clip: each frame a recipe or another symbol.
    const json& frames = d.spec["frames"];
    clip->setTotalFrames(static_cast<int>(frames.size()));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const json& f = frames[i];
        // Frames are numbered from 1, while the list is indexed from 0.
        const int frame = static_cast<int>(i) + 1;
        std::vector<std::shared_ptr<DisplayObject>> children;
        if (f.contains("symbol") && f["symbol"].is_string())
            children.push_back(create(f["symbol"].get<std::string>(), build));
        if (f.contains("draw") && !build.exhausted()) {
            // The clip's own offset applies to recipes; a nested symbol was already shifted by its
            // own registration.
            auto drawn = buildRecipe(f["draw"], offset);
            if (build.made(drawn.size()))
                children.insert(children.end(), drawn.begin(), drawn.end());
        }
        // The clip is left unfinished because createSymbol() discards the whole tree.
        if (build.exhausted()) return clip;
        clip->setFrameChildren(frame, std::move(children));
        if (f.contains("label") && f["label"].is_string())
            clip->addFrameLabel(f["label"].get<std::string>(), frame);
        // A playing clip comes to rest on a frame marked "stop".
        if (f.value("stop", false)) {
            // The clip holds this script, so a strong pointer in it would keep the clip alive for
            // good.
            std::weak_ptr<MovieClip> weak = clip;
            clip->addFrameScript(frame, [weak] {
                if (const auto c = weak.lock()) c->stop();
            });
        }
    }
    // Comes last, when the children, labels and scripts of all frames are in place.
    if (d.spec.value("play", false))
        clip->gotoAndPlay(1);
    else
        clip->gotoAndStop(1);
    return clip;
}

}  // namespace runtime
