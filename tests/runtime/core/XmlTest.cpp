/*
 * Parses one small in-memory document and checks what comes back for elements, text and
 * attributes, then how a broken document fails. The first three tests read the same text but each
 * parses it anew, so no tree is shared between them. Lookups by name keep absent apart from empty,
 * while numeric reads give 0 for both.
 */
#include "runtime/core/Xml.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/Log.h"

using namespace runtime;

namespace {
const char* kDoc = R"(<root>
  <item id="1" name="">first</item>
  <other/>
  <item id="0x1F" size=" 2.5 ">second</item>
  <item id="x"><![CDATA[third & more]]></item>
</root>)";
}

TEST(Xml, ChildrenByNameInDocumentOrder) {
    auto doc = parseXml(kDoc);
    ASSERT_TRUE(doc);
    auto root = doc->document_element();
    auto items = childrenNamed(root, "item");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(nodeText(items[0]), "first");
    EXPECT_EQ(nodeText(items[1]), "second");
    EXPECT_EQ(nodeText(items[2]), "third & more");
    // An empty name matches every element child: three items and one other. The whitespace between
    // them is not counted.
    EXPECT_EQ(childrenNamed(root, "").size(), 4u);
    EXPECT_TRUE(childrenNamed(root, "missing").empty());
    EXPECT_EQ(childText(root, "item"), "first");
    EXPECT_FALSE(childText(root, "missing"));
}

TEST(Xml, AbsentAttributeToldApartFromEmpty) {
    auto doc = parseXml(kDoc);
    auto first = firstChildNamed(doc->document_element(), "item");
    EXPECT_EQ(attributeText(first, "name"), std::optional<std::string>(""));
    EXPECT_EQ(attributeText(first, "size"), std::nullopt);
}

TEST(Xml, NumbersReadLikeValues) {
    auto doc = parseXml(kDoc);
    auto items = childrenNamed(doc->document_element(), "item");
    EXPECT_EQ(attributeNumber(items[0], "id"), 1);
    EXPECT_EQ(attributeNumber(items[1], "id"), 31);
    EXPECT_EQ(attributeNumber(items[1], "size"), 2.5);
    // NaN is unequal even to itself, so a plain comparison could not check this.
    EXPECT_TRUE(std::isnan(attributeNumber(items[2], "id")));
    EXPECT_EQ(attributeNumber(items[0], "name"), 0);     // empty
    EXPECT_EQ(attributeNumber(items[0], "missing"), 0);  // absent
}

TEST(Xml, MalformedDocumentIsLoggedAndNull) {
    LogCapture capture;
    std::string error;
    // The closing tag of a arrives while b is still open.
    EXPECT_EQ(parseXml("<a><b></a>", "overlay", &error), nullptr);
    EXPECT_NE(error.find("offset"), std::string::npos);
    EXPECT_TRUE(capture.contains("malformed XML"));
}
