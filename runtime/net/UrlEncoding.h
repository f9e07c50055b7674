#pragma once
// Percent-encodings for addresses, forms and mail links. All work on UTF-8 bytes; every byte
// that is encoded becomes "%" and two upper-case hex digits.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runtime {

// Ordered name/value pairs: form variables, query pairs, headers.
using NameValueList = std::vector<std::pair<std::string, std::string>>;

// RFC 3986 query component: only the unreserved characters (A-Z a-z 0-9 - . _ ~) stay.
std::string encodeQueryComponent(std::string_view text);
// As a script's encodeURIComponent: letters, digits and - _ . ! ~ * ' ( ) stay.
std::string encodeUriComponent(std::string_view text);
// application/x-www-form-urlencoded: letters, digits and * - . _ stay, a space becomes "+".
std::string encodeFormComponent(std::string_view text);

// "k=v&k2=v2" with RFC 3986 encoding of keys and values.
std::string buildQuery(const NameValueList& pairs);
// The form encoding of variables, in their order.
std::string encodeForm(const NameValueList& variables);

// "mailto:" address "?" fields, encoded as RFC 6068 asks: values keep only the unreserved
// characters and line breaks become %0D%0A; the address keeps the characters of an address.
std::string mailtoLink(std::string_view address, const NameValueList& fields);

// Undoes percent-encoding ("+" as a space when plusIsSpace); malformed escapes stay as they are.
std::string percentDecode(std::string_view text, bool plusIsSpace = false);
// Splits a form-encoded or query text into decoded pairs.
NameValueList decodeForm(std::string_view text);

}  // namespace runtime
