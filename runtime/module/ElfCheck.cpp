/*
 * Opens a module file read-only and tests it in stages: first its kind and size, then the ELF
 * header, the two header tables and each segment. Each stage leans on the one before: the table
 * fields are used only once word size and byte order match, and the program headers are read only
 * after their table is known to fit. The first failed test sets the error text and ends the check.
 */
#include "runtime/module/ElfCheck.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace runtime {
namespace {

constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kNativeData =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// [offset, offset + length) lies within a file of `size` bytes (no overflow on the way).
bool within(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    // Testing offset first keeps size - offset from wrapping below zero. With size 100 and offset
    // 90, a length of 10 passes and 11 fails.
    return offset <= size && length <= size - offset;
}

// A table of `count` entries of `entrySize` bytes at `offset` lies within the file.
bool tableWithin(std::uint64_t offset, std::uint64_t count, std::uint64_t entrySize,
                 std::uint64_t size) {
    // Dividing first keeps count * entrySize from wrapping. With size 1000 and 56-byte entries at
    // offset 64, 17 entries (952 bytes) pass the division but not within, as only 936 bytes are
    // left; 16 entries (896 bytes) fit.
    return entrySize == 0 || (count <= size / entrySize && within(offset, count * entrySize, size));
}

// pread may return fewer bytes than asked, so the loop runs until length is used up. A call broken
// off by a signal is retried; an error or the end of the file gives false, with out perhaps partly
// filled.
bool readAt(int fd, void* out, std::size_t length, std::uint64_t offset) {
    auto* to = static_cast<char*>(out);
    while (length > 0) {
        const ssize_t n = ::pread(fd, to, length, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        to += n;
        length -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

}  // namespace

bool checkElfFile(const std::filesystem::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot open " + file.string() + ": " + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // A directory can be opened read-only too, so the type is tested before st_size is taken as a
    // length in bytes.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return fail(error, file.string() + " is not a regular file");
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size == 0) return fail(error, "the module file is empty");

    ElfW(Ehdr) header{};
    if (size < sizeof header || !readAt(fd, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return fail(error, "not a shared library (no ELF header)");
    // The identification bytes sit at the same place in both ELF classes, so they can be judged
    // before the fields whose width and byte order depend on them.
    if (header.e_ident[EI_CLASS] != kNativeClass || header.e_ident[EI_DATA] != kNativeData)
        return fail(error, "a shared library of another word size or byte order");
    if (header.e_type != ET_DYN) return fail(error, "not a shared library (ELF type)");
    // The entry size must match exactly, because the table is read straight into a vector of
    // ElfW(Phdr) below.
    if (header.e_phnum == 0 || header.e_phentsize != sizeof(ElfW(Phdr)))
        return fail(error, "a damaged shared library (no program header table)");
    const auto cutShort = [&](const std::string& what) {
        return fail(error, "a damaged or truncated shared library: " + what +
                               " lies past the end of the file (" + std::to_string(size) +
                               " bytes)");
    };
    if (!tableWithin(header.e_phoff, header.e_phnum, header.e_phentsize, size))
        return cutShort("its program header table");
    // An offset of zero means there is no section header table, which a loadable library may lack.
    if (header.e_shoff != 0) {
        // With more sections than the field holds, the count is in the first section header.
        const std::uint64_t sections = header.e_shnum != 0 ? header.e_shnum : 1;
        if (!tableWithin(header.e_shoff, sections, header.e_shentsize, size))
            return cutShort("its section header table");
    }

    // e_phnum is a 16-bit field, so a damaged count can ask for 65535 entries at most.
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!readAt(fd, segments.data(), segments.size() * sizeof(ElfW(Phdr)), header.e_phoff))
        return fail(error, "cannot read the program headers of " + file.string());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const ElfW(Phdr)& s = segments[i];
        // Every segment with bytes in the file, the loadable ones above all: the dynamic
        // loader maps those straight from the file.
        if (s.p_filesz != 0 && !within(s.p_offset, s.p_filesz, size))
            return cutShort("segment " + std::to_string(i) + " (bytes " +
                            std::to_string(s.p_offset) + " to " +
                            std::to_string(s.p_offset + s.p_filesz) + ")");
        // The reverse is normal: memory beyond p_filesz is zero-filled, as for .bss.
        if (s.p_type == PT_LOAD && s.p_filesz > s.p_memsz)
            return fail(error, "a damaged shared library: segment " + std::to_string(i) +
                                   " holds more bytes in the file than in memory");
    }
    return true;
}

}  // namespace runtime
