#pragma once
// Compares a picture with tests/golden/<name>.png; failures leave the actual and diff
// pictures in golden-failures/ under the test's working folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/render/ImageCompare.h"

namespace runtime::testing {

// Antialiasing may differ by a level or two between library versions.
inline CompareOptions shapes() {
    return {3, 0.005};
}

inline void expectGolden(const Surface& actual, const std::string& name,
                         const CompareOptions& options = shapes()) {
    const auto golden =
        std::filesystem::path(QV_SOURCE_ROOT) / "tests" / "golden" / (name + ".png");
    const auto out = std::filesystem::current_path() / "golden-failures";
    const CompareResult r = compareWithGolden(actual, golden, out, options);
    EXPECT_TRUE(r.matches) << name << ": " << r.message;
}

// Text differs a little between machines' font versions.
inline CompareOptions looseText() {
    return {48, 0.03};
}

}  // namespace runtime::testing
