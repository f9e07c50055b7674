/*
 * Decides whether a picture equals a reference, allowing each channel a tolerance and a share of
 * the pixels to exceed it. The golden comparison loads the reference, hands both pictures to the
 * pixel comparison, and writes the actual and diff pictures only when the result stays a failure.
 * With QV_UPDATE_GOLDENS=1 a missing or mismatching golden is overwritten and counts as a match,
 * while one that exists but cannot be read is left alone and fails.
 */
#include "testing/ImageCompare.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "runtime/core/Log.h"

namespace runtime {
namespace {

int channel(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xffu);
}

int largestChannelDelta(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 32; shift += 8)
        d = std::max(d, std::abs(channel(a, shift) - channel(b, shift)));
    return d;
}

// Weighs red, green and blue 3:6:1 and squeezes the result into 192..255, so black becomes 192 and
// white 255. Matching pixels thus stay pale behind the red ones.
std::uint32_t fadedGrey(std::uint32_t p) {
    const int lum = (channel(p, 16) * 3 + channel(p, 8) * 6 + channel(p, 0)) / 10;
    const auto g = static_cast<std::uint32_t>(192 + lum / 4);
    return 0xff000000u | (g << 16) | (g << 8) | g;
}

bool updateRequested() {
    const char* v = std::getenv("QV_UPDATE_GOLDENS");
    return v != nullptr && std::string_view(v) == "1";
}

}  // namespace

CompareResult compareImages(const Surface& actual, const Surface& expected,
                            const CompareOptions& options, Surface* diff) {
    CompareResult r;
    if (!actual || !expected) {
        r.message = "missing picture";
        return r;
    }
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        r.message = "size differs: actual " + std::to_string(actual.width()) + "x" +
                    std::to_string(actual.height()) + ", expected " +
                    std::to_string(expected.width()) + "x" + std::to_string(expected.height());
        // Pictures of different sizes have no pixel pairs to compare, so the diff is just a copy
        // of the actual picture.
        if (diff) *diff = actual.copy();
        return r;
    }
    actual.flush();
    expected.flush();
    const int w = actual.width();
    const int h = actual.height();
    if (diff) *diff = Surface(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* a = actual.row(y);
        const std::uint32_t* e = expected.row(y);
        std::uint32_t* d = diff ? diff->row(y) : nullptr;
        for (int x = 0; x < w; ++x) {
            const int delta = largestChannelDelta(a[x], e[x]);
            r.largestDelta = std::max(r.largestDelta, delta);
            // A delta equal to the tolerance still passes.
            const bool differs = delta > options.tolerance;
            if (differs) ++r.differingPixels;
            if (d) {
                // Red starts at 96 so that even a small difference shows; a delta of 159 or more
                // gives the full 255.
                const auto red = static_cast<std::uint32_t>(std::clamp(96 + delta, 0, 255));
                d[x] = differs ? (0xff000000u | (red << 16)) : fadedGrey(e[x]);
            }
        }
    }
    if (diff) diff->markDirty();
    // The cast below rounds the allowance down: 0.005 of a 30x10 picture is 1.5 pixels, so one may
    // differ and two fail.
    const double allowed = options.maxDifferingFraction * static_cast<double>(w) * h;
    r.matches = r.differingPixels <= static_cast<int>(allowed);
    if (!r.matches) {
        r.message = std::to_string(r.differingPixels) + " of " + std::to_string(w * h) +
                    " pixels differ by more than " + std::to_string(options.tolerance) +
                    " (largest difference " + std::to_string(r.largestDelta) + ")";
    }
    return r;
}

CompareResult compareWithGolden(const Surface& actual, const std::filesystem::path& goldenPath,
                                const std::filesystem::path& outDir,
                                const CompareOptions& options) {
    CompareResult r;
    std::error_code ec;
    if (!std::filesystem::exists(goldenPath, ec)) {
        // A write that fails falls through to the failure report instead of passing.
        if (updateRequested() && actual.writePng(goldenPath)) {
            logInfo("render", "wrote new golden " + goldenPath.string());
            r.matches = true;
            return r;
        }
        r.message = "no golden picture at " + goldenPath.string() +
                    " (run with QV_UPDATE_GOLDENS=1 to create it)";
    } else {
        const std::optional<Surface> expected = Surface::loadPng(goldenPath);
        if (!expected) {
            r.message = "cannot read golden " + goldenPath.string();
        } else {
            Surface diff;
            r = compareImages(actual, *expected, options, &diff);
            if (r.matches) return r;
            if (updateRequested() && actual.writePng(goldenPath)) {
                logInfo("render", "updated golden " + goldenPath.string());
                r.matches = true;
                // Only the message is cleared; the pixel count and largest delta still describe
                // the replaced golden.
                r.message.clear();
                return r;
            }
            r.diffPath = outDir / (goldenPath.stem().string() + ".diff.png");
            diff.writePng(r.diffPath);
        }
    }
    r.actualPath = outDir / (goldenPath.stem().string() + ".actual.png");
    actual.writePng(r.actualPath);
    r.message += "; actual: " + r.actualPath.string();
    if (!r.diffPath.empty()) r.message += ", diff: " + r.diffPath.string();
    return r;
}

}  // namespace runtime
