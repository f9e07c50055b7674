/*
 * Gives callers the mutable drawing, which has this shape as owner.
 */
#include "runtime/display/Shape.h"

namespace runtime {

Graphics& Shape::graphics() {
    return graphics_;
}

}  // namespace runtime
