// The category screen against its golden picture (a small tolerance for text).
#include <gtest/gtest.h>

#include "LauncherFixture.h"
#include "runtime/render/Snapshot.h"
#include "testing/GoldenCheck.h"

namespace launchertest {
namespace {

TEST_F(LauncherTest, CategoryScreenMatchesTheGolden) {
    openCategoryScreen();
    const runtime::Surface picture = runtime::snapshot(harness->stage(), 1024, 600);
    runtime::testing::expectGolden(picture, "launcher/category_screen",
                                   {.tolerance = 24, .maxDifferingFraction = 0.01});
}

}  // namespace
}  // namespace launchertest
