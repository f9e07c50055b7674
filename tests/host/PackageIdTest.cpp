// Package ids that may go into a store link.
#include <gtest/gtest.h>

#include "host/PackageId.h"

namespace host::testing {
namespace {

TEST(PackageIdTest, LettersDigitsDotsUnderscoresAndHyphensOnly) {
    for (const char* good : {"com.quillvane.velmora", "air.a_b.C9", "x", "com.quill-vane.hidden-1"})
        EXPECT_TRUE(isPackageId(good)) << good;
    for (const char* bad : {"", "a b", "a/b", "a&b", "a?b=c", "ä", "a\nb", "a%2Fb", "a-b#c", "a+b"})
        EXPECT_FALSE(isPackageId(bad)) << bad;
}

}  // namespace
}  // namespace host::testing
