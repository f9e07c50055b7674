/*
 * Checks that a side passed as nullopt keeps its value, and that sizes set by the program reach
 * the resize handler.
 */
#include "runtime/app/NativeWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace runtime {
namespace {

TEST(NativeWindow, SidesSetApartAndTheOwnerIsTold) {
    auto& window = NativeWindow::instance();
    window.reset(1024, 600);
    std::vector<std::pair<int, int>> told;
    window.setResizeHandler([&](int w, int h) { told.emplace_back(w, h); });
    window.setSize(800, std::nullopt);
    EXPECT_EQ(window.width(), 800);
    EXPECT_EQ(window.height(), 600);
    window.setSize(std::nullopt, 480);
    // The zero width also discards the valid height of 300, so the height stays 480 and the
    // handler is not called.
    window.setSize(0, 300);  // refused whole
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{800, 600}, {800, 480}}));
    window.notifyResized(640, 400);  // the user's resize: recorded, not echoed
    EXPECT_EQ(window.width(), 640);
    EXPECT_EQ(told.size(), 2u);
    window.reset();
}

}  // namespace
}  // namespace runtime
