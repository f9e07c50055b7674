#pragma once
// The maker's notification poll-service extension. One extension context per run, shared by
// every object; a construction that fails to open it lets the next one try again.
#include <string>
#include <string_view>

namespace host {

class QVNotifyExtension {
  public:
    static constexpr const char* kExtensionId = "com.quillvane.qvnotifyservice";
    static constexpr const char* kContextType = "QVNotifyExtension";
    static constexpr const char* kBadChannel =
        "Channel must be alphanumeric, no spaces, periods, symbols, etc.";

    QVNotifyExtension();
    // Throws std::invalid_argument(kBadChannel) for a channel of other than letters, digits
    // and "_", and std::runtime_error without an extension context.
    void checkPollService(std::string_view channel, std::string_view context);

    static bool validChannel(std::string_view channel);
    static void resetForTests();
};

}  // namespace host
