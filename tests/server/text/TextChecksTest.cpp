/*
 * Checks the text helpers of the server with tables of inputs and expected results: UTF-8
 * validity, the form of email addresses and percent decoding. A loop runs each table with EXPECT,
 * so one wrong row is reported with its text and the rest still run.
 */
#include "server/text/TextChecks.h"

#include <gtest/gtest.h>

#include "server/text/PercentDecoding.h"

namespace {

using namespace server;

TEST(TextChecks, CleanTextIsUtf8WithoutNul) {
    // The row with a NUL passes its length of 3, since the string would otherwise end at the NUL
    // and the row would test plain "a".
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain", true},
        {"é 日本 🎯", true},
        {std::string("a\0b", 3), false},
        {"\xff", false},
        {"\xc3", false},                  // cut short
        {"\xc0\xaf", false},              // overlong "/"
        {"\xed\xa0\x80", false},          // a surrogate
        {"\xf4\x90\x80\x80", false},      // past U+10FFFF
        {"\xe6\x97\xa5\xe6\x9c", false},  // the last character cut short
    };
    for (const auto& [text, clean] : cases) EXPECT_EQ(isCleanText(text), clean) << text;
}

TEST(TextChecks, EmailAddressesOfTheCommonForm) {
    // The length rows sit at the limits: 64 characters before the @ pass and 65 fail, and a domain
    // label of 64 fails. The last row uses labels of 62, which are short enough, but adds up to
    // 257 characters, so only the total length refuses it.
    const std::pair<std::string, bool> cases[] = {
        {"ann@example.com", true},
        {"ann.b+news@mail.example.co.uk", true},
        {"o'brien_x-y@ex-ample.org", true},
        {"jürgen@bücher.de", true},
        {"", false},
        {"ann", false},
        {"@example.com", false},
        {"ann@", false},
        {"ann@example", false},
        {"ann@@example.com", false},
        {".ann@example.com", false},
        {"ann.@example.com", false},
        {"an..n@example.com", false},
        {"ann@-example.com", false},
        {"ann@example-.com", false},
        {"ann@example..com", false},
        {"ann@1.2.3.4", false},
        {"ann smith@example.com", false},
        {"ann@exa mple.com", false},
        {"<ann>@example.com", false},
        {std::string(65, 'a') + "@example.com", false},
        {std::string(64, 'a') + "@example.com", true},
        {"ann@" + std::string(64, 'd') + ".com", false},
        {"a@" + std::string(62, 'd') + "." + std::string(62, 'd') + "." + std::string(62, 'd') +
             "." + std::string(62, 'd') + ".com",
         false},  // over 254 in all
    };
    for (const auto& [address, valid] : cases)
        EXPECT_EQ(isValidEmailAddress(address), valid) << address;
}

TEST(PercentDecoding, EscapesPlusSignsAndMalformedEscapes) {
    // The flag says whether a plus sign becomes a space. Malformed escapes stay as they are, and
    // decoding runs once only: "%25252B" becomes "%252B" and is not decoded further.
    const std::tuple<std::string, bool, std::string> cases[] = {
        {"a%20b%2Bc", false, "a b+c"}, {"a+b", false, "a+b"},
        {"a+b", true, "a b"},          {"%41%4a%4A", false, "AJJ"},
        {"100%", false, "100%"},       {"%4", false, "%4"},
        {"%zz%", false, "%zz%"},       {"%00", false, std::string(1, '\0')},
        {"%25252B", false, "%252B"},
    };
    for (const auto& [text, plus, decoded] : cases)
        EXPECT_EQ(percentDecode(text, plus), decoded) << text;

    const Pairs pairs = decodePairs("a=1&&b&c=x=y&a=2&=v", false);
    // The empty piece between the two & signs is skipped, but "=v" is kept under an empty name. A
    // piece splits at its first equals sign, so c holds "x=y", and repeated names stay in order.
    const Pairs expected = {{"a", "1"}, {"b", ""}, {"c", "x=y"}, {"a", "2"}, {"", "v"}};
    EXPECT_EQ(pairs, expected);
    EXPECT_EQ(firstValue(pairs, "a"), "1");
    // An absent name gives nullopt, which differs from b, present with an empty value.
    EXPECT_EQ(firstValue(pairs, "z"), std::nullopt);
}

}  // namespace
