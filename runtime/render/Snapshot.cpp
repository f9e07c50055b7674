/*
 * Renders one object or a whole stage into a new surface, with a renderer made for that call
 * alone, so no cache or damage carries over between pictures.
 */
#include "runtime/render/Snapshot.h"

#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace runtime {

Surface snapshot(const DisplayObject& object, int width, int height, std::uint32_t background) {
    Surface s(width, height);
    s.clear(background);
    cairo_t* cr = cairo_create(s.cairo());
    Renderer().draw(cr, object);
    cairo_destroy(cr);
    // Completes Cairo's drawing before the caller reads pixels directly.
    s.flush();
    return s;
}

bool writeStageSnapshot(const Stage& stage, const std::filesystem::path& path,
                        std::uint32_t background) {
    Renderer r;
    r.setBackground(background);
    Surface s;
    r.renderStage(stage, s, true);
    return s.writePng(path);
}

}  // namespace runtime
