#include "runtime/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>
#include <utility>

namespace runtime {

namespace fs = std::filesystem;

namespace {

std::mutex& hookMutex() {
    static std::mutex m;
    return m;
}

WriteFailureHook& hook() {
    static WriteFailureHook h;
    return h;
}

bool injectedFailure(WriteStage stage) {
    std::lock_guard lock(hookMutex());
    return hook() && hook()(stage);
}

// Closes the descriptor and removes the temporary file unless released.
class TempFile {
  public:
    explicit TempFile(fs::path path) : path_(std::move(path)) {}
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!released_) ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    bool open() {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return fd_ >= 0;
    }
    int fd() const { return fd_; }
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void release() { released_ = true; }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
    int fd_ = -1;
    bool released_ = false;
};

bool fail(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

WriteFailureHook setWriteFailureHook(WriteFailureHook h) {
    std::lock_guard lock(hookMutex());
    return std::exchange(hook(), std::move(h));
}

bool writeFileAtomically(const fs::path& target, std::string_view bytes, std::string* error) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) return fail(error, "cannot create " + folder.string(), ec.value());

    TempFile temp(fs::path(target.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                           std::to_string(counter++)));
    if (injectedFailure(WriteStage::Open)) return fail(error, "cannot create temporary", ENOSPC);
    if (!temp.open()) return fail(error, "cannot create " + temp.path().string(), errno);
    if (injectedFailure(WriteStage::Write)) {
        writeAll(temp.fd(), bytes.substr(0, bytes.size() / 2));  // the disk fills half-way
        return fail(error, "write failed", ENOSPC);
    }
    if (!writeAll(temp.fd(), bytes)) return fail(error, "write failed", errno);
    if (injectedFailure(WriteStage::Sync)) return fail(error, "sync failed", EIO);
    if (::fdatasync(temp.fd()) != 0) return fail(error, "sync failed", errno);
    if (!temp.close()) return fail(error, "close failed", errno);
    if (injectedFailure(WriteStage::Rename)) return fail(error, "cannot replace target", EIO);
    if (::rename(temp.path().c_str(), target.c_str()) != 0)
        return fail(error, "cannot replace " + target.string(), errno);
    temp.release();
    syncFolder(folder.empty() ? fs::path(".") : folder);
    return true;
}

bool readWholeFile(const fs::path& file, std::string& out, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + file.string();
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error) *error = "cannot read " + file.string();
        return false;
    }
    return true;
}

}  // namespace runtime
