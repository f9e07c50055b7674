/*
 * Checks damage tracking by drawing the same stage through two renderers, one partial and one
 * full, and comparing the frames after each loop frame. The partial frame persists between checks,
 * so an area that changed but was not redrawn keeps old pixels and shows up as a difference.
 */
#include "testing/RedrawCheck.h"

#include <algorithm>
#include <filesystem>

#include "runtime/display/DisplayRevision.h"
#include "testing/TestOutput.h"

namespace runtime::testing {

RedrawCheck::RedrawCheck(std::shared_ptr<Stage> stage) : stage_(std::move(stage)) {
    fullRenderer_.setDamageTracking(false);
    // The handler captures this, so the destructor has to remove it, with the same loop current.
    handler_ = Loop::current().addFrameHandler([this] { check(); });
}

RedrawCheck::~RedrawCheck() {
    Loop::current().removeFrameHandler(handler_);
}

// Tests pixel by pixel because several redrawn rectangles may cover the area only together.
bool RedrawCheck::redrawnCovers(const Rectangle& area) const {
    const PixelRect r = pixelsAround(area);
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) {
            const PixelRect p{x, y, 1, 1};
            const auto& rects = partialRenderer_.redrawn();
            if (std::none_of(rects.begin(), rects.end(),
                             [&](const PixelRect& q) { return q.intersects(p); }))
                return false;
        }
    return true;
}

void RedrawCheck::check() {
    // Both draw each revision, so both take pictures from their copies at the same frames.
    const std::uint64_t revision = displayRevision();
    const bool drew = partialRenderer_.renderStage(*stage_, partialFrame_);
    // Skips only when nothing was drawn and the revision is unchanged. A new revision that the
    // partial renderer ignored is still compared, which exposes missed damage.
    if (!drew && revision == lastRevision_) return;
    lastRevision_ = revision;
    fullRenderer_.renderStage(*stage_, fullFrame_, true);
    ++compared_;
    const auto& redrawn = partialRenderer_.redrawn();
    // Counts as full only when a single rectangle spans the frame; several rectangles or none
    // count as partial.
    if (redrawn.size() != 1 || redrawn[0].width < fullFrame_.width() ||
        redrawn[0].height < fullFrame_.height())
        ++partial_;
    partialFrame_.flush();
    fullFrame_.flush();
    // The bounds start inside out, so the first differing pixel sets all four.
    int count = 0, left = fullFrame_.width(), top = fullFrame_.height(), right = -1, bottom = -1;
    for (int y = 0; y < fullFrame_.height(); ++y) {
        const std::uint32_t* a = partialFrame_.row(y);
        const std::uint32_t* b = fullFrame_.row(y);
        for (int x = 0; x < fullFrame_.width(); ++x) {
            if (a[x] == b[x]) continue;
            ++count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Every differing frame is counted, but only the first is described and saved.
    if (count == 0 || ++differing_ > 1) return;
    const auto folder = testOutputFolder("redraw-check");
    std::filesystem::create_directories(folder);
    (void)partialFrame_.writePng(folder / "partial.png");
    (void)fullFrame_.writePng(folder / "full.png");
    first_ = "frame " + std::to_string(compared_) + ": " + std::to_string(count) +
             " pixels differ within x " + std::to_string(left) + ".." + std::to_string(right) +
             ", y " + std::to_string(top) + ".." + std::to_string(bottom) + "; redrawn:";
    for (const auto& r : redrawn)
        first_ += " " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                  std::to_string(r.width) + "x" + std::to_string(r.height);
    first_ += "; pictures in " + folder.string();
}

}  // namespace runtime::testing
