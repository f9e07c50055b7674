/*
 * Keeps one process-wide counter, starting above the 0 that objects' stamps begin with.
 */
#include "runtime/display/DisplayRevision.h"

namespace runtime {

namespace {
std::uint64_t revision = 1;
}

std::uint64_t displayRevision() {
    return revision;
}

std::uint64_t bumpDisplayRevision() {
    return ++revision;
}

}  // namespace runtime
