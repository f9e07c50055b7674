/*
 * Keeps one process-wide input mode, which the getter returns and the setter replaces unchecked.
 */
#include "runtime/app/Multitouch.h"

namespace runtime {
namespace {
MultitouchInputMode mode = MultitouchInputMode::Gesture;  // the platform's default
}

MultitouchInputMode Multitouch::inputMode() {
    return mode;
}

void Multitouch::setInputMode(MultitouchInputMode m) {
    mode = m;
}

}  // namespace runtime
