// A shared library without the module entry point.
extern "C" int qv_not_the_entry() {
    return 0;
}
