// Fontconfig keeps its patterns behind offset-encoded pointers, which the leak checker cannot
// follow, so the font data it caches for the whole run looks leaked. Nothing else is hidden.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
