#pragma once
// Opening a link in the system (a browser, the mail application, a store app). On the desktop
// it runs xdg-open with the link as its one argument (no shell). In record mode (tests switch
// it on) links are only recorded.
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// False when the link is refused (no scheme, a local scheme such as file: or javascript:,
// a leading "-" or a control character) or the opener cannot be started.
bool openUrl(std::string_view url);

// The scheme of a link, lower-cased ("https" of "HTTPS://x"); empty when it has none.
std::string urlScheme(std::string_view url);

void setOpenUrlRecording(bool record);
std::vector<std::string> recordedUrls();
void clearRecordedUrls();

}  // namespace runtime
