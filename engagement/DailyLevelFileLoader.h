#pragma once
// Fetches one file of the daily-level manifest into application storage. The bytes are kept
// only when their MD5 equals the manifest's (letter case aside): the file is written first,
// then its ".md5" sidecar with the manifest's value, each atomically, so a copy whose new
// sidecar is missing is fetched again at the next start.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace runtime {
class WebLoader;
}

namespace engagement {

class DailyLevelFileLoader {
  public:
    // Longer files are refused.
    static constexpr std::uint64_t kMaxFileBytes = std::uint64_t(32) << 20;

    DailyLevelFileLoader(std::string name, std::string md5, std::int64_t size);
    ~DailyLevelFileLoader();
    DailyLevelFileLoader(const DailyLevelFileLoader&) = delete;
    DailyLevelFileLoader& operator=(const DailyLevelFileLoader&) = delete;

    // Nothing when already downloading. The sidecar goes to localFile + ".md5".
    void startDownload(std::string remotePath, std::filesystem::path localFile);
    // Stops the request; nothing is written.
    void cancel();

    const std::string name;
    const std::string md5;
    const std::int64_t size;

    const std::string& remotePath() const { return remotePath_; }
    const std::filesystem::path& localFile() const { return localFile_; }
    double progress() const { return progress_; }
    bool downloading() const { return downloading_; }
    bool complete() const { return complete_; }

  private:
    void onProgress(std::uint64_t loaded, std::uint64_t total);
    void onArrived(const std::string& bytes);
    void fail(const std::string& why);
    void finish(bool written);

    std::string remotePath_;
    std::filesystem::path localFile_;
    double progress_ = 0;
    bool downloading_ = false;
    bool complete_ = false;
    std::unique_ptr<runtime::WebLoader> request_;
};

}  // namespace engagement
