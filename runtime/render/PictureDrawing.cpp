#include "runtime/render/PictureDrawing.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"
#include "runtime/render/BitmapCache.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Surface.h"

namespace runtime {
namespace {

// Rows of one band: a multiple of the low-resolution gradients' grid, so that every band
// samples the same grid.
constexpr int kBandRows = 128;
// Smaller pictures are drawn whole: threads would cost more than they save.
constexpr long kBandedPixels = 400000;
constexpr unsigned kMostThreads = 8;

const cairo_user_data_key_t kFrameKey{};

// Fills the lazily kept state (matrices, bounds, opacity) so that drawing threads only read
// the tree. False when the tree holds text, which is laid out per thread.
bool prepare(const DisplayObject& o) {
    (void)o.matrix();
    (void)o.inverseMatrix();
    if (o.drawnText()) return false;
    if (const Graphics* g = o.drawnGraphics()) (void)g->bounds();
    if (const Bitmap* b = o.drawnBitmap(); b && b->bitmapData()) (void)b->bitmapData()->isOpaque();
    if (o.mask() && !prepare(*o.mask())) return false;
    if (const auto* c = o.drawnContainer())
        for (const auto& child : c->children())
            if (child && !prepare(*child)) return false;
    return true;
}

// Rows [top, top + rows) of the picture, through a surface of their own over its pixels, then
// the same rows of the data.
void drawBand(const DisplayObject& object, Surface& s, BitmapData& data, int top, int rows,
              double k) {
    const int width = s.width(), stride = s.stride();
    auto* pixels = reinterpret_cast<unsigned char*>(s.row(top));
    cairo_surface_t* band =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, rows, stride);
    auto* frame = new PictureFrame{top, width, s.height()};
    cairo_surface_set_user_data(band, &kFrameKey, frame,
                                [](void* p) { delete static_cast<PictureFrame*>(p); });
    cairo_t* cr = cairo_create(band);
    cairo_translate(cr, 0, -top);
    cairo_scale(cr, k, k);
    Renderer().draw(cr, object, {}, PixelRect{0, 0, width, rows});
    cairo_destroy(cr);
    cairo_surface_finish(band);
    cairo_surface_destroy(band);
    BitmapCache::copyRowsToBitmapData(s, data, top, rows);
}

}  // namespace

PictureFrame pictureFrameOf(cairo_surface_t* surface) {
    if (const auto* f =
            static_cast<const PictureFrame*>(cairo_surface_get_user_data(surface, &kFrameKey)))
        return *f;
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return {};
    return {0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
}

struct PictureJob::State {
    std::shared_ptr<const DisplayObject> object;
    Surface surface;
    std::shared_ptr<BitmapData> data;
    double k = 1;
    int bands = 0;
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    bool finished = false;

    void work() {
        for (int b; (b = next.fetch_add(1)) < bands;) {
            const int top = b * kBandRows;
            drawBand(*object, surface, *data, top, std::min(kBandRows, surface.height() - top), k);
        }
    }
};

PictureJob::PictureJob(std::shared_ptr<const DisplayObject> object, int width, int height, double k,
                       int helpers)
    : state_(std::make_unique<State>()) {
    State& st = *state_;
    st.object = std::move(object);
    st.surface = Surface(std::max(1, width), std::max(1, height));
    st.data = std::make_shared<BitmapData>(st.surface.width(), st.surface.height(), true, 0);
    st.k = k;
    const Surface& s = st.surface;
    if (long(s.width()) * s.height() < kBandedPixels || !prepare(*st.object)) {
        cairo_t* cr = cairo_create(s.cairo());
        cairo_scale(cr, k, k);
        Renderer().draw(cr, *st.object);
        cairo_destroy(cr);
        BitmapCache::copyToBitmapData(s, *st.data);
        st.finished = true;
        return;
    }
    s.flush();
    st.bands = (s.height() + kBandRows - 1) / kBandRows;
    for (int i = 0; i < std::min(helpers, st.bands); ++i) {
        try {
            st.threads.emplace_back([&st] { st.work(); });
        } catch (const std::system_error&) {
            break;  // no more threads: the others, or the caller, draw the rest
        }
    }
}

int PictureJob::machineThreads() {
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
}

PictureJob::~PictureJob() {
    finish();
}

const std::shared_ptr<BitmapData>& PictureJob::data() const {
    return state_->data;
}

std::shared_ptr<BitmapData> PictureJob::finish() {
    State& st = *state_;
    if (!st.finished) {
        st.work();
        for (std::thread& t : st.threads) t.join();
        st.threads.clear();
        st.data->markChanged();
        st.finished = true;
    }
    return st.data;
}

std::shared_ptr<BitmapData> drawPicture(const DisplayObject& object, int width, int height,
                                        double k, int threads) {
    // Not owned: the job ends here, while the caller still holds the object.
    const std::shared_ptr<const DisplayObject> borrowed(&object, [](const DisplayObject*) {});
    // The caller draws too.
    PictureJob job(borrowed, width, height, k,
                   (threads > 0 ? threads : PictureJob::machineThreads()) - 1);
    return job.finish();
}

}  // namespace runtime
