#include "runtime/display/DisplayRevision.h"

namespace runtime {

namespace {
std::uint64_t revision = 1;
}

std::uint64_t displayRevision() {
    return revision;
}

void bumpDisplayRevision() {
    ++revision;
}

}  // namespace runtime
