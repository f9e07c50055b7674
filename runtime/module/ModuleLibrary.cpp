/*
 * Loads shared libraries so that each open starts with fresh statics, even when the file is
 * already loaded in the process. A path passes the ELF check and goes to dlopen directly, or
 * through an in-memory copy when still resident; modules given as bytes take the copy route from
 * the start. The resulting object owns the handle and the copy's descriptor. Failures return null
 * and fill the caller's error text.
 */
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "runtime/module/ElfCheck.h"
#include "runtime/module/Module.h"
#include "runtime/storage/AtomicFile.h"

namespace runtime {
namespace {

// Reading dlerror() also clears it, so call this once per failure, right after the dl call that
// failed.
std::string dlError() {
    const char* e = dlerror();
    return e ? e : "unknown error";
}

// A private in-memory copy of the file's bytes, so the same code loads a second time with
// statics of its own. Returns -1 on failure.
int bytesToMemory(const char* data, std::size_t size, const std::string& path, std::string& error);

int copyToMemory(const std::string& path, std::string& error) {
    std::string bytes;
    if (readWholeFile(path, bytes, &error) != ReadStatus::Read) {
        if (error.empty()) error = "cannot read " + path;
        return -1;
    }
    if (bytes.empty()) {
        error = "cannot read " + path;
        return -1;
    }
    return bytesToMemory(bytes.data(), bytes.size(), path, error);
}

// The returned descriptor belongs to the caller. Its write position is left at the end of the
// copy, which does not matter to dlopen: opening /proc/self/fd/N starts again at offset 0.
int bytesToMemory(const char* data, std::size_t size, const std::string& path, std::string& error) {
    const int fd = memfd_create("qv-module", MFD_CLOEXEC);
    if (fd < 0) {
        error = "cannot copy " + path + " for a second load";
        return -1;
    }
    std::size_t done = 0;
    while (done < size) {
        const auto n = ::write(fd, data + done, size - done);
        if (n <= 0) {
            ::close(fd);
            error = "cannot copy " + path + " for a second load";
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return fd;
}

}  // namespace

ModuleLibrary::ModuleLibrary(Token, void* handle, int fd) : handle_(handle), fd_(fd) {}

// dlclose comes first: while the library is loaded its descriptor stays open, so no later copy can
// get the same /proc/self/fd number and be taken by dlopen for this library.
ModuleLibrary::~ModuleLibrary() {
    if (handle_) dlclose(handle_);
    if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<ModuleLibrary> ModuleLibrary::open(const std::string& path, std::string& error) {
    // A file cut short would be mapped past its end and kill the process inside dlopen.
    if (!checkElfFile(path, error)) return nullptr;
    dlerror();
    // Still resident (another loader holds it, or it could not be unloaded)? Then its statics
    // are not fresh: open a private copy instead.
    if (void* resident = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD)) {
        // RTLD_NOLOAD loads nothing but does add a reference to the resident library; this gives
        // it back.
        dlclose(resident);
        const int fd = copyToMemory(path, error);
        if (fd < 0) return nullptr;
        const std::string copy = "/proc/self/fd/" + std::to_string(fd);
        void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            error = dlError();
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<ModuleLibrary>(Token{}, handle, fd);
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = dlError();
        return nullptr;
    }
    return std::make_unique<ModuleLibrary>(Token{}, handle, -1);
}

std::unique_ptr<ModuleLibrary> ModuleLibrary::openBytes(const std::vector<std::uint8_t>& bytes,
                                                        std::string& error) {
    if (bytes.empty()) {
        error = "no module bytes";
        return nullptr;
    }
    const int fd = bytesToMemory(reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                                 "the module bytes", error);
    if (fd < 0) return nullptr;
    const std::string copy = "/proc/self/fd/" + std::to_string(fd);
    // The check reads the same copy that dlopen maps below.
    if (!checkElfFile(copy, error)) {
        ::close(fd);
        return nullptr;
    }
    dlerror();
    void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = dlError();
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<ModuleLibrary>(Token{}, handle, fd);
}

// Compares the loader's link_map for this handle with that of the object holding the address. An
// address in no loaded object, such as one on the heap, gives false.
bool ModuleLibrary::contains(const void* address) const {
    if (!handle_ || !address) return false;
    link_map* mine = nullptr;
    if (dlinfo(handle_, RTLD_DI_LINKMAP, &mine) != 0 || !mine) return false;
    Dl_info info{};
    void* theirs = nullptr;
    if (dladdr1(address, &info, &theirs, RTLD_DL_LINKMAP) == 0) return false;
    return theirs == mine;
}

void* ModuleLibrary::symbol(const char* name) const {
    // Clears an older error, so a caller that gets null can ask dlerror() whether the lookup
    // failed or the symbol's value is null.
    dlerror();
    return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace runtime
