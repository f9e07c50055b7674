#pragma once
// Compares a picture with its golden, tests/golden/<name>.png, where the name mirrors the
// test's folder ("runtime/render/text", "games/velmora_menu"). Failures leave the actual and
// diff pictures in golden-failures/ of the build's test output, mirrored the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/ImageCompare.h"
#include "testing/TestOutput.h"

namespace runtime::testing {

// Antialiasing may differ by a level or two between library versions.
inline CompareOptions shapes() {
    return {3, 0.005};
}

// Text differs a little between machines' font versions.
inline CompareOptions looseText() {
    return {48, 0.03};
}

inline std::filesystem::path goldenPath(const std::string& name) {
    return std::filesystem::path(QV_SOURCE_ROOT) / "tests" / "golden" / (name + ".png");
}

inline void expectGolden(const Surface& actual, const std::string& name,
                         const CompareOptions& options = shapes()) {
    const auto out =
        testOutputFolder("golden-failures") / std::filesystem::path(name).parent_path();
    const CompareResult r = compareWithGolden(actual, goldenPath(name), out, options);
    EXPECT_TRUE(r.matches) << name << ": " << r.message;
}

}  // namespace runtime::testing
