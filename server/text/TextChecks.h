#pragma once
// Checks on texts from clients before they are stored: both back-ends hold the same texts.
#include <string>
#include <string_view>

namespace server {

// Valid UTF-8 with no NUL byte (a NUL would end a text on its way to PostgreSQL).
bool isCleanText(std::string_view text);

// An e-mail address of the common form: local part "@" domain, dot-atom characters in the local
// part (or UTF-8), a domain of two or more labels of letters, digits and inner hyphens (or
// UTF-8), at most 64 bytes before the "@" and 254 in all.
bool isValidEmailAddress(std::string_view address);

// The text with & < > " written as XML entities, for a double-quoted attribute.
std::string xmlAttribute(std::string_view text);

}  // namespace server
