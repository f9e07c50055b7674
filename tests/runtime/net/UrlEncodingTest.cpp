/*
 * Holds the URL encoders to exact output and checks that decoding restores the input. The
 * component encoders differ in which characters they leave bare and in how they write a space, so
 * one table runs the same texts through all three.
 */
#include "runtime/net/UrlEncoding.h"

#include <gtest/gtest.h>

using namespace runtime;

TEST(UrlEncoding, EncodersTable) {
    struct Case {
        std::string text, query, uri, form;
    };
    // The row with a NUL gives its length, since a plain literal would end before the first byte.
    const Case cases[] = {
        {"abcXYZ019", "abcXYZ019", "abcXYZ019", "abcXYZ019"},
        {"a b", "a%20b", "a%20b", "a+b"},
        {"-._~", "-._~", "-._~", "-._%7E"},
        {"!*'()", "%21%2A%27%28%29", "!*'()", "%21*%27%28%29"},
        {"&=+?/#%", "%26%3D%2B%3F%2F%23%25", "%26%3D%2B%3F%2F%23%25", "%26%3D%2B%3F%2F%23%25"},
        {"ü€", "%C3%BC%E2%82%AC", "%C3%BC%E2%82%AC", "%C3%BC%E2%82%AC"},
        {std::string("\0\n", 2), "%00%0A", "%00%0A", "%00%0A"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeQueryComponent(c.text), c.query) << c.text;
        EXPECT_EQ(encodeUriComponent(c.text), c.uri) << c.text;
        EXPECT_EQ(encodeFormComponent(c.text), c.form) << c.text;
        EXPECT_EQ(percentDecode(c.query), c.text);
        // The true flag turns + back into a space, which the default call leaves alone.
        EXPECT_EQ(percentDecode(c.form, true), c.text);
    }
}

TEST(UrlEncoding, QueryAndFormKeepOrder) {
    const NameValueList pairs = {{"z", "1"}, {"a b", "c&d"}, {"e", ""}};
    EXPECT_EQ(buildQuery(pairs), "z=1&a%20b=c%26d&e=");
    EXPECT_EQ(encodeForm(pairs), "z=1&a+b=c%26d&e=");
    EXPECT_EQ(decodeForm(encodeForm(pairs)), pairs);
    // An empty piece between two & is skipped, a name without = gets an empty value, and the split
    // is at the first =, so b=1=2 gives b and 1=2.
    EXPECT_EQ(decodeForm("a&&b=1=2"), (NameValueList{{"a", ""}, {"b", "1=2"}}));
}

TEST(UrlEncoding, EncodedFirstThenFormEncodedTravelsEncodedTwice) {
    const std::string once = encodeUriComponent("utm=a b");
    EXPECT_EQ(once, "utm%3Da%20b");
    const auto form = encodeForm({{"referral_data", once}});
    // The second pass escapes the percent signs of the first, %3D becoming %253D, so a single
    // decode gives back once, not the raw text.
    EXPECT_EQ(form, "referral_data=utm%253Da%2520b");
    EXPECT_EQ(decodeForm(form).at(0).second, once);
}

TEST(UrlEncoding, MailtoFollowsRfc6068) {
    const std::string link = mailtoLink("news+list@example.com",
                                        {{"subject", "Sign Up : x"}, {"body", "a\n\nb\r\nc & d?"}});
    // A lone \n and a \r\n pair each come out as one %0D%0A.
    EXPECT_EQ(link,
              "mailto:news+list@example.com?subject=Sign%20Up%20%3A%20x"
              "&body=a%0D%0A%0D%0Ab%0D%0Ac%20%26%20d%3F");
    EXPECT_EQ(mailtoLink("a@b.c", {}), "mailto:a@b.c");
    EXPECT_EQ(mailtoLink("a?b@c", {}), "mailto:a%3Fb@c");
}

TEST(UrlEncoding, MalformedEscapesStayAsTheyAre) {
    EXPECT_EQ(percentDecode("100%"), "100%");
    EXPECT_EQ(percentDecode("%zz%4"), "%zz%4");
    EXPECT_EQ(percentDecode("a+b"), "a+b");
}
