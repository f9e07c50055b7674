#pragma once
// Golden-image comparison with a per-channel tolerance. On failure it writes the actual
// picture and a diff picture (differing pixels in red, the rest faded) and names their paths.
#include <filesystem>
#include <string>

#include "runtime/render/Surface.h"

namespace runtime {

struct CompareOptions {
    int tolerance = 2;                  // largest allowed difference of one channel (0..255)
    double maxDifferingFraction = 0.0;  // share of pixels allowed beyond the tolerance
};

struct CompareResult {
    bool matches = false;
    int differingPixels = 0;
    int largestDelta = 0;
    std::string message;  // empty when it matches
    std::filesystem::path actualPath;
    std::filesystem::path diffPath;
};

// Compares two pictures (premultiplied channels). Fills diff when given.
[[nodiscard]] CompareResult compareImages(const Surface& actual, const Surface& expected,
                                          const CompareOptions& options, Surface* diff = nullptr);

// Compares with the PNG at goldenPath. A missing golden fails, unless the environment sets
// QV_UPDATE_GOLDENS=1, which writes the actual picture as the new golden.
// On failure writes <outDir>/<stem>.actual.png and <stem>.diff.png.
[[nodiscard]] CompareResult compareWithGolden(const Surface& actual,
                                              const std::filesystem::path& goldenPath,
                                              const std::filesystem::path& outDir,
                                              const CompareOptions& options = {});

}  // namespace runtime
