#pragma once
// The desktop's device id: 32 random hexadecimal digits, made once and kept in a file so that
// every run of the app on this machine and account gives the same id. When the file cannot be
// written the id holds for the run only (logged).
#include <filesystem>
#include <string>

namespace services::desktop {

class DesktopDeviceId {
  public:
    explicit DesktopDeviceId(std::filesystem::path file) : file_(std::move(file)) {}
    const std::string& id();  // read or made at the first call

    static bool isValid(std::string_view text);

  private:
    std::filesystem::path file_;
    std::string id_;
};

}  // namespace services::desktop
