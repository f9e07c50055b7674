/*
 * Gives the timer and tween tests a target backed by a map and a loop whose time moves when a test
 * calls advance. The loop is the current shared one, so it is reset both before and after each
 * test.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "runtime/time/Loop.h"
#include "runtime/time/Tween.h"
#include "runtime/time/Tweenable.h"

namespace runtime::testing {

// A target with a fixed set of numeric properties.
struct FakeTarget : Tweenable {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, double, std::less<>> props{
        {"x", 0}, {"y", 0}, {"alpha", 1}, {"frame", 1}};
    bool tweenGet(std::string_view name, double& out) const override {
        const auto it = props.find(name);
        if (it == props.end()) return false;
        out = it->second;
        return true;
    }
    bool tweenSet(std::string_view name, double value) override {
        const auto it = props.find(name);
        if (it == props.end()) return false;
        it->second = value;
        return true;
    }
    // The name must be in props, since the result of find is dereferenced directly.
    double operator[](std::string_view name) const { return props.find(name)->second; }
};

// Manual clock at 0, 100 frames a second (a frame every 10 ms).
class TimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loop().useManualClock();
        loop().reset();
        loop().setFrameRate(100);
    }
    void TearDown() override { loop().reset(); }
    static Loop& loop() { return Loop::current(); }
};

}  // namespace runtime::testing
