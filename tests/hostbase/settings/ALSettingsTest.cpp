/*
 * Checks how an application descriptor becomes settings. loadXML fills static fields such as the
 * application id and a table of keyed texts, which getSetting, getSubSetting and getNumber then
 * read in different ways. The tests of the last two put values in directly with setSetting and
 * need no XML. All of this state is static, so the fixture clears it after each test.
 */
#include "hostbase/settings/ALSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hostbase {
namespace {

class ALSettingsTest : public ::testing::Test {
  protected:
    ~ALSettingsTest() override { ALSettings::clear(); }
    // The description goes in as raw XML after the fixed fields, so an empty string gives a
    // descriptor with no description element at all.
    static void load(const std::string& description) {
        ALSettings::loadXML(
            "<application xmlns=\"http://ns.example/app/1.0\"><id>com.test.app</id>"
            "<versionNumber>2.1</versionNumber><initialWindow><renderMode>direct</renderMode>"
            "<aspectRatio>landscape</aspectRatio></initialWindow>" +
            description + "</application>");
    }
};

TEST_F(ALSettingsTest, DescriptorFields) {
    load("<description><text xml:lang=\"ctx\">amazon</text></description>");
    EXPECT_EQ(ALSettings::applicationId, "com.test.app");
    EXPECT_EQ(ALSettings::version, "2.1");
    EXPECT_EQ(ALSettings::renderMode, "direct");
    EXPECT_EQ(ALSettings::orientation, "landscape");
    EXPECT_EQ(ALSettings::getSetting("ctx"), "amazon");
}

TEST_F(ALSettingsTest, SettingsTable) {
    struct Case {
        const char* name;
        std::string description;
        const char* key;
        std::optional<std::string> value;
    };
    // An empty optional means that the key is absent, while "" means that it is present with no
    // text; callers can tell the two apart.
    const Case cases[] = {
        {"absent key", "<description><text xml:lang=\"a\">1</text></description>", "b", {}},
        {"empty value is present", "<description><text xml:lang=\"e\"></text></description>", "e",
         ""},
        {"later duplicate wins",
         "<description><text xml:lang=\"d\">1</text><text xml:lang=\"d\">2</text></description>",
         "d", "2"},
        {"empty key", "<description><text xml:lang=\"\">x</text></description>", "", "x"},
        {"no description", "", "ctx", {}},
        {"description without texts", "<description/>", "ctx", {}},
        {"value with xmlns stays byte-exact",
         "<description><text xml:lang=\"k\">KeyXMLNSaaa:9</text></description>", "k",
         "KeyXMLNSaaa:9"},
        {"prefixed elements by local name",
         "<aaa:description xmlns:aaa=\"urn:x\"><aaa:text xml:lang=\"p\">v</aaa:text>"
         "</aaa:description>",
         "p", "v"},
        {"entities and blanks kept",
         "<description><text xml:lang=\"s\"> a &amp; b </text></description>", "s", " a & b "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.description);
        EXPECT_EQ(ALSettings::getSetting(c.key), c.value);
    }
}

TEST_F(ALSettingsTest, MalformedDescriptorGivesNoSettings) {
    // The entry for "a" is complete, but the elements around it are never closed. Nothing is kept
    // from a descriptor that fails to parse, not even its readable part.
    ALSettings::loadXML("<application><description><text xml:lang=\"a\">1</text>");
    EXPECT_FALSE(ALSettings::getSetting("a"));
    EXPECT_EQ(ALSettings::applicationId, "");
}

TEST_F(ALSettingsTest, DeeplyNestedDescriptorIsReadWithItsNestingKept) {
    // Code that called itself once for each level could run out of stack at this depth, so neither
    // loading nor stripping may recurse along the nesting.
    constexpr int kDepth = 200000;
    std::string nested;
    for (int i = 0; i < kDepth; ++i) nested += "<a:n xmlns:a=\"urn:x\">";
    for (int i = 0; i < kDepth; ++i) nested += "</a:n>";
    const std::string xml =
        "<application><id>com.deep</id><description><text xml:lang=\"ctx\">amazon</text>"
        "</description>" +
        nested + "</application>";
    ALSettings::loadXML(xml);
    EXPECT_EQ(ALSettings::applicationId, "com.deep");
    EXPECT_EQ(ALSettings::getSetting("ctx"), "amazon");

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    const auto stripped = ALSettings::stripXMLNamespaces(doc);
    int depth = 0;
    // Each a:n element must come back as plain n with its xmlns:a declaration gone. The walk
    // starts below the root and counts one per level, so any level lost or merged would leave
    // depth short of 200000.
    for (auto n = stripped->document_element().child("n"); n; n = n.child("n")) {
        ASSERT_TRUE(n.attributes().empty());
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
}

TEST_F(ALSettingsTest, SubSettings) {
    struct Case {
        const char* value;
        const char* name;
        std::optional<std::string> expected;
    };
    // Items are split at ";" and then at commas, with the second field as the value: "name,a,b"
    // gives "a" and drops "b". The first match wins here, whereas in the descriptor a later
    // duplicate replaces the earlier one.
    const Case cases[] = {
        {"appID,12;rewardZone,vz1", "rewardZone", "vz1"},
        {"appID,12;rewardZone,vz1", "appid", {}},  // names compare exactly
        {"name,a,b", "name", "a"},
        {"flag;x,1", "flag", {}},  // an item without a comma has no value
        {"x,1;x,2", "x", "1"},     // the first item wins
        {"x,", "x", ""},
        {"", "x", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ALSettings::setSetting("adc", c.value);
        EXPECT_EQ(ALSettings::getSubSetting("adc", c.name), c.expected);
    }
    // A setting that does not exist gives the same empty answer as a missing item within one that
    // does.
    EXPECT_FALSE(ALSettings::getSubSetting("absent", "x"));
}

TEST_F(ALSettingsTest, NumbersFallBackInsteadOfNaN) {
    struct Case {
        const char* value;
        double expected;
    };
    // The fallback 7 is not the value of any readable case, so a wrong fallback would show. Blank
    // text gives the fallback and not 0, and "Infinity" is turned down although it names a number;
    // "0x10" is read as hexadecimal.
    const Case cases[] = {{"800", 800}, {"0x10", 16}, {"1.5", 1.5},   {"wide", 7},
                          {"", 7},      {"  ", 7},    {"Infinity", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ALSettings::setSetting("wid", c.value);
        EXPECT_EQ(ALSettings::getNumber("wid", 7), c.expected);
    }
    EXPECT_EQ(ALSettings::getNumber("absent", 3), 3);
}

}  // namespace
}  // namespace hostbase
