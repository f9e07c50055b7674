#pragma once
// A look at a module file before the dynamic loader maps it. The loader maps each segment
// straight from the file, so a file cut short (a broken copy, a full disk) would be touched
// past its end and the process would die of a bus error. This reads the ELF header and the
// program and section header tables and checks that everything they point at lies inside the
// file; it does not judge the code itself (the dynamic loader does that).
#include <filesystem>
#include <string>

namespace runtime {

// True when the file is a shared object of this machine's word size and byte order whose
// segments and header tables lie within it; else false with `error` saying what is wrong.
[[nodiscard]] bool checkElfFile(const std::filesystem::path& file, std::string& error);

}  // namespace runtime
