/*
 * Checks that equal seeds repeat a sequence, that draws stay in [0, 1), and that an injected
 * source's out-of-range values are brought into that range: 1.0 to just below 1, -0.25 to 0.
 */
#include "runtime/time/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace runtime {
namespace {

std::vector<double> draw(int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(random());
    return v;
}

TEST(RandomTest, SeededSourceRepeatsAndStaysInRange) {
    seedRandom(42);
    const auto a = draw(1000);
    seedRandom(42);
    EXPECT_EQ(draw(1000), a);
    seedRandom(43);
    EXPECT_NE(draw(1000), a);
    for (double r : a) {
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 1);
    }
}

TEST(RandomTest, InjectedSourceIsKeptInsideTheRange) {
    std::vector<double> script{0.5, 1.0, -0.25, 0.0};
    std::size_t i = 0;
    setRandomSource([&] { return script[i++ % script.size()]; });
    const auto v = draw(4);
    EXPECT_EQ(v[0], 0.5);
    EXPECT_LT(v[1], 1.0);
    EXPECT_GT(v[1], 0.999);
    EXPECT_EQ(v[2], 0.0);
    EXPECT_EQ(v[3], 0.0);
    // The injected lambda refers to script and i, so it must be replaced before these locals go.
    setRandomSource(nullptr);
    seedRandom(1);
}

}  // namespace
}  // namespace runtime
