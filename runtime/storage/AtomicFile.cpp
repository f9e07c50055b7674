/*
 * Replaces a file as a whole and reads one as a whole, reporting failures by result and message
 * instead of by exception. A write goes to a temporary file in the target's folder, is synced and
 * closed, then renamed over the target, and last the folder is synced; that order is what keeps a
 * half-written target from appearing. The public functions wrap the inner ones and turn exceptions
 * such as exhausted memory into failures. Hooks, shared under one mutex, can make a chosen stage
 * fail.
 */
#include "runtime/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <utility>

namespace runtime {

namespace fs = std::filesystem;

namespace {

// Held in a function, like the hooks below, so it exists even when first used while another file's
// statics are being set up.
std::mutex& hookMutex() {
    static std::mutex m;
    return m;
}

WriteFailureHook& writeHook() {
    static WriteFailureHook h;
    return h;
}

ReadFailureHook& readHook() {
    static ReadFailureHook h;
    return h;
}

// The hook runs with the mutex held, so it must not install a hook itself: that would lock the
// same mutex again.
bool injectedFailure(WriteStage stage) {
    std::lock_guard lock(hookMutex());
    return writeHook() && writeHook()(stage);
}

// What the hook returns is taken as an errno value; 0, or no hook, means no fault.
int injectedFault(ReadStage stage) {
    std::lock_guard lock(hookMutex());
    return readHook() ? readHook()(stage) : 0;
}

// Closes a descriptor when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    bool close() {
        // The descriptor is forgotten before it is closed, so the destructor does not close the
        // number again, even after a failed close.
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// Removes the temporary file unless released.
class TempFile {
  public:
    explicit TempFile(fs::path path) : path_(std::move(path)) {}
    ~TempFile() {
        if (!released_) ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    bool open() {
        // O_EXCL makes the open fail instead of writing into a file that exists. The rename
        // carries the 0600 mode over, so the target ends up with it whatever mode the old file
        // had.
        fd_.reset(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        return fd_.get() >= 0;
    }
    int fd() const { return fd_.get(); }
    bool close() { return fd_.close(); }
    void release() { released_ = true; }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
    Descriptor fd_;
    bool released_ = false;
};

void describe(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
}

// For the last resort, when memory ran out: a message if one still fits.
void describeNoMemory(std::string* error, const char* what, const fs::path& path) noexcept {
    if (!error) return;
    try {
        describe(error, what + path.native(), ENOMEM);
    } catch (...) {
        // Building the text may itself run out of memory; clear needs none, so the caller gets an
        // empty message.
        error->clear();
    }
}

bool fail(std::string* error, const std::string& what, int err) {
    describe(error, what, err);
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than offered; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// 0, or the errno of the failed open or sync.
int syncFolder(const fs::path& folder) {
    if (injectedFailure(WriteStage::SyncFolder)) return EIO;
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return errno;
    // errno is read into the result before the destructor of fd calls close, which could change
    // it.
    if (::fsync(fd.get()) != 0) return errno;
    return 0;
}

bool writeFile(const fs::path& target, std::string_view bytes, std::string* error) {
    // Tells apart writes of several threads in one process; the process id tells apart processes.
    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) return fail(error, "cannot create " + folder.string(), ec.value());

    // A short name of its own in the same folder: the target's name may already be as long
    // as the file system allows.
    TempFile temp(folder /
                  (".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)));
    if (injectedFailure(WriteStage::Open)) return fail(error, "cannot create temporary", ENOSPC);
    if (!temp.open()) return fail(error, "cannot create " + temp.path().string(), errno);
    if (injectedFailure(WriteStage::Write)) {
        (void)writeAll(temp.fd(), bytes.substr(0, bytes.size() / 2));  // the disk fills half-way
        return fail(error, "write failed", ENOSPC);
    }
    if (!writeAll(temp.fd(), bytes)) return fail(error, "write failed", errno);
    if (injectedFailure(WriteStage::Sync)) return fail(error, "sync failed", EIO);
    // The bytes must be on disk before the rename is, or a crash could leave the target's name on
    // missing data.
    if (::fdatasync(temp.fd()) != 0) return fail(error, "sync failed", errno);
    // Closed by hand because the destructor would drop the error.
    if (!temp.close()) return fail(error, "close failed", errno);
    if (injectedFailure(WriteStage::Rename)) return fail(error, "cannot replace target", EIO);
    // Within one file system rename swaps the name in one step: a reader opens the old file or the
    // complete new one.
    if (::rename(temp.path().c_str(), target.c_str()) != 0)
        return fail(error, "cannot replace " + target.string(), errno);
    // The temporary name is gone now, so there is nothing left to remove. A failure from here on
    // returns false although the target already holds the new bytes.
    temp.release();
    // A bare name such as "a.txt" has an empty parent, which stands for the current folder.
    const fs::path synced = folder.empty() ? fs::path(".") : folder;
    if (const int err = syncFolder(synced))
        return fail(error, "cannot sync folder " + synced.string(), err);
    return true;
}

ReadStatus readFile(const fs::path& file, std::string& out, std::string* error) {
    int err = injectedFault(ReadStage::Open);
    Descriptor fd(err ? -1 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // An injected fault keeps its own value, as no open ran to set errno; ENOENT from the hook
        // therefore gives Missing.
        if (!err) err = errno;
        if (err == ENOENT) return ReadStatus::Missing;
        describe(error, "cannot open " + file.string(), err);
        return ReadStatus::Failed;
    }
    struct stat info {};
    // Only a hint that saves regrowing the string. The file may change size meanwhile, so the loop
    // reads until the end, not up to this size.
    if (::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        err = injectedFault(ReadStage::Read);
        const ssize_t n = err ? -1 : ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) return ReadStatus::Read;
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        // Only a real interruption is retried; an injected EINTR is reported as a failure.
        if (!err && errno == EINTR) continue;
        describe(error, "cannot read " + file.string(), err ? err : errno);
        return ReadStatus::Failed;
    }
}

}  // namespace

WriteFailureHook setWriteFailureHook(WriteFailureHook h) {
    std::lock_guard lock(hookMutex());
    // Hands back the hook that was set, so a caller can restore it afterwards.
    return std::exchange(writeHook(), std::move(h));
}

ReadFailureHook setReadFailureHook(ReadFailureHook h) {
    std::lock_guard lock(hookMutex());
    return std::exchange(readHook(), std::move(h));
}

bool writeFileAtomically(const fs::path& target, std::string_view bytes, std::string* error) {
    // An exception thrown after the temporary file was made still removes it, as unwinding runs
    // its destructor.
    try {
        return writeFile(target, bytes, error);
    } catch (const std::exception&) {  // no memory for a path or a message
        describeNoMemory(error, "cannot write ", target);
        return false;
    }
}

ReadStatus readWholeFile(const fs::path& file, std::string& out, std::string* error) {
    out.clear();
    // Stays Failed when readFile throws before it can return a status.
    ReadStatus status = ReadStatus::Failed;
    try {
        status = readFile(file, out, error);
    } catch (const std::exception&) {  // the file does not fit in memory
        describeNoMemory(error, "cannot read ", file);
    }
    // Drops the part read before a failure; swapping with an empty string also gives back its
    // memory, which clear need not do.
    if (status != ReadStatus::Read) std::string().swap(out);
    return status;
}

}  // namespace runtime
