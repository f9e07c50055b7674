/*
 * Feeds short XML strings to the layout table reader and checks which nodes it collects and how it
 * turns attributes into numbers. loadSceneTable parses into a document, assetNodes lists the
 * entries found there and readAssetEntry converts one node, so the calls have to come in that
 * order. No engine state is involved, hence plain TEST without a fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneTable.h"
#include "runtime/core/Log.h"

namespace engine::test {
namespace {

// Uses EXPECT throughout because ASSERT cannot be used in a function that returns a value. The
// empty check then avoids calling front() on an empty list.
AssetEntry readOne(const std::string& attributes) {
    pugi::xml_document doc;
    EXPECT_TRUE(loadSceneTable(doc, "<data><asset " + attributes + "/></data>"));
    const auto nodes = assetNodes(doc);
    EXPECT_EQ(nodes.size(), 1u);
    return nodes.empty() ? AssetEntry{} : readAssetEntry(nodes.front());
}

struct NumberRow {
    const char* attributes;
    double pX, sX, alpha, rot;
    int active;
};

// Text that is no number reads as 0 and spaces around a number are ignored. For active the
// fraction is cut off, so 2.9 gives 2, and a value beyond the int range gives 0.
const NumberRow kNumberRows[] = {
    {R"(pX="12.5" sX="0.46" alpha="1" rot="-30" active="1")", 12.5, 0.46, 1, -30, 1},
    {R"(pX=".5" sX=".5" alpha=".5" rot="90")", 0.5, 0.5, 0.5, 90, 0},
    {R"()", 0, 0, 0, 0, 0},  // every attribute missing reads 0
    {R"(pX="" sX="" alpha="" rot="" active="")", 0, 0, 0, 0, 0},
    {R"(pX=" 7 " active="abc")", 7, 0, 0, 0, 0},
    {R"(active="0")", 0, 0, 0, 0, 0},
    {R"(active="2.9")", 0, 0, 0, 0, 2},
    {R"(pX="wide" active="99999999999")", 0, 0, 0, 0, 0},
};

TEST(SceneTableTest, NumberReadings) {
    for (const NumberRow& row : kNumberRows) {
        SCOPED_TRACE(row.attributes);
        const AssetEntry e = readOne(row.attributes);
        EXPECT_DOUBLE_EQ(e.pX, row.pX);
        EXPECT_DOUBLE_EQ(e.sX, row.sX);
        EXPECT_DOUBLE_EQ(e.alpha, row.alpha);
        EXPECT_DOUBLE_EQ(e.rot, row.rot);
        EXPECT_EQ(e.active, row.active);
        EXPECT_EQ(e.pY, 0);
        EXPECT_EQ(e.sY, 0);
    }
}

// The root here is called scene, so its name does not matter. The nested asset is left out because
// just the root's direct children count.
TEST(SceneTableTest, ReadsOnlyDirectAssetChildrenInOrder) {
    pugi::xml_document doc;
    ASSERT_TRUE(loadSceneTable(doc, R"(<scene note="x">
        <asset type="g" name="First"/>
        <group><asset type="g" name="Nested"/></group>
        text
        <other type="g" name="Other"/>
        <asset type="sb_btn" name="Btn" btnName="play_btn"/>
    </scene>)"));
    const auto nodes = assetNodes(doc);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(readAssetEntry(nodes[0]).name, "First");
    const AssetEntry button = readAssetEntry(nodes[1]);
    EXPECT_EQ(button.type, "sb_btn");
    EXPECT_EQ(button.btnName, "play_btn");
}

// The same document is used for each load, so a failed parse must leave no entries behind. An
// empty string counts as a successful load of nothing, unlike broken markup.
TEST(SceneTableTest, MalformedOrEmptyTableBuildsNothing) {
    pugi::xml_document doc;
    runtime::LogCapture log;
    EXPECT_FALSE(loadSceneTable(doc, "<data><asset type='g' name='A'></data>"));
    EXPECT_TRUE(assetNodes(doc).empty());
    EXPECT_TRUE(log.contains("malformed scene layout table"));
    EXPECT_TRUE(loadSceneTable(doc, ""));
    EXPECT_TRUE(assetNodes(doc).empty());
    EXPECT_TRUE(loadSceneTable(doc, "<data/>"));
    EXPECT_TRUE(assetNodes(doc).empty());
}

}  // namespace
}  // namespace engine::test
